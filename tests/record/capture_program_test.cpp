// rlc-record taking one row per part from a fixture the simulated meter reads through: each
// sequence of placings, swaps and empty readings gives exactly the rows and the marks an
// operator expects, and a fed lot gives one row per part.
#include "record_program.h"

#include "qt_printers.h"
#include "record/record_error.h"
#include "store/sqlite_connection.h"
#include "recording/journal_event.h"
#include "recording/row_columns.h"
#include "recording/row_numbers.h"
#include "sim/fixture_feeder.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace {

using sim::EmptyStretch;
using sim::FixtureStep;
using sim::kOverload;
using sim::Placement;

// Where the numeric columns begin in the recorder's CSV: after the table's ten, Timestamp
// and Verdict.
constexpr int kCsvNumbers = 12;
// The journal's Event column.
constexpr int kEvent = 12;
// The meter sends single-precision numbers of what it worked out from the leads.
constexpr double kFrameRelativeError = 1e-6;
// Reports after the feed is done, so that the recorder has taken its last reading.
constexpr int kReportsAfterFeed = 4;

std::vector<double> times(int count, double value)
{
    return std::vector<double>(std::size_t(count), value);
}

// A part of this value that settles at once and lies for a while.
Placement steady(double value)
{
    return Placement{times(6, value)};
}

struct FixtureCase {
    const char* name;
    sim::Fixture fixture;
    std::vector<FixtureStep> steps;
    QList<double> rows;                 // the primary value of each row, in order
    std::map<QString, int> events = {}; // marks in the journal, by word
    QStringList recorderOptions = {};   // besides --capture parts
};

sim::Fixture resistorFixture()
{
    return sim::Fixture{};
}

// Between capacitors an open fixture reads its leads' 2 pF.
sim::Fixture capacitorFixture()
{
    sim::Fixture fixture;
    fixture.part = sim::defaultComponent(sim::ComponentKind::Capacitor);
    fixture.strayFarad = 2e-12;
    return fixture;
}

QString word(recording::JournalEvent event)
{
    return recording::JournalEventWord(event);
}

const FixtureCase kFixtureCases[] = {
    {"ALongStayIsOneRow", resistorFixture(), {EmptyStretch{3}, Placement{times(40, 1000)}, EmptyStretch{3}}, {1000}},
    {"ABounceAReadingOffAndAnOverloadOnPlacing",
     resistorFixture(),
     {EmptyStretch{3}, Placement{{1030}}, EmptyStretch{1}, Placement{{1050, kOverload, 1000, 1000, 1000, 1000}},
      EmptyStretch{3}},
     {1000},
     {{word(recording::JournalEvent::Bounce), 2}}},
    {"APartThatNeverSettlesIsNoRowButAMark",
     resistorFixture(),
     {EmptyStretch{3}, Placement{{1000, 1100, 1000, 1100, 1000}}, EmptyStretch{3}, steady(2200), EmptyStretch{3}},
     {2200},
     {{word(recording::JournalEvent::NotSettled), 1}}},
    {"AQuickSwapWithNoEmptyReading",
     resistorFixture(),
     {EmptyStretch{3}, steady(1000), steady(4700), EmptyStretch{3}},
     {1000, 4700},
     {{word(recording::JournalEvent::ChangedWithoutEmpty), 1}}},
    {"OverloadsBetweenResistors",
     resistorFixture(),
     {EmptyStretch{3}, steady(1000), EmptyStretch{2}, steady(1000), EmptyStretch{2}, steady(1500), EmptyStretch{3}},
     {1000, 1000, 1500}},
    {"ACapacitorLotWhoseEmptyFixtureReads2pF",
     capacitorFixture(),
     {EmptyStretch{3}, steady(100e-9), EmptyStretch{3}, steady(47e-9), EmptyStretch{3}},
     {100e-9, 47e-9}},
};

void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaptureProgramTest : public RecordProgramTest, public testing::WithParamInterface<FixtureCase> {};

