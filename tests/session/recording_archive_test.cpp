// Every row the recording makes lands in the local database as it happens, with who took
// it, its part, its limits and its numbers; a database that cannot be had is said once and
// the recording goes on.
#include "qt_printers.h"
#include "recording_fixture.h"
#include "store/sqlite_connection.h"

#include <QFile>

namespace {

constexpr double kOverloadOhm = 3e7;

class RecordingArchiveTest : public RecordingFixture {
protected:
    QString databasePath() const { return dataHome.filePath(QStringLiteral("measurements.sqlite")); }

    void storeIn(const QString& path)
    {
        recording.setBench(
            {QStringLiteral("bench 7"), QStringLiteral("ann"), QStringLiteral("24-117"), QStringLiteral("1.2.3")});
        recording.useDatabase(store::DatabaseUrl{store::DatabaseUrl::Kind::Sqlite, path, {}});
    }
};

TEST_F(RecordingArchiveTest, EachReadingIsStoredWithItsBenchPartLimitsAndNumbers)
{
    storeIn(databasePath());
    recording::ReferenceValues reference;
    reference.primary.kind = recording::ReferenceKind::Resistance;
    reference.primary.nominal = 1000;
    reference.primary.tolerance = {recording::ToleranceRule::Kind::Percent, 1};
    recording.setReference(reference);

    part = {3, QStringLiteral("R1k")};
    recording.start();
    logReading(1005);
    logReading(kOverloadOhm);
    recording.finish();
    EXPECT_FALSE(recording.databaseFailed()) << said.join(u'\n').toStdString();

    store::SqliteConnection connection(databasePath());
    store::SqliteStatement rows(connection,
                                "SELECT station, operator, lot, position, part_number, part_name, primary_kind, "
                                "primary_value, primary_unit, circuit, frequency_hz, primary_nominal, primary_lsl, "
                                "primary_usl, verdict, primary_deviation_pct, taken_at FROM reading_rows "
                                "ORDER BY position",
                                "read");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.text(0), QStringLiteral("bench 7"));
    EXPECT_EQ(rows.text(1), QStringLiteral("ann"));
    EXPECT_EQ(rows.text(2), QStringLiteral("24-117"));
    EXPECT_EQ(rows.integer(3), 1);
    EXPECT_EQ(rows.integer(4), 3);
    EXPECT_EQ(rows.text(5), QStringLiteral("R1k"));
    EXPECT_EQ(rows.text(6), QStringLiteral("R"));
    EXPECT_EQ(rows.real(7), 1005.0);
    EXPECT_EQ(rows.text(8), QStringLiteral("Ω"));
    EXPECT_EQ(rows.text(9), QStringLiteral("series"));
    EXPECT_EQ(rows.integer(10), 1000);
    EXPECT_EQ(rows.real(11), 1000.0);
    EXPECT_DOUBLE_EQ(*rows.real(12), 990.0);
    EXPECT_DOUBLE_EQ(*rows.real(13), 1010.0);
    EXPECT_EQ(rows.text(14), QStringLiteral("pass"));
    EXPECT_DOUBLE_EQ(*rows.real(15), 0.5);
    EXPECT_TRUE(QDateTime::fromString(rows.text(16), Qt::ISODateWithMs).isValid()) << rows.text(16).toStdString();
    EXPECT_TRUE(rows.text(16).endsWith(u'Z')) << "UTC";

    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.real(7), std::nullopt) << "an overload has no value";
    EXPECT_EQ(rows.text(14), QStringLiteral("reject-primary")) << "past the range is past the limits";
    EXPECT_FALSE(rows.step());

    EXPECT_EQ(connection.integer("SELECT count(*) FROM recordings WHERE ended_at IS NOT NULL", "read"), 1);
}

// Held readings before a start belong to a recording of their own, closed by the start.
TEST_F(RecordingArchiveTest, RowsLoggedWhileStoppedFormARecordingOfTheirOwn)
{
    storeIn(databasePath());
    logReading(100);
    logReading(200);
    recording.start();
    logReading(300);
    recording.finish();

    store::SqliteConnection connection(databasePath());
    store::SqliteStatement perRecording(
        connection,
        "SELECT count(*) FROM readings JOIN recordings USING (recording_id) GROUP BY recording_id ORDER BY started_at",
        "read");
    QList<qint64> counts;
    while (perRecording.step())
        counts << perRecording.integer(0);
    EXPECT_EQ(counts, (QList<qint64>{2, 1}));
    EXPECT_EQ(connection.integer("SELECT count(*) FROM recordings WHERE ended_at IS NULL", "read"), 0);
}

TEST_F(RecordingArchiveTest, ADatabaseThatCannotBeHadIsSaidOnceAndTheRecordingGoesOn)
{
    QFile blocker(dataHome.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    storeIn(dataHome.filePath(QStringLiteral("not-a-folder/measurements.sqlite")));
    recording.start();
    for (double ohm : {100.0, 200.0, 300.0})
        logReading(ohm);
    EXPECT_TRUE(recording.databaseFailed());
    const QString notKept = lexicons.D4.GetItem(localisation::DatabaseNotKept);
    EXPECT_EQ(said.filter(notKept).size(), 1) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.filter(notKept).first().contains(QStringLiteral("not-a-folder")));
    EXPECT_EQ(recording.loggedRows(), 4) << "the rows go on";
}

} // namespace
