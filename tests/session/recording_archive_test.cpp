// Every row the recording makes lands in the local database as it happens, with who took
// it, its part, its limits and its numbers; a database that cannot be had is said once and
// the recording goes on; a journal or database removed while written is made again.
#include "kept_recording.h"
#include "qt_printers.h"
#include "recording_fixture.h"
#include "report/database_source.h"
#include "report/journal_source.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr double kOverloadOhm = 3e7;

class RecordingArchiveTest : public RecordingFixture {
protected:
    // The fixture points XDG_DATA_HOME at dataHome, so this path sits in the same per-test folder
    // the recording writes into.
    QString databasePath() const { return dataHome.filePath(QStringLiteral("measurements.sqlite")); }

    // Gives every row the same station, operator, lot and software version, which later asserts
    // read back as "bench 7", "ann", "24-117" and "1.2.3", then sends the rows to an SQLite file
    // at path.
    void storeIn(const QString& path)
    {
        recording.setBench(
            {QStringLiteral("bench 7"), QStringLiteral("ann"), QStringLiteral("24-117"), QStringLiteral("1.2.3")});
        recording.useDatabase(store::DatabaseUrl{store::DatabaseUrl::Kind::Sqlite, path, {}});
    }
};

TEST_F(RecordingArchiveTest, EachReadingIsStoredWithItsBenchPartLimitsAndNumbers)
{
    // A reference of 1000 Ω at 1% gives limits 990 and 1010; a reading of 1005 is then (1005 −
    // 1000) / 1000 × 100 = 0.5% off and passes.
    storeIn(databasePath());
    recording::ReferenceValues reference;
    reference.primary.kind = recording::ReferenceKind::Resistance;
    reference.primary.nominal = 1000;
    reference.primary.tolerance = {recording::ToleranceRule::Kind::Percent, 1};
    recording.setReference(reference);

    part = {3, QStringLiteral("R1k")};
    // Nothing is logged before the start, so this recording is the only one in the database and
    // its first row takes position 1.
    recording.start();
    logReading(1005);
    logReading(kOverloadOhm);
    recording.finish();
    // If the store failed, the lines the recording said are printed so the cause shows in the test
    // output.
    EXPECT_FALSE(recording.databaseFailed()) << said.join(u'\n').toStdString();

    // A separate connection reads the file after finish, so it sees only what the recording
    // actually wrote.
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
    // The kind is stored as the short word "R" and the unit as "Ω", not as the enum value.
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
    // taken_at must be an ISO time with milliseconds and end in Z, that is, written in UTC.
    EXPECT_TRUE(QDateTime::fromString(rows.text(16), Qt::ISODateWithMs).isValid()) << rows.text(16).toStdString();
    EXPECT_TRUE(rows.text(16).endsWith(u'Z')) << "UTC";

    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.real(7), std::nullopt) << "an overload has no value";
    EXPECT_EQ(rows.text(14), QStringLiteral("reject-primary")) << "past the range is past the limits";
    EXPECT_FALSE(rows.step());

    // finish must stamp ended_at on the recording it closes.
    EXPECT_EQ(connection.integer("SELECT count(*) FROM recordings WHERE ended_at IS NOT NULL", "read"), 1);
}

// Held readings before a start belong to a recording of their own, closed by the start.
TEST_F(RecordingArchiveTest, RowsLoggedWhileStoppedFormARecordingOfTheirOwn)
{
    storeIn(databasePath());
    // While stopped, logReading takes each reading by hand, so 100 and 200 become rows of a
    // held-readings recording before any start.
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
    // Ordered by started_at, the held recording comes first with its two rows and the started one
    // second with 300 alone.
    EXPECT_EQ(counts, (QList<qint64>{2, 1}));
    // The start closed the held recording and finish closed the started one, so no recording may
    // be left without an end.
    EXPECT_EQ(connection.integer("SELECT count(*) FROM recordings WHERE ended_at IS NULL", "read"), 0);
}

