#pragma once
// What the keepers of a recording, its journal and its database, hold of it, read back
// without the program's own readers.
#include "csv_reader.h"
#include "store/sqlite_connection.h"

#include <QFile>
#include <QStringList>

// The journal line by line after its titles: a reading's position, or an event's word.
inline QStringList JournalStory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QStringList> records = parseCsv(QString::fromUtf8(file.readAll()));
    QStringList story;
    const qsizetype event = records.value(0).indexOf(QStringLiteral("Event"));
    for (qsizetype line = 1; line < records.size(); ++line)
        story << (records[line][event].isEmpty() ? records[line].first() : records[line][event]);
    return story;
}

// The database's readings by position, and its events in the order they were stored.
struct StoredRecords {
    QStringList positions;
    QStringList events;
};

inline StoredRecords DatabaseRecords(const QString& path)
{
    StoredRecords stored;
    store::SqliteConnection connection(path);
    store::SqliteStatement readings(connection, "SELECT position FROM readings ORDER BY position", "read");
    while (readings.step())
        stored.positions << QString::number(readings.integer(0));
    store::SqliteStatement events(connection, "SELECT event FROM events ORDER BY rowid", "read");
    while (events.step())
        stored.events << events.text(0);
    return stored;
}
