#pragma once
#include "recording/capture_mode.h"
#include "recording/log_cell.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace store {

class SqliteConnection;
class SqliteStatement;

// Who records, where and what: the record a recording opens with.
struct RecordingOpening {
    QString recordingId; // a UUID made on the bench
    QString station;
    QString operatorName;
    QString lot; // empty: none given
    QDateTime startedAt;
    QString softwareVersion;
    QByteArray meterSettings; // the meter's settings record as it reported it; empty when unknown
    recording::CaptureMode capture = recording::CaptureMode::EveryReading;
};

// The local SQLite database of every reading taken on this computer: one committed
// transaction per reading, so that a crash loses nothing already stored. With forwarding
// on, everything stored is also listed as unsent until a forwarder has delivered it.
class MeasurementStore {
public:
    // Where the database is by default: beside the state file.
    static QString defaultPath();

    // Opens the file, creating it and its folder, and brings its layout up to date.
    // StoreError when it cannot be had or comes from a newer program.
    MeasurementStore(const QString& path, bool forwarding);
    ~MeasurementStore();

    const QString& path() const { return m_path; }

    // A recording stored already is left as it is: a database written again after a failure
    // may hold the recording or, made anew, not.
    void openRecording(const RecordingOpening& opening);
    void closeRecording(const QString& recordingId, const QDateTime& endedAt);
    // A recorded row: its reading, where it went, its part and what it was judged against.
    // Returns the reading's new UUID.
    QString storeReading(const QString& recordingId, const recording::LogRow& reading);
    // A moment that is no reading, in the journal's words; the part where it concerns one.
    void storeEvent(const QString& recordingId, const QString& event, const QDateTime& at,
                    const recording::PartInForce& part = {});

    // Readings stored and not yet forwarded.
    qint64 unsentReadings();
    // StoreError when the file was removed (its folder deleted) or replaced since it was
    // opened: SQLite goes on writing into the file it has open, which nobody can read.
    void requireFileInPlace() const;

private:
    void listUnsent(const char* kind, const QString& id);

    QString m_path;
    bool m_forwarding;
    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<SqliteStatement> m_insertReading;
    std::unique_ptr<SqliteStatement> m_insertUnsent;
};

// UTC, ISO 8601 to the millisecond: how the database keeps a moment.
QString UtcText(const QDateTime& when);
// A new UUID, without braces.
QString NewUuid();

} // namespace store
