#include "report/journal_source.h"

#include "report/bin_table_event.h"
#include "report/csv_records.h"
#include "report/reading_fields.h"
#include "report/report_error.h"
#include "recording/capture_mode.h"
#include "recording/journal_event.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

namespace report {
namespace {

// The columns the report reads.
enum Column {
    Timestamp,
    Event,
    PrimaryValue,
    PrimaryUnit,
    Verdict,
    BinColumn,
    PartNumber,
    PartName,
    Nominal,
    Lsl,
    Usl,
    LoggedHowColumn,
    ColumnCount
};
constexpr std::array<const char*, ColumnCount> kColumnNames{
    "Timestamp",   "Event",     "primary_value",   "primary_unit", "verdict",     "bin",
    "part_number", "part_name", "primary_nominal", "primary_lsl",  "primary_usl", "logged_how"};
// The columns the report cannot do without; the rest may be missing in older journals.
constexpr Column kLastNeeded = Verdict;

using Fields = CsvRecords::Fields;

QString columnName(Column column)
{
    return QLatin1String(kColumnNames[std::size_t(column)]);
}

// Where each column the report reads stands in the journal's lines, found once from the
// first line.
class JournalColumns {
public:
    explicit JournalColumns(const Fields& header) : m_width(header.size())
    {
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            const auto found = std::find(header.begin(), header.end(), QByteArrayView(kColumnNames[column]));
            m_index[column] = found == header.end() ? -1 : found - header.begin();
            if (m_index[column] < 0 && column <= kLastNeeded)
                throw FieldProblem(QStringLiteral("the first line names no column %1: this is no recording journal")
                                       .arg(columnName(Column(column))));
        }
    }

    qsizetype width() const { return m_width; }

    // The field of a column; empty where the journal has no such column.
    QByteArrayView operator()(const Fields& fields, Column column) const
    {
        const qsizetype index = m_index[std::size_t(column)];
        return index < 0 ? QByteArrayView() : fields[index];
    }
    QString text(const Fields& fields, Column column) const { return QString::fromUtf8((*this)(fields, column)); }

private:
    std::array<qsizetype, ColumnCount> m_index{};
    qsizetype m_width = 0;
};

ReadingFields fieldsOfRow(const JournalColumns& column, const Fields& fields)
{
    ReadingFields reading;
    reading.takenAt = TimeField(column.text(fields, Timestamp), columnName(Timestamp));
    reading.partNumber = WholeNumberField(column(fields, PartNumber), columnName(PartNumber));
    reading.partName = column.text(fields, PartName);
    reading.primaryValue = NumberField(column(fields, PrimaryValue), columnName(PrimaryValue));
    reading.primaryUnit = UnitField(column.text(fields, PrimaryUnit), columnName(PrimaryUnit));
    reading.verdict = VerdictField(column.text(fields, Verdict), columnName(Verdict));
    reading.bin = BinField(column.text(fields, BinColumn), columnName(BinColumn));
    reading.nominal = NumberField(column(fields, Nominal), columnName(Nominal));
    reading.lsl = NumberField(column(fields, Lsl), columnName(Lsl));
    reading.usl = NumberField(column(fields, Usl), columnName(Usl));
    reading.how = LoggedHowField(column.text(fields, LoggedHowColumn), columnName(LoggedHowColumn));
    return reading;
}

// The recordings of a journal: each record opens with an event that tells what it makes rows
// of; rows before any such event (an older program's journal) are one record that does not
// say. The first record is named by the journal, the others by their number too.
class JournalRecords {
public:
    JournalRecords(Lot& lot, QString name) : m_lot(lot), m_name(std::move(name)) {}

    void open(std::optional<recording::CaptureMode> capture)
    {
        ++m_records;
        m_current = m_records == 1 ? m_name : QStringLiteral("%1, record %2").arg(m_name).arg(m_records);
        m_lot.addRecording(m_current, capture);
    }
    // The record a row or an event belongs to.
    const QString& current()
    {
        if (m_records == 0)
            open(std::nullopt);
        return m_current;
    }

private:
    Lot& m_lot;
    QString m_name;
    int m_records = 0;
    QString m_current;
};

// What opens every record: the capture event's words before the mode's.
QString captureEventStart()
{
    const auto mode = recording::CaptureMode::EveryReading;
    return recording::CaptureModeEvent(mode).chopped(recording::CaptureModeWord(mode).size());
}

void readEvent(QByteArrayView event, const JournalColumns& column, const Fields& fields, JournalRecords& records,
               Lot& lot)
{
    if (IsBinTableEvent(event)) {
        lot.setBinTable(WholeNumberField(column(fields, PartNumber), columnName(PartNumber)),
                        column.text(fields, PartName), BinTableOfEvent(event));
        return;
    }
    static const QString captureStart = captureEventStart();
    const QString text = QString::fromUtf8(event);
    if (text.startsWith(captureStart)) {
        records.open(CaptureField(text.mid(captureStart.size()), columnName(Event)));
    } else if (text == recording::JournalEventWord(recording::JournalEvent::NotSettled)) {
        const QString& recording = records.current();
        lot.addNotSettled(recording, TimeField(column.text(fields, Timestamp), columnName(Timestamp)),
                          column.text(fields, PartName));
    }
}

} // namespace

Lot ReadJournal(const QString& path, const LotFilter& filter)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            platform::UsageError,
            QStringLiteral("cannot read the journal %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    return ReadJournalBytes(bytes, QDir::toNativeSeparators(path), filter);
}

Lot ReadJournalBytes(QByteArrayView bytes, const QString& name, const LotFilter& filter)
{
    Lot lot(LotOrigin{name, {}, {}, {}, {}, {}}, filter);
    CsvRecords records(bytes);
    const auto refuse = [&](const QString& reason) {
        return ReportError(platform::UsageError,
                           QStringLiteral("%1, line %2: %3").arg(name).arg(records.line()).arg(reason));
    };
    try {
        const Fields* header = records.next();
        if (!header && records.problem().isEmpty())
            throw ReportError(platform::UsageError,
                              QStringLiteral("%1: the file is empty: this is no recording journal").arg(name));
        if (!header)
            throw refuse(records.problem());
        const JournalColumns columns(*header);
        // A recorder killed or a computer cut off while a line was written leaves that line
        // torn, with no line end: it is passed over, and the report says so. The reading it
        // held had not yet reached the database either.
        JournalRecords recordings(lot, name);
        while (const Fields* fields = records.next()) {
            if (records.cutOff())
                break;
            if (fields->size() != columns.width())
                throw refuse(QStringLiteral("%1 fields where the first line names %2 columns")
                                 .arg(fields->size())
                                 .arg(columns.width()));
            const QByteArrayView event = columns(*fields, Event);
            if (!event.isEmpty()) {
                readEvent(event, columns, *fields, recordings, lot);
                continue;
            }
            ReadingFields row = fieldsOfRow(columns, *fields);
            row.recording = recordings.current();
            lot.add(ReadingOf(row));
        }
        if (!records.problem().isEmpty() && !records.cutOff())
            throw refuse(records.problem());
        if (records.cutOff())
            lot.origin().leftOut =
                QStringLiteral("line %1, cut off before its end by a recorder stopped while it wrote it")
                    .arg(records.line());
    } catch (const FieldProblem& problem) {
        throw refuse(problem.reason());
    }
    return lot;
}

} // namespace report
