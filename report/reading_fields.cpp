/*
 * Turns the texts of a reading's columns into typed fields and gathers those fields into a
 * LotReading. Each field reader takes the column's name only to build the FieldProblem it throws
 * when the text is not the kind expected. An empty text gives no value, except for a time, which
 * must parse, and a unit, which stays empty. ReadingOf then copies the fields across, deriving the
 * primary kind from the unit and keeping a primary value only where that unit is known.
 */
#include "report/reading_fields.h"

#include <array>
#include <charconv>
#include <cmath>

namespace report {
namespace {

// The verdicts VerdictField accepts, tried in this order against each one's word; a code left out
// of this list cannot be read back from its word.
constexpr std::array kVerdicts{recording::VerdictPass, recording::VerdictPrimaryOut, recording::VerdictSecondaryOut,
                               recording::VerdictBothOut, recording::VerdictUnreadable};

meter::PrimaryParameter kindOfUnit(const QString& unit)
{
    // |Z| shares the ohm with R; the figures need the unit alone.
    for (const auto kind : {meter::PrimaryParameter::Resistance, meter::PrimaryParameter::Inductance,
                            meter::PrimaryParameter::Capacitance}) {
        if (unit == recording::UnitSymbol(kind))
            return kind;
    }
    // None is how ReadingOf learns there is no primary value to keep, and how UnitField refuses a
    // unit; an empty text also ends here.
    return meter::PrimaryParameter::None;
}

// At most 40 characters of the text are quoted, so a long field cannot swamp the message: column
// "bin" holding "X" gives "bin holds 'X', which is not a bin (1 to 9, AUX or OUT)".
FieldProblem problem(const QString& column, const QString& text, const char* expected)
{
    return FieldProblem(
        QStringLiteral("%1 holds '%2', which is not %3").arg(column, text.left(40), QLatin1String(expected)));
}

// A field holding one of a few words, read by ofWord; none for an empty text.
template <typename OfWord>
auto wordField(const QString& text, const QString& column, OfWord ofWord, const char* expected)
    -> decltype(ofWord(text))
{
    if (text.isEmpty())
        return std::nullopt;
    // ofWord gives an empty optional for a word it does not know, which falls through to the
    // throw; the return type is ofWord's own optional.
    if (auto value = ofWord(text))
        return value;
    throw problem(column, text, expected);
}

} // namespace

LotReading ReadingOf(const ReadingFields& fields)
{
    LotReading reading;
    reading.recording = fields.recording;
    reading.takenAt = fields.takenAt;
    reading.partNumber = fields.partNumber;
    reading.partName = fields.partName;
    auto& values = reading.numbers.values;
    // A unit that is none of Ω, H or F leaves primaryKind None and primary untouched, so any value
    // read with it is dropped.
    values.primaryKind = kindOfUnit(fields.primaryUnit);
    if (values.primaryKind != meter::PrimaryParameter::None)
        values.primary = recording::MeasuredValue{fields.primaryValue.value_or(0), !fields.primaryValue};
    reading.numbers.verdict = fields.verdict;
    reading.numbers.bin = fields.bin;
    reading.nominal = fields.nominal;
    reading.limits = {fields.lsl, fields.usl};
    reading.how = fields.how;
    return reading;
}

// The whole text is the number, in C notation whatever the locale.
std::optional<double> NumberField(QByteArrayView text, const QString& column)
{
    if (text.isEmpty())
        return std::nullopt;
    double number = 0;
    // from_chars ignores the locale and takes no leading spaces or '+', so " 1.5" and "+2" are
    // problems, while "1e-3" reads as 0.001.
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Trailing text ("1.5V") leaves end short of the text's end, a number beyond double gives
    // result_out_of_range, and "inf" or "nan" parse but fail isfinite.
    if (error != std::errc() || end != text.end() || !std::isfinite(number))
        throw problem(column, QString::fromUtf8(text), "a finite number");
    return number;
}

std::optional<int> WholeNumberField(QByteArrayView text, const QString& column)
{
    if (text.isEmpty())
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // "3.0" stops at the '.', so end falls short and it is no whole number; a value beyond int
    // gives result_out_of_range.
    if (error != std::errc() || end != text.end())
        throw problem(column, QString::fromUtf8(text), "a whole number");
    return number;
}

std::optional<recording::VerdictCode> VerdictField(const QString& text, const QString& column)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const auto verdict : kVerdicts) {
        // The comparison is exact and case-sensitive: "Pass" is a problem.
        if (text == recording::VerdictWord(verdict))
            return verdict;
    }
    throw problem(column, text, "a verdict (pass, reject-primary, reject-secondary, reject-both, unreadable)");
}

std::optional<bins::Bin> BinField(const QString& text, const QString& column)
{
    return wordField(text, column, bins::BinOfWord, "a bin (1 to 9, AUX or OUT)");
}

QDateTime TimeField(const QString& text, const QString& column)
{
    // Unlike the other fields an empty text is not none here: it gives an invalid time and so a
    // problem.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        throw problem(column, text, "a time in ISO 8601");
    return time;
}

QString UnitField(const QString& text, const QString& column)
{
    // Empty passes as "no unit"; any other text must be one of the three symbols kindOfUnit knows.
    if (!text.isEmpty() && kindOfUnit(text) == meter::PrimaryParameter::None)
        throw problem(column, text, "a unit of a primary value (\u03A9, H or F)");
    return text;
}

std::optional<recording::LoggedHow> LoggedHowField(const QString& text, const QString& column)
{
    return wordField(text, column, recording::LoggedHowOfWord,
                     "how a row was logged (live, held, held again, by hand)");
}

std::optional<recording::CaptureMode> CaptureField(const QString& text, const QString& column)
{
    return wordField(text, column, recording::CaptureModeOfWord, "a capture mode (readings, parts)");
}

} // namespace report
