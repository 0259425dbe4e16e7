// The recording without a window or a program around it: which readings become rows,
// which moments it marks, when it watches for silence, where rows go, and what a journal
// that cannot be written costs.
#include "bins/bin_table_csv.h"
#include "csv_reader.h"
#include "file_size_limit.h"
#include "qt_printers.h"
#include "recording/journal_event.h"
#include "recording/measurement_log_model.h"
#include "recording_fixture.h"
#include "session/recording_sink.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace {

using recording::JournalEvent;

class RecordingTest : public RecordingFixture {
protected:
    RecordingTest() { recording.keepGrid(); }

    recording::MeasurementLogModel& grid() { return *recording.grid(); }

    // The marks so far, as the journal words them.
    QStringList marks() const
    {
        QStringList words;
        for (const QList<QVariant>& mark : marked)
            words << recording::JournalEventWord(mark.at(0).value<JournalEvent>());
        return words;
    }

    QSignalSpy marked{&recording, &session::Recording::eventMarked};
};

// One loss may be told by the port closing and by the dongle's word, and a link may be
// reported up twice; each change is one mark, and only a running recording is marked.
TEST_F(RecordingTest, EachChangeOfTheLinkIsMarkedOnceAndOnlyWhileRecording)
{
    struct Case {
        const char* steps; // U link up, D link down, S start, T stop
        QStringList marks;
    };
    const std::vector<Case> cases{
        {"USDDUU", {QStringLiteral("link lost"), QStringLiteral("link back")}},
        {"UDUS", QStringList()},
        {"USDTU", {QStringLiteral("link lost")}},
        {"SUDU", {QStringLiteral("link lost"), QStringLiteral("link back")}},
        {"USDTSU", {QStringLiteral("link lost")}}, // a new recording, not the link back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        session::Recording fresh(link, session, lexicons, [](const QString&) {});
        QSignalSpy spy(&fresh, &session::Recording::eventMarked);
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'U': fresh.linkUp(); break;
            case 'D': fresh.linkDown(); break;
            case 'S': fresh.start(); break;
            case 'T': fresh.stop(); break;
            }
        }
        QStringList words;
        for (const QList<QVariant>& mark : spy)
            words << recording::JournalEventWord(mark.at(0).value<JournalEvent>());
        EXPECT_EQ(words, c.marks);
    }
}

TEST_F(RecordingTest, SilenceIsWatchedOnlyWhileLinkedAndRecording)
{
    const QString silent = lexicons.D4.GetItem(localisation::MeterSilent).section(u'%', 0, 0);
    const QString again = lexicons.D4.GetItem(localisation::MeterReportsAgain);
    constexpr int kLongMs = 600000;

    recording.start();
    alarm->advance(kLongMs);
    recording.stop();
    recording.linkUp();
    alarm->advance(kLongMs);
    EXPECT_EQ(saidCount(silent), 0) << "not linked, then not recording";

    recording.start();
    alarm->advance(kLongMs);
    alarm->advance(kLongMs);
    EXPECT_EQ(saidCount(silent), 1) << "said once while it lasts";
    emit link.frameArrived(); // what the link tells of every frame
    EXPECT_EQ(saidCount(again), 1);
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("no readings"), QStringLiteral("readings again")}));

    recording.stop();
    alarm->advance(kLongMs);
    EXPECT_EQ(saidCount(silent), 1);
}