TEST_F(RecordingArchiveTest, ADatabaseThatCannotBeHadIsSaidOnceAndTheRecordingGoesOn)
{
    // A plain file named "not-a-folder" stands where the database's folder should be, so its
    // parent directory can never be made.
    QFile blocker(dataHome.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    storeIn(dataHome.filePath(QStringLiteral("not-a-folder/measurements.sqlite")));
    recording.start();
    for (double ohm : {100.0, 200.0, 300.0})
        logReading(ohm);
    EXPECT_TRUE(recording.databaseFailed());
    const QString notKept = lexicons.D4.GetItem(localisation::DatabaseNotKept);
    // Every reading tries the database and fails, yet the failure must be said only once.
    EXPECT_EQ(said.filter(notKept).size(), 1) << said.join(u'\n').toStdString();
    // The message must carry the path so the user can see which database was not kept.
    EXPECT_TRUE(said.filter(notKept).first().contains(QStringLiteral("not-a-folder")));
    // The failed store must not stop loggedRows from moving on with each reading.
    EXPECT_EQ(recording.loggedRows(), 4) << "the rows go on";
}

// The database tells a recording as its journal does, bin tables included: the window's lot
// report reads the recording back from there.
TEST_F(RecordingArchiveTest, TheDatabaseTellsTheRecordingAsItsJournalDoes)
{
    storeIn(databasePath());
    recording::ReferenceValues reference;
    reference.primary = {recording::ReferenceKind::Resistance, 100.0, {recording::ToleranceRule::Kind::Percent, 5}};
    recording.setReference(reference);
    part = {4, QStringLiteral("R100")};
    bins::BinTable narrow;
    // Bin 1 takes ±1% and bin 2 ±5% of the 100 Ω nominal.
    narrow.bins = {{1, bins::RangeMode::Percent, -1, 1, std::nullopt, std::nullopt},
                   {2, bins::RangeMode::Percent, -5, 5, std::nullopt, std::nullopt}};
    bins::BinTable wide = narrow;
    // Widening bin 1 to −1..+3% moves 102 Ω (2% off) into bin 1, where the narrow table would have
    // put it in bin 2.
    wide.bins[0].high = 3;
    recording.setBinTable(narrow, part);
    recording.start();
    // Under the narrow table: 100.5 is bin 1, 103 bin 2, 120 out, and the overload has no value;
    // 102 follows under the wide table, five readings in all.
    for (double ohm : {100.5, 103.0, 120.0, kOverloadOhm})
        logReading(ohm);
    recording.setBinTable(wide, part);
    logReading(102);
    const QString journal = recording.journalPath();
    recording.stop();
    // lastStored is only set once stop has written the recording to the database; without it there
    // is no recording id to read back.
    ASSERT_TRUE(recording.lastStored()) << said.join(u'\n').toStdString();

    const report::Lot told = report::ReadJournal(journal);
    const report::Lot stored = report::ReadStoredRecording(databasePath(), recording.lastStored()->recordingId);
    ASSERT_EQ(told.parts().size(), 1u);
    ASSERT_EQ(stored.parts().size(), 1u);
    const report::PartLot& fromJournal = told.parts().front();
    const report::PartLot& fromDatabase = stored.parts().front();
    EXPECT_EQ(fromDatabase.number(), fromJournal.number());
    EXPECT_EQ(fromDatabase.name(), fromJournal.name());
    EXPECT_EQ(fromDatabase.nominal(), fromJournal.nominal());
    EXPECT_EQ(fromDatabase.limits(), fromJournal.limits());
    // Both readers must keep the last table in force, not the one that was in force when the
    // recording opened.
    EXPECT_EQ(fromDatabase.binTable(), wide) << "the table put in force last";
    EXPECT_EQ(fromJournal.binTable(), wide);
    EXPECT_EQ(fromDatabase.readings(), 5);
    EXPECT_EQ(fromDatabase.readings(), fromJournal.readings());
    EXPECT_EQ(fromDatabase.values(), fromJournal.values());
    EXPECT_EQ(fromDatabase.rejects(), fromJournal.rejects());
    EXPECT_EQ(fromDatabase.figures().bins, fromJournal.figures().bins);
    EXPECT_EQ(fromDatabase.figures().verdicts, fromJournal.figures().verdicts);
    EXPECT_EQ(fromDatabase.figures().overloads, 1);
    EXPECT_EQ(stored.origin().lot, QStringLiteral("24-117"));
    EXPECT_EQ(stored.origin().station, QStringLiteral("bench 7"));
    EXPECT_EQ(stored.origin().operatorName, QStringLiteral("ann"));
    EXPECT_EQ(stored.origin().softwareVersion, QStringLiteral("1.2.3"));
}

// A journal or database removed while a recording writes it, as when its folder is deleted:
// found at its next write, said once with the file and what to do, and made again under
// its name with the next reading, beginning with its gap. The other keeps every reading and
// marks the gap too.
struct Removal {
    const char* name;
    // Names the keeper that is removed; the parameter's other two fields describe what each keeper
    // holds afterwards.
    bool journal; // else the database
    // After the journal's line that tells what the record makes rows of.
    QStringList journalStory;
    // What the database must hold afterwards: the row positions it keeps and the event words it
    // marks.
    StoredRecords stored;
};

// Lets gtest print the parameter by its name in failure messages instead of as raw bytes.
void PrintTo(const Removal& removal, std::ostream* out)
{
    *out << removal.name;
}

class RemovedKeeper : public RecordingArchiveTest, public testing::WithParamInterface<Removal> {};

TEST_P(RemovedKeeper, IsMadeAgainWithTheNextReadingAndTheGapMarkedInBoth)
{
    const bool journalRemoved = GetParam().journal;
    // Both keepers are in use, so removing one leaves the other to record the gap.
    storeIn(databasePath());
    recording.start();
    logReading(100);
    logReading(200);
    const QString journal = recording.journalPath();
    if (journalRemoved) {
        // Deleting the journal's whole folder, not just the file, means the journal can only be
        // made again once its folder is recreated.
        ASSERT_TRUE(QDir(QFileInfo(journal).absolutePath()).removeRecursively());
    } else {
        // SQLite keeps its write-ahead log and shared-memory files beside the database; all three
        // go, so nothing of the old database is left to reopen.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(databasePath() + QLatin1String(suffix));
    }
    // Reading 300 finds the keeper gone and falls in its gap; 400 makes it again, and 500 shows
    // that writing goes on in the new file.
    for (double ohm : {300.0, 400.0, 500.0})
        logReading(ohm);
    recording.stop();

    // The path the messages must name is the removed file's own path.
    const QString removed = journalRemoved ? journal : databasePath();
    const QString notKept =
        lexicons.D4.GetItem(journalRemoved ? localisation::JournalNotKept : localisation::DatabaseNotKept);
    const QString keptAgain =
        lexicons.D4.GetItem(journalRemoved ? localisation::JournalKeptAgain : localisation::DatabaseKeptAgain);
    ASSERT_EQ(said.filter(notKept).size(), 1) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.filter(notKept).first().contains(removed)) << said.join(u'\n').toStdString();
    // The loss message must end by saying the file will be kept again once it can be written.
    EXPECT_TRUE(said.filter(notKept).first().endsWith(lexicons.D4.GetItem(localisation::KeptAgainWhenWritable)));
    // The message that it is kept again must appear exactly once, as the text followed directly by
    // the path.
    EXPECT_EQ(said.filter(keptAgain), QStringList{keptAgain + removed});
    // Even after the keeper is made again, the failure flag stays set, because that file lacks the
    // readings from its gap.
    EXPECT_TRUE(journalRemoved ? recording.journalFailed() : recording.databaseFailed())
        << "what the keeper holds of this recording is not whole";

    const QString capture = recording::CaptureModeEvent(recording::CaptureMode::EveryReading);
    // Even a journal made again must begin with the capture-mode line, followed by the rows and
    // events this parameter expects.
    EXPECT_EQ(JournalStory(journal), QStringList{capture} + GetParam().journalStory)
        << "a journal made again tells first what its record makes rows of, as every journal does";
    const StoredRecords stored = DatabaseRecords(databasePath());
    EXPECT_EQ(stored.positions, GetParam().stored.positions);
    EXPECT_EQ(stored.events, GetParam().stored.events);
}

// The reading that finds the keeper gone (the third) is in its gap; the next makes it again.
INSTANTIATE_TEST_SUITE_P(Keepers, RemovedKeeper,
                         testing::Values(Removal{"JournalFolder",
                                                 true,
                                                 {"journal failed", "journal back", "4", "5"},
                                                 {{"1", "2", "3", "4", "5"}, {"journal failed", "journal back"}}},
                                         Removal{"DatabaseFile",
                                                 false,
                                                 {"1", "2", "3", "database failed", "database back", "4", "5"},
                                                 {{"4", "5"}, {"database failed", "database back"}}}),
                         [](const testing::TestParamInfo<Removal>& test) { return std::string(test.param.name); });

} // namespace
