/*
 * Reads, checks and writes the bin table as CSV text, and turns range modes to and from their file
 * words. ReadBinTable walks the lines, first expecting the exact header, then AUX and bin lines
 * parsed by the helpers, which throw LineProblem; the loop catches it and adds the line number. A
 * bin's own limits are checked by rangeProblem, which both ReadBinTable (through binIn) and
 * BinTableProblem call, so reading and writing keep one set of limit rules. SaveBinTable checks
 * the table with BinTableProblem before BinTableBytes formats it, and LoadBinTable and
 * SaveBinTable turn every failure into recording::FileError naming the file.
 */
#include "bins/bin_table_csv.h"

#include "platform/whole_file.h"
#include "recording/file_error.h"
#include "recording/row_numbers.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace bins {
namespace {

// Built once on first use. The first non-blank line must equal this list field by field,
// case-sensitively and in this order, and binIn demands exactly as many fields as it has (six).
const QStringList& headerFields()
{
    static const QStringList fields{QStringLiteral("bin"),           QStringLiteral("mode"),
                                    QStringLiteral("low"),           QStringLiteral("high"),
                                    QStringLiteral("secondary_low"), QStringLiteral("secondary_high")};
    return fields;
}

// "aux", "on" and "off" are all matched case-insensitively, so "AUX,On" is read the same as
// "aux,on"; BinTableBytes always writes them in lower case.
const QString kAuxWord = QStringLiteral("aux");
const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
// sizeof counts the terminating NUL, so ReadBinTable skips sizeof − 1 = 3 bytes when the text
// starts with the mark.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

struct ModeWord {
    RangeMode mode;
    const char* word;
};
// RangeModeWord and RangeModeOfWord both search this one table, so whatever word is written for a
// mode reads back as that same mode.
constexpr std::array<ModeWord, 3> kModeWords{{
    {RangeMode::Percent, "%"},
    {RangeMode::Deviation, "dev"},
    {RangeMode::Absolute, "abs"},
}};

// A bad line ends the reading with its reason.
struct LineProblem {
    QString reason;
};

double numberIn(const QString& field, const QString& name)
{
    bool isNumber = false;
    const double value = field.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        throw LineProblem{
            QStringLiteral("the %1 '%2' is no number (write it with '.' as the decimal point)").arg(name, field)};
    return value;
}

std::optional<double> optionalNumberIn(const QString& field, const QString& name)
{
    // Only an empty field means "no limit"; "0" is a limit of zero.
    if (field.isEmpty())
        return std::nullopt;
    return numberIn(field, name);
}

// Why the bin's own fields do not make a bin, or empty; shared by the reader and the writer.
QString rangeProblem(const BinRange& bin)
{
    // The checks run in this order and the first failure is the only one reported. Equal limits
    // pass: low 1, high 1 is a valid bin.
    if (bin.number < kFirstBinNumber || bin.number > kLastBinNumber)
        return QStringLiteral("bin %1 is not one of the bins %2 to %3")
            .arg(bin.number)
            .arg(kFirstBinNumber)
            .arg(kLastBinNumber);
    const auto finite = [](std::optional<double> value) { return !value || std::isfinite(*value); };
    if (!finite(bin.low) || !finite(bin.high) || !finite(bin.secondaryLow) || !finite(bin.secondaryHigh))
        return QStringLiteral("bin %1 has a limit that is no finite number").arg(bin.number);
    if (bin.low > bin.high)
        return QStringLiteral("bin %1: the low limit %2 is above the high limit %3")
            .arg(bin.number)
            .arg(recording::NumberText(bin.low), recording::NumberText(bin.high));
    // A secondary pair is compared only when both sides are set, so a limit on one side only (such
    // as ",0.01") never fails here.
    if (bin.secondaryLow && bin.secondaryHigh && *bin.secondaryLow > *bin.secondaryHigh)
        return QStringLiteral("bin %1: the secondary low limit %2 is above the secondary high limit %3")
            .arg(bin.number)
            .arg(recording::NumberText(*bin.secondaryLow), recording::NumberText(*bin.secondaryHigh));
    return {};
}

BinRange binIn(const QStringList& fields)
{
    // The count is exact even when the secondary limits are empty: "1,%,-1,1" has 4 fields and is
    // refused, while "1,%,-1,1,," has 6 and is read.
    if (fields.size() != headerFields().size())
        throw LineProblem{QStringLiteral("a bin takes %1 fields (%2), this line has %3")
                              .arg(headerFields().size())
                              .arg(headerFields().join(u','))
                              .arg(fields.size())};
    BinRange bin;
    bool isNumber = false;
    bin.number = fields[0].toInt(&isNumber);
    if (!isNumber)
        throw LineProblem{QStringLiteral("'%1' is neither a bin number nor \"aux\"").arg(fields[0])};
    const auto mode = RangeModeOfWord(fields[1]);
    if (!mode)
        throw LineProblem{QStringLiteral("the mode '%1' is none of %, dev and abs").arg(fields[1])};
    bin.mode = *mode;
    bin.low = numberIn(fields[2], QStringLiteral("low limit"));
    bin.high = numberIn(fields[3], QStringLiteral("high limit"));
    bin.secondaryLow = optionalNumberIn(fields[4], QStringLiteral("secondary low limit"));
    bin.secondaryHigh = optionalNumberIn(fields[5], QStringLiteral("secondary high limit"));
    if (const QString problem = rangeProblem(bin); !problem.isEmpty())
        throw LineProblem{problem};
    return bin;
}

bool auxIn(const QStringList& fields)
{
    // value() gives an empty string instead of reading past the end, so a lone "aux" reaches the
    // size check and gets the usual message.
    const QString value = fields.value(1);
    if (fields.size() != 2
        || (value.compare(kOn, Qt::CaseInsensitive) != 0 && value.compare(kOff, Qt::CaseInsensitive) != 0))
        throw LineProblem{QStringLiteral("the AUX line is \"aux,on\" or \"aux,off\"")};
    return value.compare(kOn, Qt::CaseInsensitive) == 0;
}

QStringList fieldsOf(const QString& line)
{
    // A plain split with no quoting: "1 , % ,-1" gives "1", "%" and "-1". No field can hold a
    // comma.
    QStringList fields = line.split(u',');
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

QString problemForFile(const QString& what, const QString& path, const QString& reason)
{
    return QStringLiteral("cannot %1 the bin table %2: %3").arg(what, QDir::toNativeSeparators(path), reason);
}

} // namespace

BinTableReading ReadBinTable(const QByteArray& bytes)
{
    // The mark is removed as raw bytes, before the text is decoded as UTF-8.
    const QByteArray text =
        bytes.startsWith(kUtf8ByteOrderMark) ? bytes.mid(qsizetype(sizeof kUtf8ByteOrderMark) - 1) : bytes;
    // Splitting only on '\n' still handles CRLF files, because trimmed() removes the leftover
    // '\r'. Blank lines stay in the list, so lineNumber matches the line an editor shows.
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    BinTable table;
    bool headerSeen = false;
    // Zero means no AUX line has been seen yet. Line numbers start at 1, so 0 can never be a real
    // line.
    int auxLine = 0;
    // Keeps the first line where each bin number was given, so a duplicate can name that earlier
    // line.
    std::map<int, int> lineOfBin;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index + 1);
        const QString line = lines[index].trimmed();
        if (line.isEmpty())
            continue;
        try {
            const QStringList fields = fieldsOf(line);
            if (!headerSeen) {
                if (fields != headerFields())
                    throw LineProblem{
                        QStringLiteral("the table must begin with the header %1").arg(headerFields().join(u','))};
                headerSeen = true;
            } else if (fields[0].compare(kAuxWord, Qt::CaseInsensitive) == 0) {
                if (auxLine)
                    throw LineProblem{QStringLiteral("the AUX line was given on line %1 already").arg(auxLine)};
                table.aux = auxIn(fields);
                auxLine = lineNumber;
            } else {
                const BinRange bin = binIn(fields);
                if (const auto given = lineOfBin.find(bin.number); given != lineOfBin.end())
                    throw LineProblem{
                        QStringLiteral("bin %1 was given on line %2 already").arg(bin.number).arg(given->second)};
                lineOfBin[bin.number] = lineNumber;
                table.bins.push_back(bin);
            }
        } catch (const LineProblem& problem) {
            // The first bad line refuses the whole table, so the reader never sees a problem on a
            // later line.
            return {std::nullopt, QStringLiteral("line %1: %2").arg(lineNumber).arg(problem.reason)};
        }
    }
    // These checks run in this order, so an empty input reports the missing header and not the
    // missing bins.
    if (!headerSeen)
        return {std::nullopt,
                QStringLiteral("the table is empty: it must begin with the header %1").arg(headerFields().join(u','))};
    if (table.bins.empty())
        return {std::nullopt, QStringLiteral("the table has no bin; give at least one line such as 1,%,-1,1,,")};
    if (!auxLine)
        return {std::nullopt, QStringLiteral("the line \"aux,on\" or \"aux,off\" is missing")};
    // The file may list bins in any order, but the table comes back ascending (3,1,2 becomes
    // 1,2,3), which is the order BinTableProblem requires.
    std::sort(table.bins.begin(), table.bins.end(),
              [](const BinRange& a, const BinRange& b) { return a.number < b.number; });
    return {table, {}};
}

