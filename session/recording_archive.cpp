/*
 * Keeps each record of a recording in a local measurement store as it happens. recordOpened only
 * notes the time and capture mode, and the recording itself is written with the first row, event
 * or bin table (storeRecordingOnce). Every write goes through keep: a StoreError or a file no
 * longer in place drops the store and opens a KeeperGap, and writes are skipped until resume
 * reopens the store. A database named while a record is open is taken up only when that record
 * closes.
 */
#include "session/recording_archive.h"

#include "bins/bin_table_csv.h"
#include "localisation/main_lexicons.h"
#include "session/meter_session.h"
#include "store/measurement_store.h"
#include "store/store_error.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <utility>

namespace session {

QString DefaultStation()
{
    return QSysInfo::machineHostName();
}

QString DefaultOperator()
{
    // getpwuid can find no entry for the user, and then the USER variable names the operator.
    if (const passwd* user = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER");
}

BenchIdentity NamedBench(const QString& station, const QString& operatorName, const QString& lot,
                         const QString& softwareVersion)
{
    // Only an empty station or operator is filled in; lot and software version stay as given, even
    // when empty.
    return {station.isEmpty() ? DefaultStation() : station, operatorName.isEmpty() ? DefaultOperator() : operatorName,
            lot, softwareVersion};
}

RecordingArchive::RecordingArchive(const MeterSession& session, const localisation::MainLexicons& lexicons, Say say,
                                   KeeperGap::Opened gapOpened) :
    m_session(session),
    m_lexicons(lexicons), m_say(say),
    m_gap(lexicons, localisation::DatabaseNotKept, localisation::DatabaseKeptAgain, say, std::move(gapOpened))
{
}

RecordingArchive::~RecordingArchive() = default;

void RecordingArchive::useDatabase(const QString& path, bool forwarding)
{
    m_path = path;
    m_forwarding = forwarding;
    // Switching files mid-record would split it, so the new path waits for recordClosed.
    if (m_openedAt)
        m_databaseChanged = true;
    else
        openDatabase();
}

void RecordingArchive::openDatabase()
{
    m_store.reset();
    // The gap is cleared first because keep skips every write while a gap is open, which would
    // skip this open too.
    m_gap.clear();
    keep(QDateTime::currentDateTime(),
         [&] { m_store = std::make_unique<store::MeasurementStore>(m_path, m_forwarding); });
}

void RecordingArchive::recordOpened(const QDateTime& when, recording::CaptureMode capture)
{
    m_openedAt = when;
    m_capture = capture;
    // A new record gets a fresh opening, and so a new recording id, on its first write.
    m_opening.reset();
    m_gap.recordOpened(when);
}

void RecordingArchive::recordClosed(const QDateTime& when)
{
    // A record with no rows or events is still stored here, so that there is a recording to close.
    storeRecordingOnce();
    if (m_opening)
        keep(when, [&] { m_store->closeRecording(m_opening->recordingId, when); });
    m_openedAt.reset();
    m_opening.reset();
    if (std::exchange(m_databaseChanged, false))
        openDatabase();
}

void RecordingArchive::rowRecorded(const recording::LogRow& row)
{
    storeRecordingOnce();
    if (m_opening)
        keep(row.when, [&] { m_store->storeReading(m_opening->recordingId, row); });
}

void RecordingArchive::eventMarked(recording::JournalEvent event, const QDateTime& when)
{
    storeRecordingOnce();
    if (m_opening)
        keep(when, [&] { m_store->storeEvent(m_opening->recordingId, recording::JournalEventWord(event), when); });
}

void RecordingArchive::binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                                       const std::optional<bins::BinTable>& table)
{
    storeRecordingOnce();
    if (m_opening)
        keep(when, [&] { m_store->storeEvent(m_opening->recordingId, bins::BinTableEvent(table), when, part); });
}

bool RecordingArchive::resume()
{
    // Only a gap inside an open record is resumed; otherwise the caller goes on as before.
    if (!m_openedAt || !m_gap.isOpen())
        return false;
    try {
        m_store = std::make_unique<store::MeasurementStore>(m_path, m_forwarding);
        // Again where it was stored: a database made anew, after its folder went, has none.
        storeRecording(m_opening.value_or(newOpening()));
        // The mark carries the gap's start time, not the time it is written.
        m_store->storeEvent(m_opening->recordingId,
                            recording::JournalEventWord(recording::JournalEvent::DatabaseFailed), m_gap.since());
    } catch (const store::StoreError&) {
        // Still not writable: said when the gap opened, and tried again with the next reading.
        m_store.reset();
        return false;
    }
    m_gap.close(m_path);
    return true;
}

void RecordingArchive::storeRecordingOnce()
{
    // The recording is written once per record, and only once a store and an open record exist.
    if (!m_store || !m_openedAt || m_opening)
        return;
    const store::RecordingOpening opening = newOpening();
    keep(*m_openedAt, [&] { storeRecording(opening); });
}

store::RecordingOpening RecordingArchive::newOpening() const
{
    const auto bytes = m_session.settings().toBytes();
    return {store::NewUuid(),
            m_bench.station,
            m_bench.operatorName,
            m_bench.lot,
            *m_openedAt,
            m_bench.softwareVersion,
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
            m_capture};
}

void RecordingArchive::storeRecording(const store::RecordingOpening& opening)
{
    m_store->openRecording(opening);
    m_opening = opening;
    // Also set by resume, so lastStored names the file the recording was stored in last.
    m_lastStored = StoredRecording{m_store->path(), opening.recordingId};
}

// Nothing is stored during a gap, and nothing counts as stored in a file removed.
template <typename Storing> void RecordingArchive::keep(const QDateTime& when, Storing storing)
{
    if (m_gap.isOpen())
        return;
    try {
        storing();
        if (m_store)
            m_store->requireFileInPlace();
    } catch (const store::StoreError& error) {
        m_store.reset();
        m_gap.writeFailed(when, error.message());
    }
}

} // namespace session
