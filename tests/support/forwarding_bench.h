/*
 * Builds rows a resistor reading would leave and stores them in a local measurement file, for
 * forwarding tests to read back. RisingReadings keeps one position counter that ForwardingBench
 * draws on both for whole readings and for bare positions. ForwardingBench writes recordings,
 * readings and events through its own MeasurementStore and opens separate connections to the same
 * file to copy rows in bulk, list ids and count what is unsent. openRecording must come first: it
 * sets the recording id that every later store call uses and restarts the positions.
 */
#pragma once
// A bench whose readings go into a local database with forwarding on, for the forwarder's
// tests and benchmarks: one recording at a time, each reading 1 Ω more than the one before.
#include "recording/journal_event.h"
#include "recording/log_cell.h"
#include "store/measurement_store.h"
#include "store/sqlite_connection.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

// Readings of a resistor, each 1 Ω more than the one before, at their positions from 1.
class RisingReadings {
public:
    // The counter goes up before use, so the first reading after a restart has position 1 and a
    // primary of 1000 + 1 = 1001 Ω; the second has 1002 Ω. Every other value is fixed: a quality
    // of 0.1, series circuit, 1000 Hz, 1 V, part number 3.
    recording::LogRow next(const QString& partName)
    {
        recording::LogRow reading;
        reading.cells[0] = ++m_position;
        reading.when = QDateTime::currentDateTimeUtc();
        reading.numbers.emplace();
        recording::ReadingValues& values = reading.numbers->values;
        values.primaryKind = meter::PrimaryParameter::Resistance;
        values.primary = recording::MeasuredValue{1000.0 + m_position, false};
        values.secondaryKind = meter::SecondaryParameter::Quality;
        values.secondary = recording::MeasuredValue{0.1, false};
        values.series = true;
        values.frequencyHz = 1000;
        values.levelV = 1.0;
        reading.part = {3, partName};
        return reading;
    }
    // Called by openRecording, so each recording's positions start again from 1.
    void restart() { m_position = 0; }
    // Advances the same counter without building a reading, so backlog copies and readings from
    // next never share a position.
    int nextPosition() { return ++m_position; }

private:
    int m_position = 0;
};

class ForwardingBench {
public:
    explicit ForwardingBench(const QString& path) : m_path(path), m_store(path, true) {}

    const QString& path() const { return m_path; }
    store::MeasurementStore& localStore() { return m_store; }

    // Returns the new id so a test can store readings by hand under the same recording.
    QString openRecording(const QString& lot = QStringLiteral("24-117"))
    {
        m_recordingId = store::NewUuid();
        m_store.openRecording({m_recordingId, QStringLiteral("bench 7"), QStringLiteral("ann"), lot,
                               QDateTime::currentDateTimeUtc(), QStringLiteral("1.2.3"), QByteArray("\x01\x24", 2)});
        m_readings.restart();
        return m_recordingId;
    }

    // Ends whichever recording openRecording opened last.
    void closeRecording() { m_store.closeRecording(m_recordingId, QDateTime::currentDateTimeUtc()); }

    // Positions go on from wherever the recording's counter stands, so calls in a row keep rising.
    void storeReadings(int count, const QString& partName = QStringLiteral("R1k"))
    {
        for (int n = 0; n < count; ++n)
            m_store.storeReading(m_recordingId, nextReading(partName));
    }

    void storeEvent(recording::JournalEvent event)
    {
        m_store.storeEvent(m_recordingId, recording::JournalEventWord(event), QDateTime::currentDateTimeUtc());
    }

    // As many readings as a long outage leaves waiting, stored at once: copies of one stored
    // reading, each with an id and position of its own, in one transaction.
    void storeBacklog(int count)
    {
        // Only this first reading goes through the store; the loop below starts at 1, so
        // storeBacklog(1200) leaves this one plus 1199 copies, 1200 readings in all.
        const QString first = m_store.storeReading(m_recordingId, nextReading(QStringLiteral("R1k")));
        store::SqliteConnection connection(m_path);
        store::SqliteTransaction transaction(connection);
        // WHERE 0 copies the columns of readings but no rows; being temporary, the table goes with
        // this connection.
        connection.execute("CREATE TEMPORARY TABLE copied AS SELECT * FROM readings WHERE 0", "make room for a copy");
        store::SqliteStatement copy(connection, "INSERT INTO copied SELECT * FROM readings WHERE reading_id = ?1",
                                    "copy a reading");
        copy.bind(1, first).run();
        // With no WHERE it rewrites the single row in copied, which the insert below then adds to
        // readings; the three statements are prepared once and run on each turn.
        store::SqliteStatement renumber(connection, "UPDATE copied SET reading_id = ?1, position = ?2",
                                        "give the copy its own id");
        store::SqliteStatement insert(connection, "INSERT INTO readings SELECT * FROM copied", "store the copy");
        store::SqliteStatement list(connection, "INSERT INTO unsent (kind, id) VALUES ('reading', ?1)",
                                    "list the copy as unsent");
        for (int n = 1; n < count; ++n) {
            const QString id = store::NewUuid();
            renumber.bind(1, id).bind(2, qint64(m_readings.nextPosition())).run();
            insert.run();
            list.bind(1, id).run();
        }
        // Until the commit the forwarder's own connection sees none of the copies, so the whole
        // backlog becomes visible at once.
        transaction.commit();
    }

    recording::LogRow nextReading(const QString& partName) { return m_readings.next(partName); }

    // The local rows' ids, sorted.
    QStringList localIds(const char* idColumn, const char* table)
    {
        store::SqliteConnection connection(m_path);
        store::SqliteStatement ids(connection,
                                   QByteArray("SELECT ").append(idColumn).append(" FROM ").append(table).constData(),
                                   "read the ids");
        QStringList list;
        while (ids.step())
            list << ids.text(0);
        std::sort(list.begin(), list.end());
        return list;
    }

    qint64 unsentRows()
    {
        store::SqliteConnection connection(m_path);
        // Counts every kind in the list, recordings and events as well as readings.
        return connection.integer("SELECT count(*) FROM unsent", "count what waits");
    }

private:
    QString m_path;
    store::MeasurementStore m_store;
    // Empty until openRecording is called.
    QString m_recordingId;
    RisingReadings m_readings;
};
