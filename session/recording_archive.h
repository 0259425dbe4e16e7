#pragma once
#include "session/recording_sink.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace localisation {
struct MainLexicons;
}
namespace store {
class MeasurementStore;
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
// event and bin table. A database that cannot be had or written is said once and given up;
// the recording goes on without it.
class RecordingArchive : public RecordingSink {
public:
    using Say = std::function<void(const QString& line)>;

    // Stores nothing until it is given a database.
    RecordingArchive(const MeterSession& session, const localisation::MainLexicons& lexicons, Say say);
    ~RecordingArchive() override;

    // Both from the next record on. The database at path (forwarding: everything is listed as
    // unsent for a server) is opened at once unless a record is open; another database is
    // also another chance for one that failed.
    void setBench(const BenchIdentity& bench) { m_bench = bench; }
    void useDatabase(const QString& path, bool forwarding);
    const BenchIdentity& bench() const { return m_bench; }
    // The database could not be opened or a write failed.
    bool failed() const { return m_failed; }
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
    void openDatabase();
    template <typename Storing> void keep(Storing storing);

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
    QString m_recordingId; // empty until stored
    std::optional<StoredRecording> m_lastStored;
    bool m_failed = false;
};

} // namespace session
