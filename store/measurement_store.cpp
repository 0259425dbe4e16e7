/*
 * Keeps recordings, readings and events in the local SQLite database, whose layout
 * PrepareLocalSchema brings up to date when the constructor opens it. Each store method opens a
 * transaction, writes one row, lists that row as unsent when forwarding is on and commits, so the
 * row and its unsent entry land together or not at all. The reading insert and the unsent insert
 * are prepared once in the constructor and reused; the other statements are prepared on each call.
 * Absent fields are passed as empty optionals or null strings.
 */
#include "store/measurement_store.h"

#include "meter/measured_parameters.h"
#include "recording/primary_band.h"
#include "recording/row_numbers.h"
#include "recording/state_file.h"
#include "store/forwarded_tables.h"
#include "store/local_schema.h"
#include "store/sqlite_connection.h"
#include "store/store_error.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace store {
namespace {

// The 28 placeholders are numbered in column order and storeReading binds them by number, so a new
// column needs a placeholder here, a bind there and a layout step.
constexpr char kInsertReading[] = R"sql(
    INSERT INTO readings (reading_id, recording_id, position, taken_at, part_number, part_name,
        primary_kind, primary_value, primary_overload, primary_unit,
        secondary_kind, secondary_value, secondary_overload, secondary_unit,
        circuit, frequency_hz, level_v, primary_nominal, primary_lsl, primary_usl, secondary_nominal,
        verdict, primary_deviation_pct, secondary_deviation_pct, bin, logged_how, settled_readings,
        settled_spread_pct)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,
            ?22, ?23, ?24, ?25, ?26, ?27, ?28)
)sql";

QString settingsText(const QByteArray& settings)
{
    // Hex of the record's bytes, e.g. 0x1F 0xA0 gives "1fa0"; an empty record gives a null string.
    return settings.isEmpty() ? QString() : QString::fromLatin1(settings.toHex());
}

std::optional<qint64> wide(const std::optional<int>& number)
{
    // Carries an int over to qint64 for binding and keeps unset as unset.
    return number ? std::optional<qint64>(*number) : std::nullopt;
}

std::optional<double> valueOf(const std::optional<recording::MeasuredValue>& measured)
{
    // Only the number; whether it overloaded is bound separately through overloadOf.
    return measured ? std::optional<double>(measured->value) : std::nullopt;
}

qint64 overloadOf(const std::optional<recording::MeasuredValue>& measured)
{
    // 1 only when a value is present and overloaded; the reading_rows view shows NULL in place of
    // the value for such rows.
    return measured && measured->overload ? 1 : 0;
}

// The database keeps NULL where the files leave a field empty.
QString orNull(const QString& text)
{
    // Turns an empty but non-null QString into a null one.
    return text.isEmpty() ? QString() : text;
}

} // namespace

QString MeasurementStore::defaultPath()
{
    return recording::state_file::DefaultFolder() + QStringLiteral("/measurements.sqlite");
}

MeasurementStore::MeasurementStore(const QString& path, bool forwarding) : m_path(path), m_forwarding(forwarding)
{
    // The folder holding the file, e.g. "/data/m.sqlite" gives "/data"; it is created before
    // SQLite opens the file inside it.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(
            QStringLiteral("cannot create the folder %1 for the database").arg(QDir::toNativeSeparators(folder)));
    // Statements are prepared only after the layout is in place, since SQLite cannot prepare an
    // insert into a table that does not exist yet on a new file.
    m_connection = std::make_unique<SqliteConnection>(path);
    PrepareLocalSchema(*m_connection);
    m_insertReading = std::make_unique<SqliteStatement>(*m_connection, kInsertReading, "store a reading");
    // OR IGNORE against the (kind, id) key, so listing the same row again, as closeRecording does
    // after openRecording, keeps a single entry.
    m_insertUnsent = std::make_unique<SqliteStatement>(
        *m_connection, "INSERT OR IGNORE INTO unsent (kind, id) VALUES (?1, ?2)", "list what waits for the server");
}

MeasurementStore::~MeasurementStore() = default;

