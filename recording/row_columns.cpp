/*
 * Builds the titles and the fields of every text file of rows from the six switches of a
 * RowColumns. titles, fields and eventFields test the switches in the same order and append the
 * same groups, so that a line's fields stand under the titles they belong to. A reading's line
 * starts with the row's own cells; an event's line starts with LogRow::ColumnCount empty fields
 * instead. The helpers below turn absent values into empty fields rather than leaving them out,
 * which keeps every group the same width on every line.
 */
#include "recording/row_columns.h"

#include "recording/log_formats.h"
#include "recording/primary_band.h"
#include "recording/row_numbers.h"

namespace recording {
namespace {

// An absent number becomes an empty field, not a missing one.
QString numberOrEmpty(const std::optional<double>& number)
{
    return number ? NumberText(*number) : QString();
}

// Five fields in PartColumnNames' order; without a reference the three limits come from a
// default-constructed PrimaryReferenceColumns, and without a part number the first field is empty.
QStringList partFields(const PartInForce& part, const std::optional<PrimaryReferenceValue>& reference)
{
    const PrimaryReferenceColumns limits = reference ? ReferenceColumnsOf(*reference) : PrimaryReferenceColumns{};
    return {part.number ? QString::number(*part.number) : QString(), part.name, numberOrEmpty(limits.nominal),
            numberOrEmpty(limits.lsl), numberOrEmpty(limits.usl)};
}

// Three fields in OriginColumnNames' order; the readings and the spread are empty unless the row
// holds a settled part.
QStringList originFields(const LogRow& row)
{
    return {LoggedHowWord(row.how), row.settled ? QString::number(row.settled->readings) : QString(),
            row.settled ? NumberText(row.settled->spreadPct) : QString()};
}

} // namespace

const QStringList& OriginColumnNames()
{
    // A function-local static is built once, on the first call, and every caller shares it by
    // reference.
    static const QStringList names{QStringLiteral("logged_how"), QStringLiteral("settled_readings"),
                                   QStringLiteral("settled_spread_pct")};
    return names;
}

const QStringList& PartColumnNames()
{
    static const QStringList names{
        QStringLiteral("part_number"), QStringLiteral("part_name"),   QStringLiteral("primary_nominal"),
        QStringLiteral("primary_lsl"), QStringLiteral("primary_usl"),
    };
    return names;
}

QStringList RowColumns::titles(const QStringList& tableTitles) const
{
    // With kRecorderCsvColumns this gives the table's titles, Timestamp, Verdict, the numeric
    // names and the origin names, with no Event and no part columns.
    QStringList titles = tableTitles;
    if (timestamp)
        titles << QStringLiteral("Timestamp");
    if (verdict)
        titles << QStringLiteral("Verdict");
    if (event)
        titles << QStringLiteral("Event");
    if (numbers)
        titles << NumericColumnNames();
    if (partAndLimits)
        titles << PartColumnNames();
    if (origin)
        titles << OriginColumnNames();
    return titles;
}

QStringList RowColumns::fields(const LogRow& row, const LogDisplayTexts& texts) const
{
    QStringList fields;
    for (const LogCell& cell : row.cells)
        fields << LogCellText(cell, texts);
    if (timestamp)
        fields << IsoTimestamp(row.when);
    if (verdict)
        fields << VerdictWord(row.numbers ? row.numbers->verdict : std::nullopt);
    if (event)
        fields << QString();
    if (numbers)
        fields << NumericTexts(row.numbers);
    if (partAndLimits)
        fields << partFields(row.part, row.reference.primary);
    if (origin)
        fields << originFields(row);
    return fields;
}

QStringList RowColumns::eventFields(const QDateTime& when, const QString& eventText, const PartInForce& part) const
{
    // QStringList(n) holds n empty strings, standing for the table's cells.
    QStringList fields(LogRow::ColumnCount);
    if (timestamp)
        fields << IsoTimestamp(when);
    if (verdict)
        fields << QString();
    if (event)
        fields << eventText;
    if (numbers)
        fields << NumericTexts(std::nullopt);
    if (partAndLimits)
        fields << partFields(part, std::nullopt);
    // As many empty fields as there are origin names.
    if (origin)
        fields << QStringList(OriginColumnNames().size());
    return fields;
}

} // namespace recording
