#pragma once
#include "session/keeper_gap.h"
#include "session/recording_sink.h"
#include "store/measurement_store.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace localisation {
struct MainLexicons;
}
namespace session {

class MeterSession;

// Who records and with what: stored with every recording.
struct BenchIdentity {
    QString station;      // the host name unless given
    QString operatorName; // the login name unless given
    QString lot;          // empty: none
    QString softwareVersion;
};

// The computer's name and the user's login name, for a bench nobody named.
QString DefaultStation();
QString DefaultOperator();
// The bench as the user named it, the computer and the login filling in what was left empty.
BenchIdentity NamedBench(const QString& station, const QString& operatorName, const QString& lot,
                         const QString& softwareVersion);

// A recording as the local database keeps it.
struct StoredRecording {
    QString databasePath;
    QString recordingId;
};

// Every record of a recording, stored in the local database as it happens: the recording
// with who, where and the meter's settings, each reading with its part and limits, each
// event and bin table. A database that cannot be had or written leaves a gap (KeeperGap):
// the recording goes on without it, and the first reading the database takes again is
// stored after its mark of where the gap began, in the same recording, opened afresh.
class RecordingArchive : public RecordingSink {
public:
    using Say = std::function<void(const QString& line)>;

    // Stores nothing until it is given a database; gapOpened is told when a gap of the
    // database begins.
    RecordingArchive(const MeterSession& session, const localisation::MainLexicons& lexicons, Say say,
                     KeeperGap::Opened gapOpened);
    ~RecordingArchive() override;

    // Both from the next record on. The database at path (forwarding: everything is listed as
    // unsent for a server) is opened at once unless a record is open.
    void setBench(const BenchIdentity& bench) { m_bench = bench; }
    void useDatabase(const QString& path, bool forwarding);
    const BenchIdentity& bench() const { return m_bench; }
    // During a gap of an open record: opens the database again and stores, first, the mark
    // of the gap's beginning, and closes the gap; false while it still cannot.
    bool resume();
    // The database could not be opened, or a write of this record failed, even if the
    // database was written again since: the record it keeps is not whole.
    bool failed() const { return m_gap.failedInRecord(); }
    // The record last stored, open or closed; none before one was.
    const std::optional<StoredRecording>& lastStored() const { return m_lastStored; }

    void recordOpened(const QDateTime& when, recording::CaptureMode capture) override;
    void recordClosed(const QDateTime& when) override;
    void rowRecorded(const recording::LogRow& row) override;
    void eventMarked(recording::JournalEvent event, const QDateTime& when) override;
    void binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                         const std::optional<bins::BinTable>& table) override;

private:
    // The recording goes into the database with its first reading or event, when the meter
    // has said its settings.
    void storeRecordingOnce();
    // Who records, where and the meter's settings, for the record open.
    store::RecordingOpening newOpening() const;
    void storeRecording(const store::RecordingOpening& opening);
    void openDatabase();
    template <typename Storing> void keep(const QDateTime& when, Storing storing);

    const MeterSession& m_session;
    const localisation::MainLexicons& m_lexicons;
    BenchIdentity m_bench;
    Say m_say;
    std::unique_ptr<store::MeasurementStore> m_store;
    QString m_path;
    bool m_forwarding = false;
    bool m_databaseChanged = false;      // while a record is open
    std::optional<QDateTime> m_openedAt; // of the record open
    recording::CaptureMode m_capture = recording::CaptureMode::EveryReading;
    std::optional<store::RecordingOpening> m_opening; // of the record open, once stored
    std::optional<StoredRecording> m_lastStored;
    KeeperGap m_gap;
};

} // namespace session