TEST_P(CaptureProgramTest, GivesTheRowsAndMarksOfTheFixture)
{
    const FixtureCase& c = GetParam();
    auto* feeder = new sim::FixtureFeeder(*simulator, c.fixture, sim::LotSettings{});
    feeder->feed(c.steps);
    bool fed = false;
    QObject::connect(feeder, &sim::FixtureFeeder::fed, [&fed] { fed = true; });

    const QString csv = path(QStringLiteral("parts.csv"));
    start(QStringList{QStringLiteral("--capture"), QStringLiteral("parts"), QStringLiteral("--csv"), csv}
          + c.recorderOptions);
    ASSERT_TRUE(waitFor([&] { return fed; })) << said().toStdString();
    const int framesAtFeedEnd = framesSent;
    ASSERT_TRUE(waitFor([&] { return framesSent >= framesAtFeedEnd + kReportsAfterFeed; }));
    terminate();
    ASSERT_EQ(exitCode(), 0) << said().toStdString();

    QList<double> rows;
    const QList<QStringList> records = csvRecords(csv);
    const qsizetype loggedHow = records.value(0).indexOf(QStringLiteral("logged_how"));
    const qsizetype settled = records.value(0).indexOf(QStringLiteral("settled_readings"));
    ASSERT_GT(loggedHow, 0);
    for (const QStringList& record : records.mid(1)) {
        rows << record.value(kCsvNumbers).toDouble();
        EXPECT_EQ(record.value(loggedHow), QStringLiteral("live"));
        EXPECT_GE(record.value(settled).toInt(), 3) << "a part settles on three readings by default";
    }
    ASSERT_EQ(rows.size(), c.rows.size()) << testing::PrintToString(rows);
    for (qsizetype row = 0; row < rows.size(); ++row)
        EXPECT_NEAR(rows[row], c.rows[row], c.rows[row] * kFrameRelativeError) << "row " << row + 1;

    std::map<QString, int> events;
    const QStringList journals = journalFiles();
    ASSERT_EQ(journals.size(), 1);
    for (const QStringList& record : csvRecords(journals.first()).mid(1)) {
        const QString event = record.value(kEvent);
        if (!event.isEmpty() && !event.startsWith(QStringLiteral("capture: ")))
            ++events[event];
    }
    EXPECT_EQ(events, c.events);
    const int notSettled = c.events.contains(word(recording::JournalEvent::NotSettled))
        ? c.events.at(word(recording::JournalEvent::NotSettled))
        : 0;
    EXPECT_TRUE(said().contains(QStringLiteral("%1 not settled recorded").arg(notSettled))) << said().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sequences, CaptureProgramTest, testing::ValuesIn(kFixtureCases),
                         [](const testing::TestParamInfo<FixtureCase>& test) { return std::string(test.param.name); });

// A lot fed part by part, settling and outliers included, is one row per part: as many rows
// as the feeder fed in the CSV, in the database and in the report's count.
TEST_F(RecordProgramTest, AFedLotIsOneRowPerPart)
{
    constexpr int kParts = 200;
    constexpr int kFastReportMs = 20;
    simulator->setIntervalOverrideMs(kFastReportMs);
    sim::LotSettings lot;
    lot.seed = 7;
    lot.stayReadings = 6;
    lot.emptyReadings = 2;
    auto* feeder = new sim::FixtureFeeder(*simulator, sim::Fixture{}, lot);
    feeder->feedLot(kParts);
    bool fed = false;
    QObject::connect(feeder, &sim::FixtureFeeder::fed, [&fed] { fed = true; });

    const QString csv = path(QStringLiteral("lot.csv"));
    start({QStringLiteral("--capture"), QStringLiteral("parts"), QStringLiteral("--csv"), csv});
    constexpr int kFeedWaitMs = 10 * kWaitMs; // 1600 reports of 20 ms, under the sanitizers
    ASSERT_TRUE(waitFor([&] { return fed; }, kFeedWaitMs)) << said().toStdString();
    const int framesAtFeedEnd = framesSent;
    ASSERT_TRUE(waitFor([&] { return framesSent >= framesAtFeedEnd + kReportsAfterFeed; }));
    terminate();
    ASSERT_EQ(exitCode(), 0) << said().toStdString();
    EXPECT_EQ(feeder->partsFed(), kParts);
    EXPECT_EQ(rowsIn(csv), kParts);
    EXPECT_TRUE(said().contains(QStringLiteral("%1 parts, ").arg(kParts))) << said().toStdString();

    store::SqliteConnection database(path(QStringLiteral("data/RLC_Data/measurements.sqlite")));
    EXPECT_EQ(database.integer("SELECT count(*) FROM readings", "count the readings"), kParts);
    const QString figures = path(QStringLiteral("lot.json"));
    ASSERT_EQ(journalFiles().size(), 1);
    ASSERT_EQ(runReport({journalFiles().first(), QStringLiteral("--json"), figures}), record::Done)
        << said().toStdString();
    QFile file(figures);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    EXPECT_EQ(QJsonDocument::fromJson(json).object().value("n").toInteger(), kParts) << json.toStdString();
}

} // namespace