// Rows follow the start position in single-part mode and take the part's row in multi-part
// mode; every one of them is in the journal at once.
TEST_F(RecordingTest, RowsGoWhereTheModeSaysAndIntoTheJournal)
{
    recording.setStartPosition(5);
    recording.start();
    for (double ohm : {100.0, 200.0, 300.0})
        logReading(ohm);
    EXPECT_EQ(recording.startPosition(), 8);
    EXPECT_EQ(recording.loggedRows(), 8);
    EXPECT_EQ(grid().gridRowNumbers(7)->values.primary->value, 300.0);

    recording.setMode(recording::LogMode::MultiPart);
    part = {2, {}};
    QSignalSpy recorded(&recording, &session::Recording::rowRecorded);
    logReading(400);
    ASSERT_EQ(recorded.count(), 1);
    EXPECT_EQ(recorded.first().at(0).toInt(), 2);
    EXPECT_EQ(grid().gridRowNumbers(2)->values.primary->value, 400.0);
    EXPECT_EQ(recording.startPosition(), 8) << "the parts' rows leave the start position alone";

    QFile journal(recording.journalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QList<QStringList> lines = parseCsv(QString::fromUtf8(journal.readAll().mid(3)));
    ASSERT_EQ(lines.size(), 1 + 1 + 4) << "the titles, what the record makes rows of, and every row";
    EXPECT_EQ(lines[1][lines[0].indexOf(QStringLiteral("Event"))], QStringLiteral("capture: readings"));
}

// Held readings and readings taken by hand are logged while recording is stopped; they are
// kept in a journal of their own until recording starts.
TEST_F(RecordingTest, ARowLoggedWhileStoppedOpensAJournalAndAStartOpensAnother)
{
    ASSERT_TRUE(recording.journalPath().isEmpty());
    logReading(100);
    const QString heldJournal = recording.journalPath();
    ASSERT_FALSE(heldJournal.isEmpty());

    recording.start();
    EXPECT_NE(recording.journalPath(), heldJournal);
    EXPECT_EQ(saidCount(lexicons.D4.GetItem(localisation::JournalOpened)), 2);
}

TEST_F(RecordingTest, JudgementFollowsTheReferenceInForceForEachReading)
{
    recording::ReferenceValues reference;
    reference.primary.kind = recording::ReferenceKind::Resistance;
    reference.primary.tolerance = {recording::ToleranceRule::Kind::Percent, 1};

    QSignalSpy judged(&recording, &session::Recording::readingJudged);
    reference.primary.nominal = 1000;
    recording.setReference(reference);
    session.DispatchFrame(resistorFrame(1005));
    EXPECT_EQ(recording.lastJudgement().verdict, recording::VerdictPass);

    reference.primary.nominal = 2000;
    recording.setReference(reference);
    session.DispatchFrame(resistorFrame(1005));
    EXPECT_EQ(recording.lastJudgement().verdict, recording::VerdictPrimaryOut);
    EXPECT_DOUBLE_EQ(recording.lastJudgement().deviations.primary, (1005.0 - 2000.0) / 2000.0 * 100);
    EXPECT_EQ(judged.count(), 2) << "every reading is judged as it comes, recorded or not";
    EXPECT_TRUE(recording.journalPath().isEmpty()) << "and none of them became a row";
}

// Each reading is sorted by the bin table in force when it comes, against the reference in
// force; the journal tells the table whole when the record opens and again when it is taken
// away, and gives every row its bin, its part and the limits it was judged against.
TEST_F(RecordingTest, ReadingsAreSortedByTheTableInForceAndTheJournalTellsIt)
{
    recording::ReferenceValues reference;
    reference.primary = {recording::ReferenceKind::Resistance, 100.0, {recording::ToleranceRule::Kind::Percent, 5}};
    recording.setReference(reference);
    bins::BinTable table;
    table.bins = {{1, bins::RangeMode::Percent, -1, 1, std::nullopt, 20.0},
                  {2, bins::RangeMode::Deviation, -5, 5, std::nullopt, 0.05}};
    table.aux = true;
    part = {4, QStringLiteral("R100")};
    recording.setBinTable(table, part);
    recording.start();

    struct Case {
        double ohm; // with a reactance of 10 Ω: a Q of about 0.1
        std::optional<bins::Bin> bin;
    };
    const Case cases[] = {
        {100.5, bins::NumberedBin(1)},
        {103, bins::Bin::Aux}, // bin 2's primary range, its Q limit of 0.05 passed
        {120, bins::Bin::Out},
        {100.5, std::nullopt}, // the table was taken away
    };
    for (const Case& c : cases) {
        if (!c.bin)
            recording.setBinTable(std::nullopt, part);
        QSignalSpy recorded(&recording, &session::Recording::rowRecorded);
        logReading(c.ohm);
        ASSERT_EQ(recorded.count(), 1);
        EXPECT_EQ(grid().gridRowNumbers(recorded.first().at(0).toInt())->bin, c.bin) << c.ohm;
    }

    QFile journal(recording.journalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QList<QStringList> lines = parseCsv(QString::fromUtf8(journal.readAll().mid(3)));
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 3 + 1 + 1)
        << "titles, what the record makes rows of, table, three rows, the table gone, a row";
    const QStringList& titles = lines.first();
    const qsizetype event = titles.indexOf(QStringLiteral("Event"));
    const qsizetype bin = titles.indexOf(QStringLiteral("bin"));
    const qsizetype partNumber = titles.indexOf(QStringLiteral("part_number"));
    ASSERT_EQ(partNumber, bin + 1) << "the part's columns follow the bin";
    EXPECT_EQ(lines[2][event], QStringLiteral("bin table\n") + QString::fromUtf8(bins::BinTableBytes(table)));
    EXPECT_EQ(lines[6][event], QStringLiteral("bin table\n"));
    for (const int line : {2, 6})
        EXPECT_EQ(lines[line].mid(partNumber, 2), (QStringList{"4", "R100"})) << line;
    const QStringList rowBins{lines[3][bin], lines[4][bin], lines[5][bin], lines[7][bin]};
    EXPECT_EQ(rowBins, (QStringList{"1", "AUX", "OUT", ""}));
    for (const int line : {3, 4, 5, 7})
        EXPECT_EQ(lines[line].mid(partNumber, 5), (QStringList{"4", "R100", "100", "95", "105"})) << line;
}

// Without a bin table nothing of bins shows: no bin in the rows, no table in the journal.
TEST_F(RecordingTest, WithoutABinTableRowsHaveNoBinAndTheJournalNoTable)
{
    recording.start();
    logReading(100);
    EXPECT_FALSE(grid().gridRowNumbers(1)->bin.has_value());
    QFile journal(recording.journalPath());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_FALSE(journal.readAll().contains("bin table"));
}

// A journal that can no longer grow is said once and marked once; the rows go on.
TEST_F(RecordingTest, AJournalThatCannotBeWrittenIsSaidOnceMarkedOnceAndRowsGoOn)
{
    recording.start();
    logReading(100);
    {
        const FileSizeLimit full(QFileInfo(recording.journalPath()).size());
        ASSERT_TRUE(full.isSet());
        for (double ohm : {200.0, 300.0, 400.0})
            logReading(ohm);
    }
    EXPECT_TRUE(recording.journalFailed());
    EXPECT_EQ(saidCount(lexicons.D4.GetItem(localisation::JournalNotKept)), 1);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("journal failed")});
    EXPECT_EQ(recording.loggedRows(), 5) << "every reading still has its row";
    EXPECT_EQ(grid().gridRowNumbers(4)->values.primary->value, 400.0);

    recording.stop();
    recording.start();
    EXPECT_FALSE(recording.journalFailed()) << "the next recording tries a journal of its own";
}

