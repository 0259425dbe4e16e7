/*
 * Builds a Lot from a local SQLite file or a database server with the same three queries, run in a
 * fixed order. Recordings come first, so each has its capture mode before any of its rows arrive.
 * Events come next: bin table changes are held back in time order, and unsettled parts are counted
 * at once. Readings come last and go through LotBuilder, which puts each held-back table in force
 * before the first reading taken at or after it. Takers gathers the distinct lots, stations,
 * operators and versions, and writes them into the origin at the end. readDatabase turns store,
 * server and field failures into ReportErrors.
 */
#include "report/database_source.h"

#include "report/bin_table_event.h"
#include "report/reading_fields.h"
#include "recording/journal_event.h"
#include "report/report_error.h"
#include "store/local_schema.h"
#include "store/server_connection.h"
#include "store/server_schema.h"
#include "store/sqlite_connection.h"
#include "store/store_error.h"

#include <QDir>
#include <QFileInfo>

#include <set>
#include <vector>

namespace report {
namespace {

// The same queries in both: the view's columns the report reads, and the recording's
// program version. Readings run in the order they were taken, a recording's own by
// position; the events in the order they happened; the recordings, each with what it made
// rows of, in the order they started.
constexpr char kColumns[] =
    "r.part_number, r.part_name, r.primary_value, r.primary_unit, r.verdict, r.bin, r.primary_nominal, "
    "r.primary_lsl, r.primary_usl, r.station, r.operator, c.software_version, r.lot, r.recording_id, r.logged_how";
// The text ends at WHERE, so the caller appends the selection's condition and then kReadingsOrder.
constexpr char kReadingsFrom[] = " FROM reading_rows r JOIN recordings c USING (recording_id) WHERE ";
// Readings with equal times fall back to recording id and then position, so the order is the same
// on every run.
constexpr char kReadingsOrder[] = " ORDER BY r.taken_at, r.recording_id, r.position";
// The events the report reads: those that put bin tables in force, and parts that did not settle.
constexpr char kEventColumns[] = "e.event, e.part_number, e.part_name, e.recording_id";
// The parenthesis is left open after "e.event = ": eventsQuery appends the not-settled word as a
// literal and closes it before adding the selection's condition. The LIKE pattern also matches a
// bare "bin table", which removes a table.
constexpr char kEventsFrom[] =
    " FROM events e JOIN recordings c USING (recording_id) WHERE (e.event LIKE 'bin table%' OR e.event = ";
constexpr char kEventsOrder[] = " ORDER BY e.at";
// The text ends at "c.", so the selection's column name completes the condition.
constexpr char kRecordingsQuery[] = "SELECT c.recording_id, c.capture FROM recordings c WHERE c.";
constexpr char kRecordingsOrder[] = " ORDER BY c.started_at, c.recording_id";
// These indices follow the order of kColumns (part_number is 0, logged_how is 14). TakenAt is 15
// because readingsQuery appends the time expression after kColumns.
enum Column {
    PartNumber,
    PartName,
    PrimaryValue,
    PrimaryUnit,
    Verdict,
    BinColumn,
    Nominal,
    Lsl,
    Usl,
    Station,
    Operator,
    SoftwareVersion,
    LotColumn,
    RecordingId,
    LoggedHowColumn,
    TakenAt
};
// The indices follow kEventColumns, with EventAt as the time expression that eventsQuery appends.
enum EventColumn { EventText, EventPartNumber, EventPartName, EventRecording, EventAt };
// The indices follow the two columns that kRecordingsQuery selects.
enum RecordingColumn { RecordingIdColumn, CaptureColumn };

// Which readings a report takes: a lot's, or one recording's.
struct Selection {
    // The name is pasted into the SQL text, not bound: the two entry points below pass only the
    // literals "lot" and "recording_id".
    const char* column; // of the recordings, c
    QString value;
};

// The lots, stations, operators and versions of the readings: each once, in the origin as a
// list.
struct Takers {
    // std::set drops duplicates and sorts, so listed() joins each name once, in ascending order.
    std::set<QString> lots, stations, operators, versions;
    void add(const QString& lot, const QString& station, const QString& operatorName, const QString& version)
    {
        lots.insert(lot);
        stations.insert(station);
        operators.insert(operatorName);
        versions.insert(version);
    }
    static QString listed(const std::set<QString>& texts)
    {
        return QStringList(texts.begin(), texts.end()).join(QStringLiteral(", "));
    }
    void into(LotOrigin& origin) const
    {
        // ReadDatabaseLot names the lot here, so the lot is kept; ReadStoredRecording leaves it
        // empty, so the lots found in the readings are listed instead.
        if (origin.lot.isEmpty())
            origin.lot = listed(lots);
        origin.station = listed(stations);
        origin.operatorName = listed(operators);
        origin.softwareVersion = listed(versions);
    }
};

// A bin table put in force for a part at a moment.
struct BinTableEvent {
    QDateTime at;
    std::optional<int> partNumber;
    QString partName;
    // An empty table means the part has no table from this moment on.
    std::optional<bins::BinTable> table;
};

// Readings and bin tables into the lot in the order they happened; a table put in force at
// the moment of a reading was in force for it.
class LotBuilder {
public:
    // The tables must already be in ascending time order, which the events query gives; m_next
    // walks through them once.
    LotBuilder(Lot& lot, std::vector<BinTableEvent> tables) : m_lot(lot), m_tables(std::move(tables)) {}