QString BinTableProblem(const BinTable& table)
{
    if (table.bins.empty())
        return QStringLiteral("the table has no bin");
    for (qsizetype index = 0; index < qsizetype(table.bins.size()); ++index) {
        const BinRange& bin = table.bins[std::size_t(index)];
        if (const QString problem = rangeProblem(bin); !problem.isEmpty())
            return problem;
        // Requiring each number to be strictly above the one before catches duplicates and
        // disorder with one comparison: bins 1,3,3 give "bin 3 follows bin 3".
        if (index > 0 && bin.number <= table.bins[std::size_t(index - 1)].number)
            return QStringLiteral("the bins must be in ascending numbers, each number once; bin %1 follows bin %2")
                .arg(bin.number)
                .arg(table.bins[std::size_t(index - 1)].number);
    }
    return {};
}

QByteArray BinTableBytes(const BinTable& table)
{
    const auto optionalText = [](std::optional<double> value) {
        return value ? recording::NumberText(*value) : QString();
    };
    // Writes bins in the table's own order, with AUX last, '\n' line ends, a final line end and no
    // byte order mark. An unset secondary limit becomes an empty field.
    QStringList lines{headerFields().join(u',')};
    for (const BinRange& bin : table.bins)
        lines << QStringList{QString::number(bin.number),    RangeModeWord(bin.mode),
                             recording::NumberText(bin.low), recording::NumberText(bin.high),
                             optionalText(bin.secondaryLow), optionalText(bin.secondaryHigh)}
                     .join(u',');
    lines << kAuxWord + u',' + (table.aux ? kOn : kOff);
    return (lines.join(u'\n') + u'\n').toUtf8();
}

