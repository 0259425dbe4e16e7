// The local database's layout: made new, upgraded from an older program's file, and a file
// from a newer program refused untouched.
#include "qt_printers.h"
#include "store/local_schema.h"
#include "store/measurement_store.h"
#include "store/sqlite_connection.h"
#include "store/store_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using store::SqliteConnection;
using store::SqliteStatement;

QStringList columnsOf(SqliteConnection& connection, const char* table)
{
    SqliteStatement info(connection, QByteArray("PRAGMA table_info(").append(table).append(")").constData(),
                         "read a table's columns");
    QStringList names;
    while (info.step())
        names << info.text(1);
    return names;
}

// A file that cannot be opened reads as empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary folder, so the database file starts absent.
class LocalSchemaTest : public testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("measurements.sqlite")); }
    QTemporaryDir folder;
};

// The view is what users write their SQL against: its columns are a contract.
TEST_F(LocalSchemaTest, ANewFileHasThisVersionAndTheViewUsersQuery)
{
    // Opening the store creates the file; a second connection then checks what it left.
    store::MeasurementStore created(path(), false);
    SqliteConnection connection(path());
    EXPECT_EQ(connection.integer("PRAGMA user_version", "read"), store::kLocalSchemaVersion);
    EXPECT_EQ(connection.integer("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'", "read"), 1);
    // Compared as an ordered list, so reordering, renaming or adding a column anywhere fails here.
    const QStringList contract{"reading_id",
                               "station",
                               "operator",
                               "lot",
                               "recording_id",
                               "position",
                               "taken_at",
                               "part_number",
                               "part_name",
                               "primary_kind",
                               "primary_value",
                               "primary_unit",
                               "secondary_kind",
                               "secondary_value",
                               "secondary_unit",
                               "circuit",
                               "frequency_hz",
                               "level_v",
                               "primary_nominal",
                               "primary_lsl",
                               "primary_usl",
                               "verdict",
                               "primary_deviation_pct",
                               "secondary_deviation_pct",
                               "bin",
                               "logged_how",
                               "settled_readings",
                               "settled_spread_pct"};
    EXPECT_EQ(columnsOf(connection, "reading_rows"), contract);
}

// A file of the first layout, with a reading in it, keeps the reading and gains what the
// later layout adds.
TEST_F(LocalSchemaTest, AnOlderFileIsUpgradedWithItsReadings)
{
    {
        // The scope closes this connection before the store opens the file.
        SqliteConnection old(path());
        store::CreateLocalSchemaUpTo(old, 1);
        // Only columns the first layout has are filled; everything the view adds later must come
        // out null or defaulted.
        old.execute("INSERT INTO recordings (recording_id, station, operator, started_at, software_version) "
                    "VALUES ('rec', 'bench 1', 'ann', '2026-12-01T08:00:00.000Z', '0.9');"
                    "INSERT INTO readings (reading_id, recording_id, position, taken_at, primary_value) "
                    "VALUES ('r1', 'rec', 1, '2026-12-01T08:00:01.250Z', 4700.5)",
                    "fill the old file");
    }
    // Opening an older file upgrades it in place; user_version then shows the current layout.
    store::MeasurementStore upgraded(path(), true);
    SqliteConnection connection(path());
    EXPECT_EQ(connection.integer("PRAGMA user_version", "read"), store::kLocalSchemaVersion);
    SqliteStatement kept(connection, "SELECT station, primary_value, bin FROM reading_rows", "read");
    ASSERT_TRUE(kept.step());
    EXPECT_EQ(kept.text(0), QStringLiteral("bench 1"));
    // 4700.5 is exact in binary, so an exact comparison holds.
    EXPECT_EQ(kept.real(1), 4700.5);
    EXPECT_EQ(kept.type(2), SqliteStatement::Type::Null) << "a reading from before bins has none";
    kept.run();
    // A nonempty column list proves the upgrade created the events table.
    EXPECT_FALSE(columnsOf(connection, "events").isEmpty());
}

// The bin a reading was sorted into is stored as its word; a reading without a bin table
// has none, in a file upgraded from the layout before bins as in a new one.
TEST_F(LocalSchemaTest, TheBinIsStoredAsItsWordAndNullWithoutATable)
{
    {
        SqliteConnection old(path());
        // The layout before bins, so the bin column comes only from the upgrade.
        store::CreateLocalSchemaUpTo(old, 2);
    }
    store::MeasurementStore upgraded(path(), false);
    const QString recordingId = store::NewUuid();
    upgraded.openRecording({recordingId, QStringLiteral("bench 1"), QStringLiteral("ann"), QString(),
                            QDateTime::currentDateTimeUtc(), QStringLiteral("1.0"), QByteArray()});
    recording::LogRow reading;
    reading.when = QDateTime::currentDateTimeUtc();
    // numbers is emplaced so that a bin can be set on it.
    reading.numbers.emplace();
    int position = 0;
    // Three readings: the auxiliary bin, numbered bin 7 and none, expected as 'AUX', '7' and null.
    for (const std::optional<bins::Bin> bin :
         {std::optional(bins::Bin::Aux), std::optional(bins::NumberedBin(7)), std::optional<bins::Bin>()}) {
        reading.numbers->bin = bin;
        // Each reading gets the next position, so ORDER BY position returns them in the order
        // stored.
        reading.cells[0] = ++position;
        upgraded.storeReading(recordingId, reading);
    }
    SqliteConnection connection(path());
    // coalesce turns a null into the text 'NULL' so that all three rows fit one string list.
    SqliteStatement stored(connection, "SELECT coalesce(bin, 'NULL') FROM reading_rows ORDER BY position", "read");
    QStringList words;
    while (stored.step())
        words << stored.text(0);
    EXPECT_EQ(words, (QStringList{"AUX", "7", "NULL"}));
}

TEST_F(LocalSchemaTest, AFileFromANewerProgramIsRefusedUntouched)
{
    {
        store::MeasurementStore current(path(), false);
    }
    {
        SqliteConnection connection(path());
        // Any version above kLocalSchemaVersion stands for a layout this program does not know.
        connection.execute("PRAGMA user_version = 99", "pretend a later layout");
    }
    // The refused file is later compared byte for byte, so opening it may not upgrade it, change
    // its journal mode or write anything else.
    const QByteArray before = bytesOf(path());
    try {
        store::MeasurementStore refused(path(), false);
        // Reached only if the constructor returns instead of throwing.
        FAIL() << "a newer layout was taken";
    } catch (const store::StoreError& error) {
        // The message must name the file and say it comes from a newer version.
        EXPECT_TRUE(error.message().contains(path())) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("newer version"))) << error.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path()), before);
}

} // namespace