    void add(const ReadingFields& fields)
    {
        // The comparison is <=, so a table whose time equals the reading's is applied first. For
        // example, a table and a reading both at 10:00:00.000 give the reading that table.
        putTablesInForceUpTo(fields.takenAt);
        m_lot.add(ReadingOf(fields));
    }
    void finish(const Takers& takers)
    {
        // An invalid QDateTime puts every remaining table in force, including tables set after the
        // last reading.
        putTablesInForceUpTo({});
        takers.into(m_lot.origin());
    }

private:
    // Up to the moment, or all of them for none.
    void putTablesInForceUpTo(const QDateTime& moment)
    {
        while (m_next < m_tables.size() && (!moment.isValid() || m_tables[m_next].at <= moment)) {
            const BinTableEvent& event = m_tables[m_next++];
            m_lot.setBinTable(event.partNumber, event.partName, event.table);
        }
    }

    // This is a reference, so the lot must outlive the builder.
    Lot& m_lot;
    std::vector<BinTableEvent> m_tables;
    std::size_t m_next = 0;
};

// takenAt is the last selected column (index TakenAt). value is either "?1" for a bound SQLite
// parameter or an SQL literal for the server, for example giving "... WHERE c.lot = ?1 ORDER BY
// ...".
QByteArray readingsQuery(const QByteArray& takenAt, const Selection& selection, const QByteArray& value)
{
    return QByteArray("SELECT ") + kColumns + ", " + takenAt + kReadingsFrom + "c." + selection.column + " = " + value
        + kReadingsOrder;
}

// A text as an SQL string literal: quotes doubled, as standard strings take them.
QByteArray sqlLiteral(const QString& text)
{
    // Example: the text it's becomes 'it''s'.
    QByteArray quoted = text.toUtf8();
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

QByteArray eventsQuery(const QByteArray& at, const Selection& selection, const QByteArray& value)
{
    return QByteArray("SELECT ") + kEventColumns + ", " + at + kEventsFrom
        + sqlLiteral(recording::JournalEventWord(recording::JournalEvent::NotSettled)) + ") AND c." + selection.column
        + " = " + value + kEventsOrder;
}

QByteArray recordingsQuery(const Selection& selection, const QByteArray& value)
{
    return QByteArray(kRecordingsQuery) + selection.column + " = " + value + kRecordingsOrder;
}

std::optional<bins::Bin> binOfText(const QString& text)
{
    return BinField(text, QStringLiteral("bin"));
}

// An event as the lot takes it: a bin table to put in force in time, or a part that did not
// settle, counted at once.
void takeEvent(const QString& event, std::optional<int> partNumber, const QString& partName, const QString& recording,
               const QString& at, std::vector<BinTableEvent>& tables, Lot& lot)
{
    // The time is parsed first; an unreadable time throws FieldProblem, which readDatabase reports
    // as a usage error.
    const QDateTime time = TimeField(at, QStringLiteral("at"));
    const QByteArray text = event.toUtf8();
    // A bin table waits to be applied in time order among the readings. A not-settled event goes
    // straight to the lot, whose filter decides whether it counts.
    if (IsBinTableEvent(text))
        tables.push_back({time, partNumber, partName, BinTableOfEvent(text)});
    else
        lot.addNotSettled(recording, time, partName);
}

void readSqlite(const QString& path, const Selection& selection, Lot& lot)
{
    // A missing path is reported as a usage error naming the file with native separators.
    if (!QFileInfo::exists(path))
        throw ReportError(platform::UsageError,
                          QStringLiteral("there is no database file %1; name the file the readings went into")
                              .arg(QDir::toNativeSeparators(path)));
    store::SqliteConnection connection(path);
    store::PrepareLocalSchema(connection);
    // A NULL column becomes nullopt; any other value is narrowed to int.
    const auto integer = [](const store::SqliteStatement& statement, int column) {
        return statement.isNull(column) ? std::nullopt : std::optional<int>(int(statement.integer(column)));
    };

    // The selection's value is bound to ?1, so it needs no quoting here.
    const QByteArray recordings = recordingsQuery(selection, "?1");
    store::SqliteStatement recordingRows(connection, recordings.constData(), "read the lot's recordings");
    recordingRows.bind(1, selection.value);
    // Recordings are registered before their events and readings, so each one has its capture
    // mode, and a recording with no readings still appears in the lot.
    while (recordingRows.step())
        lot.addRecording(recordingRows.text(RecordingIdColumn),
                         CaptureField(recordingRows.text(CaptureColumn), QStringLiteral("capture")));

    std::vector<BinTableEvent> tables;
    const QByteArray events = eventsQuery("e.at", selection, "?1");
    store::SqliteStatement eventRows(connection, events.constData(), "read the lot's events");
    eventRows.bind(1, selection.value);
    while (eventRows.step())
        takeEvent(eventRows.text(EventText), integer(eventRows, EventPartNumber), eventRows.text(EventPartName),
                  eventRows.text(EventRecording), eventRows.text(EventAt), tables, lot);

    // The builder takes the tables only after every event has been read, so the list is complete
    // and in time order.
    LotBuilder builder(lot, std::move(tables));
    const QByteArray readings = readingsQuery("r.taken_at", selection, "?1");
    store::SqliteStatement statement(connection, readings.constData(), "read the lot's readings");
    statement.bind(1, selection.value);
    Takers takers;
    while (statement.step()) {
        ReadingFields fields;
        fields.takenAt = TimeField(statement.text(TakenAt), QStringLiteral("taken_at"));
        fields.partNumber = integer(statement, PartNumber);
        fields.partName = statement.text(PartName);
        fields.primaryValue = statement.real(PrimaryValue);
        fields.primaryUnit = UnitField(statement.text(PrimaryUnit), QStringLiteral("primary_unit"));
        fields.verdict = VerdictField(statement.text(Verdict), QStringLiteral("verdict"));
        fields.bin = binOfText(statement.text(BinColumn));
        fields.nominal = statement.real(Nominal);
        fields.lsl = statement.real(Lsl);
        fields.usl = statement.real(Usl);
        fields.recording = statement.text(RecordingId);
        fields.how = LoggedHowField(statement.text(LoggedHowColumn), QStringLiteral("logged_how"));
        // Takers is fed from every row the query returns, before the lot's filter in builder.add
        // decides whether the reading counts.
        takers.add(statement.text(LotColumn), statement.text(Station), statement.text(Operator),
                   statement.text(SoftwareVersion));
        builder.add(fields);
    }
    // finish applies the tables dated after the last reading, then fills the origin.
    builder.finish(takers);
}

// Times as the journal writes them, to the millisecond in UTC.
QByteArray serverTime(const char* column)
{
    // Produces SQL like to_char(e.at AT TIME ZONE 'UTC', ...), which gives text with a T between
    // date and time, milliseconds and a trailing Z, for TimeField to read.
    return QByteArray("to_char(") + column + " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')";
}

void readServer(const store::DatabaseUrl& url, const Selection& selection, Lot& lot)
{
    store::ServerConnection connection(url.serverUrl);
    store::PrepareServerSchema(connection, url.shown());
    // The server path binds nothing, so the value is inlined as a literal with its quotes doubled.
    const QByteArray value = sqlLiteral(selection.value);

    for (const QStringList& row : connection.select(recordingsQuery(selection, value)))
        lot.addRecording(row[RecordingIdColumn], CaptureField(row[CaptureColumn], QStringLiteral("capture")));

    std::vector<BinTableEvent> tables;
    for (const QStringList& row : connection.select(eventsQuery(serverTime("e.at"), selection, value)))
        takeEvent(row[EventText], WholeNumberField(row[EventPartNumber].toUtf8(), QStringLiteral("part_number")),
                  row[EventPartName], row[EventRecording], row[EventAt], tables, lot);

    LotBuilder builder(lot, std::move(tables));
    Takers takers;
    for (const QStringList& row : connection.select(readingsQuery(serverTime("r.taken_at"), selection, value))) {
        ReadingFields fields;
        fields.takenAt = TimeField(row[TakenAt], QStringLiteral("taken_at"));
        fields.partNumber = WholeNumberField(row[PartNumber].toUtf8(), QStringLiteral("part_number"));
        fields.partName = row[PartName];
        fields.primaryValue = NumberField(row[PrimaryValue].toUtf8(), QStringLiteral("primary_value"));
        fields.primaryUnit = UnitField(row[PrimaryUnit], QStringLiteral("primary_unit"));
        fields.verdict = VerdictField(row[Verdict], QStringLiteral("verdict"));
        fields.bin = binOfText(row[BinColumn]);
        fields.nominal = NumberField(row[Nominal].toUtf8(), QStringLiteral("primary_nominal"));
        fields.lsl = NumberField(row[Lsl].toUtf8(), QStringLiteral("primary_lsl"));
        fields.usl = NumberField(row[Usl].toUtf8(), QStringLiteral("primary_usl"));
        fields.recording = row[RecordingId];
        fields.how = LoggedHowField(row[LoggedHowColumn], QStringLiteral("logged_how"));
        takers.add(row[LotColumn], row[Station], row[Operator], row[SoftwareVersion]);
        builder.add(fields);
    }
    builder.finish(takers);
}

// The lot is taken by value, filled and returned. StoreError and FieldProblem become usage errors,
// and ServerError becomes a link error; `what` names the lot or recording in field problems.
Lot readDatabase(const store::DatabaseUrl& url, const Selection& selection, const QString& what, Lot lot)
{
    try {
        if (url.kind == store::DatabaseUrl::Kind::Sqlite)
            readSqlite(url.sqlitePath, selection, lot);
        else
            readServer(url, selection, lot);
    } catch (const store::StoreError& error) {
        throw ReportError(platform::UsageError, error.message());
    } catch (const store::ServerError& error) {
        throw ReportError(platform::LinkFailed,
                          QStringLiteral("the database %1 cannot be reached: %2").arg(url.shown(), error.reason()));
    } catch (const FieldProblem& problem) {
        throw ReportError(platform::UsageError,
                          QStringLiteral("the database %1 holds a reading of %2 that cannot be read: %3")
                              .arg(url.shown(), what, problem.reason()));
    }
    return lot;
}

} // namespace

Lot ReadDatabaseLot(const store::DatabaseUrl& url, const QString& lotName, const LotFilter& filter)
{
    // Station, operator and version are left empty here; Takers fills them after the readings.
    return readDatabase(url, {"lot", lotName}, QStringLiteral("lot ") + lotName,
                        Lot(LotOrigin{url.shown(), lotName, {}, {}, {}, {}}, filter));
}

Lot ReadStoredRecording(const QString& databasePath, const QString& recordingId)
{
    // A stored recording is always read from a SQLite file. Its lot is left empty, so the origin
    // lists the lots its readings carry.
    const store::DatabaseUrl url{store::DatabaseUrl::Kind::Sqlite, databasePath, {}};
    return readDatabase(url, {"recording_id", recordingId}, QStringLiteral("recording ") + recordingId,
                        Lot(LotOrigin{url.shown(), {}, {}, {}, {}, {}}));
}

} // namespace report