void MeasurementStore::openRecording(const RecordingOpening& opening)
{
    SqliteTransaction transaction(*m_connection);
    SqliteStatement insert(
        *m_connection,
        "INSERT OR IGNORE INTO recordings (recording_id, station, operator, lot, started_at, software_version, "
        "meter_settings, capture) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        "store a recording");
    insert.bind(1, opening.recordingId)
        .bind(2, opening.station)
        .bind(3, opening.operatorName)
        .bind(4, orNull(opening.lot))
        .bind(5, UtcText(opening.startedAt))
        .bind(6, opening.softwareVersion)
        .bind(7, settingsText(opening.meterSettings))
        .bind(8, recording::CaptureModeWord(opening.capture))
        .run();
    // Listed even when the recording was already stored and left unchanged by OR IGNORE.
    listUnsent(kRecordingsTable.kind, opening.recordingId);
    transaction.commit();
}

void MeasurementStore::closeRecording(const QString& recordingId, const QDateTime& endedAt)
{
    SqliteTransaction transaction(*m_connection);
    // ?2 appears before ?1 in the text; binding goes by number, not by order of appearance.
    SqliteStatement update(*m_connection, "UPDATE recordings SET ended_at = ?2 WHERE recording_id = ?1",
                           "close a recording");
    update.bind(1, recordingId).bind(2, UtcText(endedAt)).run();
    // Listed again so that the ended_at set here also reaches the forwarder.
    listUnsent(kRecordingsTable.kind, recordingId);
    transaction.commit();
}

QString MeasurementStore::storeReading(const QString& recordingId, const recording::LogRow& reading)
{
    // A row without numbers binds the fields of a default RowNumbers.
    const recording::RowNumbers numbers = reading.numbers.value_or(recording::RowNumbers{});
    const recording::ReadingValues& values = numbers.values;
    const recording::PrimaryReferenceColumns primary = recording::ReferenceColumnsOf(reading.reference.primary);
    // The id is made before the transaction so it can be both bound and returned.
    const QString readingId = NewUuid();

    SqliteTransaction transaction(*m_connection);
    // The shared prepared statement; every one of the 28 slots is bound again on each call, so no
    // value carries over from the previous reading.
    SqliteStatement& insert = *m_insertReading;
    insert.bind(1, readingId)
        .bind(2, recordingId)
        .bind(3, qint64(recording::RowPosition(reading)))
        .bind(4, UtcText(reading.when))
        .bind(5, wide(reading.part.number))
        .bind(6, orNull(reading.part.name))
        .bind(7, meter::PrimaryLetter(values.primaryKind).value_or(QString()))
        .bind(8, valueOf(values.primary))
        .bind(9, overloadOf(values.primary))
        .bind(10, values.primary ? orNull(recording::UnitSymbol(values.primaryKind)) : QString())
        .bind(11, meter::SecondaryLetter(values.secondaryKind).value_or(QString()))
        .bind(12, valueOf(values.secondary))
        .bind(13, overloadOf(values.secondary))
        .bind(14, values.secondary ? orNull(recording::UnitSymbol(values.secondaryKind)) : QString())
        .bind(15, values.series ? QStringLiteral("series") : QStringLiteral("parallel"))
        .bind(16, wide(values.frequencyHz))
        .bind(17, values.levelV)
        .bind(18, primary.nominal)
        .bind(19, primary.lsl)
        .bind(20, primary.usl)
        .bind(21, reading.reference.secondary.tolerance.isOn() ? reading.reference.secondary.nominal : std::nullopt)
        .bind(22, orNull(recording::VerdictWord(numbers.verdict)))
        .bind(23, numbers.primaryDeviationPercent)
        .bind(24, numbers.secondaryDeviationPercent)
        .bind(25, numbers.bin ? bins::BinWord(*numbers.bin) : QString())
        .bind(26, recording::LoggedHowWord(reading.how))
        .bind(27, reading.settled ? std::optional<qint64>(reading.settled->readings) : std::nullopt)
        .bind(28, reading.settled ? std::optional<double>(reading.settled->spreadPct) : std::nullopt)
        .run();
    listUnsent(kReadingsTable.kind, readingId);
    // Committed together with its unsent entry: one transaction per reading.
    transaction.commit();
    return readingId;
}

void MeasurementStore::storeEvent(const QString& recordingId, const QString& event, const QDateTime& at,
                                  const recording::PartInForce& part)
{
    // As with readings, the event's id is made here rather than by the database.
    const QString eventId = NewUuid();
    SqliteTransaction transaction(*m_connection);
    SqliteStatement insert(*m_connection,
                           "INSERT INTO events (event_id, recording_id, at, event, part_number, part_name) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                           "store an event");
    insert.bind(1, eventId)
        .bind(2, recordingId)
        .bind(3, UtcText(at))
        .bind(4, event)
        .bind(5, wide(part.number))
        .bind(6, orNull(part.name))
        .run();
    listUnsent(kEventsTable.kind, eventId);
    transaction.commit();
}

qint64 MeasurementStore::unsentReadings()
{
    return CountUnsentReadings(*m_connection);
}

void MeasurementStore::requireFileInPlace() const
{
    if (m_connection->fileHasMoved())
        throw StoreError(QStringLiteral("cannot keep readings in the database %1: the file was removed or replaced "
                                        "while it was written")
                             .arg(QDir::toNativeSeparators(m_path)));
}

void MeasurementStore::listUnsent(const char* kind, const QString& id)
{
    // With forwarding off nothing is listed, and unsentReadings stays where it was.
    if (m_forwarding)
        m_insertUnsent->bind(1, QString::fromLatin1(kind)).bind(2, id).run();
}

QString UtcText(const QDateTime& when)
{
    // Converted to UTC first, so a local 14:05:06.007 at UTC+2 is kept as 12:05:06.007 with a
    // trailing Z.
    return when.toUTC().toString(Qt::ISODateWithMs);
}

QString NewUuid()
{
    // 36 characters: hex digits in five hyphen-separated groups, without braces.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace store