BinTable LoadBinTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw recording::FileError(problemForFile(QStringLiteral("read"), path, file.errorString()));
    const BinTableReading reading = ReadBinTable(file.readAll());
    if (!reading.table)
        throw recording::FileError(problemForFile(QStringLiteral("read"), path, reading.problem));
    return *reading.table;
}

void SaveBinTable(const QString& path, const BinTable& table)
{
    // The lambda always throws, so each call to fail leaves SaveBinTable at once.
    const auto fail = [&path](const QString& reason) {
        throw recording::FileError(problemForFile(QStringLiteral("write"), path, reason));
    };
    // The table is checked before any byte is written, so a table with a problem never touches the
    // file already on disk.
    if (const QString problem = BinTableProblem(table); !problem.isEmpty())
        fail(problem);
    if (const std::optional<QString> problem = platform::WriteWholeFile(path, BinTableBytes(table)))
        fail(*problem);
}

QString RangeModeWord(RangeMode mode)
{
    for (const ModeWord& known : kModeWords) {
        if (known.mode == mode)
            return QLatin1String(known.word);
    }
    // A mode missing from kModeWords gets an empty word.
    return {};
}

std::optional<RangeMode> RangeModeOfWord(QStringView word)
{
    for (const ModeWord& known : kModeWords) {
        // Matching ignores case: "DEV" and "Abs" are both read.
        if (word.compare(QLatin1String(known.word), Qt::CaseInsensitive) == 0)
            return known.mode;
    }
    return std::nullopt;
}

QString BinTableEvent(const std::optional<BinTable>& table)
{
    return QStringLiteral("bin table\n") + (table ? QString::fromUtf8(BinTableBytes(*table)) : QString());
}

} // namespace bins