// A reading becomes a row when exactly one of "recording runs" and "the meter holds" is
// true; a withheld reading, or one that comes unlinked where only linked readings count,
// makes none and is announced instead.
TEST_F(RecordingTest, AReadingBecomesARowWhenRecordingAndTheHoldDisagree)
{
    struct Case {
        const char* name;
        bool running, held;
        bool onlyWhileLinked, linked, withheld;
        bool row;
    };
    const Case cases[] = {
        {"live while recording", true, false, false, false, false, true},
        {"held while recording", true, true, false, false, false, false},
        {"live while stopped", false, false, false, false, false, false},
        {"held while stopped", false, true, false, false, false, true},
        {"unlinked, only linked ones count", true, false, true, false, false, false},
        {"linked, only linked ones count", true, false, true, true, false, true},
        {"withheld", true, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session::Recording fresh(link, session, lexicons, [](const QString&) {});
        if (c.onlyWhileLinked)
            fresh.takeReadingsOnlyWhileLinked();
        if (c.linked)
            fresh.linkUp();
        fresh.setReadingsWithheld(c.withheld);
        if (c.running)
            fresh.start();
        QSignalSpy recorded(&fresh, &session::Recording::rowRecorded);
        QSignalSpy withheld(&fresh, &session::Recording::readingWithheld);
        session.DispatchFrame(resistorFrame(100, {.held = c.held}));
        EXPECT_EQ(recorded.count(), c.row ? 1 : 0);
        EXPECT_EQ(withheld.count(), (c.onlyWhileLinked && !c.linked) || c.withheld ? 1 : 0);
        fresh.finish();
    }
}

// What every sink hears, in the order it happened: the sinks added after the journal and the
// database hear the same story, each part once.
TEST_F(RecordingTest, EverySinkHearsEachRecordRowMarkAndTableOnceInOrder)
{
    struct Story : session::RecordingSink {
        QStringList told;
        void recordOpened(const QDateTime&, recording::CaptureMode) override { told << "opened"; }
        void recordClosed(const QDateTime&) override { told << "closed"; }
        void rowRecorded(const recording::LogRow& row) override
        {
            told << QStringLiteral("row %1 at %2")
                        .arg(row.numbers->values.primary->value)
                        .arg(recording::RowPosition(row));
        }
        void eventMarked(JournalEvent event, const QDateTime&) override { told << recording::JournalEventWord(event); }
        void binTableInForce(const QDateTime&, const recording::PartInForce& forPart,
                             const std::optional<bins::BinTable>& table) override
        {
            told << QStringLiteral("%1 table of %2").arg(table ? "a" : "no").arg(forPart.name);
        }
    };
    Story first, second;
    recording.addSink(first);
    recording.addSink(second);
    bins::BinTable table;
    table.bins = {{1, bins::RangeMode::Percent, -1, 1, std::nullopt, std::nullopt}};
    recording.setBinTable(table, {1, QStringLiteral("R100")});

    recording.linkUp();
    recording.start();
    logReading(100);
    recording.linkDown();
    recording.linkUp();
    recording.setBinTable(std::nullopt, {1, QStringLiteral("R100")});
    logReading(101);
    recording.stop();
    logReading(102); // by hand, a record of its own
    recording.finish();

    const QStringList story{"opened",    "a table of R100",  "row 100 at 1", "link lost",
                            "link back", "no table of R100", "row 101 at 2", "closed",
                            "opened",    "row 102 at 3",     "closed"};
    EXPECT_EQ(first.told, story);
    EXPECT_EQ(second.told, story);
}

// One row per part: a running recording makes a row of each part once it has settled, with
// how it settled, and tells what the parts did; a stop drops a part that was settling.
TEST_F(RecordingTest, OneRowPerPartWhileRecording)
{
    constexpr double kOverloadOhm = 3e7;
    recording.setCaptureMode(recording::CaptureMode::OnePerPart);
    QSignalSpy captured(&recording, &session::Recording::partCaptured);
    QSignalSpy notSettled(&recording, &session::Recording::partNotSettled);
    QSignalSpy states(&recording, &session::Recording::fixtureStateChanged);
    recording.start();
    for (double ohm : {kOverloadOhm, 100.0, 100.1, 99.9, 100.0, 100.0, kOverloadOhm, 150.0, 180.0, kOverloadOhm, 220.0})
        logReading(ohm);
    recording.stop();

    ASSERT_EQ(captured.count(), 1);
    const auto row = captured.first().at(0).value<recording::LogRow>();
    EXPECT_EQ(row.numbers->values.primary->value, 100.0) << "the median of 100, 100.1, 99.9";
    ASSERT_TRUE(row.settled);
    EXPECT_EQ(row.settled->readings, 3);
    EXPECT_NEAR(row.settled->spreadPct, 0.2, 1e-4);
    EXPECT_EQ(row.how, recording::LoggedHow::Live);
    EXPECT_EQ(recording.loggedRows(), 2) << "one row";
    EXPECT_EQ(notSettled.count(), 1) << "150 and 180, taken away";
    EXPECT_EQ(marks(), (QStringList{"not settled", "settling dropped"})) << "220 was settling at the stop";
    EXPECT_GE(states.count(), 5);
    EXPECT_EQ(recording.fixtureState(), session::FixtureState::Empty);
}

// With recording stopped the meter's hold makes rows: in every-reading mode every held
// reading, the first of each hold as held and the rest as the same hold again; taking one
// row per part, only the first of each hold.
TEST_F(RecordingTest, HeldReadingsTellTheirHold)
{
    struct Case {
        recording::CaptureMode mode;
        QList<recording::LoggedHow> rows;
    };
    using How = recording::LoggedHow;
    const Case cases[] = {
        {recording::CaptureMode::EveryReading, {How::Held, How::HeldAgain, How::HeldAgain, How::Held, How::HeldAgain}},
        {recording::CaptureMode::OnePerPart, {How::Held, How::Held}},
    };
    for (const Case& c : cases) {
        session::Recording fresh(link, session, lexicons, [](const QString&) {});
        fresh.setCaptureMode(c.mode);
        QList<recording::LoggedHow> rows;
        QObject::connect(&fresh, &session::Recording::rowRecorded,
                         [&rows](int, const recording::LogRow& row) { rows << row.how; });
        for (bool held : {true, true, true, false, true, true, false})
            session.DispatchFrame(resistorFrame(100, {.held = held}));
        EXPECT_EQ(rows, c.rows) << recording::CaptureModeWord(c.mode).toStdString();
        fresh.finish();
    }
}

} // namespace
