// The fixture feeder: what the meter reads through an empty fixture and a poor contact,
// scripted sequences played reading by reading, lots drawn by their settings and seed,
// parts placed and removed by hand, and the feeder on the simulator's report timer.
#include "shown_primary.h"
#include "simulator_line.h"

#include "sim/fixture_feeder.h"

#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using meter::PrimaryParameter;
using sim::ComponentKind;
using sim::EmptyFixture;
using sim::EmptyStretch;
using sim::kOverload;
using sim::Placement;

// Far below a count of the display, far above what a frame's floats change.
constexpr double kExactShare = 1e-6;

// Starts from the kind's default component and changes only its value and what the empty fixture
// reads as, so every other field, such as the stray capacitance, keeps the default. Without the
// third argument the empty fixture is open.
sim::Fixture fixtureOf(ComponentKind kind, double nominal, EmptyFixture empty = EmptyFixture::Open)
{
    sim::Fixture fixture;
    fixture.part = sim::defaultComponent(kind);
    fixture.part.value = nominal;
    fixture.empty = empty;
    return fixture;
}

// Shared fixtures for the tests below, with nominals of 4700 Ω, 100 nF and 1 mH. Cases that need
// another empty fixture or stray capacitance build their own or copy one of these.
const sim::Fixture kResistors = fixtureOf(ComponentKind::Resistor, 4700);
const sim::Fixture kCapacitors = fixtureOf(ComponentKind::Capacitor, 100e-9);
const sim::Fixture kInductors = fixtureOf(ComponentKind::Inductor, 1e-3);

// The readings of a part that stays at one value, for example times(6, 4700) is six readings of
// 4700.
std::vector<double> times(int count, double value)
{
    return std::vector<double>(std::size_t(count), value);
}

// A meter fed by a feeder alone: one step of the fixture and one frame a reading.
struct FedMeter {
    // The feeder is built on the meter member. That member is declared before it, so it is
    // constructed first; swapping the two declarations would hand the feeder a meter not yet
    // constructed.
    explicit FedMeter(const sim::Fixture& fixture, const sim::LotSettings& lot = {}) : feeder(meter, fixture, lot) {}

    // The step comes before the frame, so each frame shows what the fixture has just moved to: one
    // step of the fixture for each reading.
    ShownPrimary read()
    {
        feeder.advance();
        return shownPrimary(meter.nextFrame());
    }

    // What the fixture held for each of the next readings.
    std::vector<sim::FixtureReading> held(int readings)
    {
        // Looks only at the feeder's own account after each step. No frame is made or decoded, so
        // this checks the script or the drawn lot, not the display.
        std::vector<sim::FixtureReading> seen;
        for (int i = 0; i < readings; ++i) {
            feeder.advance();
            seen.push_back(feeder.current());
        }
        return seen;
    }

    sim::MeterModel meter;
    sim::FixtureFeeder feeder;
};

// kOverload works as a marker, so only the overload flag is checked for it. Other values are
// checked against a relative bound: 4700 with the default share allows ±0.0047, and 0.005 with
// kShortSeenInParallel allows ±0.0005.
void expectShows(const ShownPrimary& shown, double value, double withinShare = kExactShare)
{
    if (value == kOverload) {
        EXPECT_TRUE(shown.value.overload) << shown.value.value;
    } else {
        EXPECT_FALSE(shown.value.overload);
        EXPECT_NEAR(shown.value.value, value, value * withinShare);
    }
}

// A short seen in the parallel circuit a resistor's nominal has the meter choose: its
// resistance and the leads' reactance together, a few percent above the resistance.
constexpr double kShortSeenInParallel = 0.1;

TEST(FixtureFeeder, EmptyFixturesAndPoorContactsReadAsTheMeterShowsThem)
{
    // A partValue of kOverload is a part with a poor contact. No partValue at all feeds a
    // one-reading empty stretch instead of a placement.
    struct Case {
        const char* name;
        sim::Fixture fixture;
        std::optional<double> partValue; // none: the fixture is empty
        PrimaryParameter shown;
        double value; // kOverload: an overload
        double withinShare = kExactShare;
    };
    // A copy of the capacitor fixture with its stray raised from the default to 3.3 pF. Its empty
    // reading must follow the stray, 3.3 pF against the 2 pF of the plain case.
    sim::Fixture moreStray = kCapacitors;
    moreStray.strayFarad = 3.3e-12;
    const std::vector<Case> cases = {
        {"open resistor fixture", kResistors, std::nullopt, PrimaryParameter::Resistance, kOverload},
        {"shorted resistor fixture", fixtureOf(ComponentKind::Resistor, 4700, EmptyFixture::Shorted), std::nullopt,
         PrimaryParameter::Resistance, 0.005, kShortSeenInParallel},
        {"open inductor fixture", kInductors, std::nullopt, PrimaryParameter::Inductance, kOverload},
        {"shorted inductor fixture", fixtureOf(ComponentKind::Inductor, 1e-3, EmptyFixture::Shorted), std::nullopt,
         PrimaryParameter::Inductance, sim::kLeadHenry},
        {"open capacitor fixture", kCapacitors, std::nullopt, PrimaryParameter::Capacitance, 2e-12},
        {"open capacitor fixture with more stray", moreStray, std::nullopt, PrimaryParameter::Capacitance, 3.3e-12},
        {"shorted capacitor fixture", fixtureOf(ComponentKind::Capacitor, 100e-9, EmptyFixture::Shorted), std::nullopt,
         PrimaryParameter::Capacitance, kOverload},
        {"resistor", kResistors, 4712.5, PrimaryParameter::Resistance, 4712.5},
        {"capacitor", kCapacitors, 101e-9, PrimaryParameter::Capacitance, 101e-9},
        {"inductor", kInductors, 0.99e-3, PrimaryParameter::Inductance, 0.99e-3},
        {"resistor with a poor contact", kResistors, kOverload, PrimaryParameter::Resistance, kOverload},
        {"capacitor with a poor contact", kCapacitors, kOverload, PrimaryParameter::Capacitance, kOverload},
        {"large capacitor with a poor contact, at 1 kHz", fixtureOf(ComponentKind::Capacitor, 47e-6), kOverload,
         PrimaryParameter::Capacitance, kOverload},
        {"inductor with a poor contact", kInductors, kOverload, PrimaryParameter::Inductance, kOverload},
    };
    // Each case gets a fresh meter and feeder, feeds a one-reading step, and takes that one
    // reading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FedMeter fed(c.fixture);
        if (c.partValue)
            fed.feeder.feed({Placement{{*c.partValue}}});
        else
            fed.feeder.feed({EmptyStretch{1}});
        const ShownPrimary shown = fed.read();
        EXPECT_EQ(shown.kind, c.shown);
        expectShows(shown, c.value, c.withinShare);
    }
}

TEST(FixtureFeeder, ImpedanceReadsAnOpenFixtureAndAPoorContactAsAnOverloadAndAShortNearZero)
{
    const sim::MeterCommand showImpedance{{0x01, 0x24, 0x84, 0x21, 0x0A}};
    for (const EmptyFixture empty : {EmptyFixture::Open, EmptyFixture::Shorted}) {
        SCOPED_TRACE(empty == EmptyFixture::Open ? "open" : "shorted");
        FedMeter fed(fixtureOf(ComponentKind::Capacitor, 100e-9, empty));
        fed.meter.applyCommand(showImpedance);
        // The first reading is the poor contact and the second the empty fixture. The impedance
        // view was chosen before either, so both frames already show impedance.
        fed.feeder.feed({Placement{{kOverload}}, EmptyStretch{1}});
        const ShownPrimary poorContact = fed.read();
        EXPECT_EQ(poorContact.kind, PrimaryParameter::Impedance);
        expectShows(poorContact, kOverload);
        expectShows(fed.read(), empty == EmptyFixture::Open ? kOverload : 0.005, kShortSeenInParallel);
    }
}

TEST(FixtureFeeder, ScriptsPlayReadingByReadingAndCountEveryPartTakenAway)
{
    struct Case {
        const char* name;
        sim::Fixture fixture;
        std::vector<sim::FixtureStep> steps;
        // Each character is one reading. For example ".1.222222." is one empty reading, part 1 for
        // one reading, one empty reading, part 2 for six readings, then empty again.
        const char* parts; // a character a reading: '.' empty, otherwise the part's number
    };
    const std::vector<Case> cases = {
        {"a long stay", kResistors, {EmptyStretch{2}, Placement{times(12, 4700)}, EmptyStretch{1}}, "..111111111111."},
        {"a bounce on placing, a reading off and an overload",
         kResistors,
         {EmptyStretch{1}, Placement{{4700}}, EmptyStretch{1}, Placement{{kOverload, 4850, 4700, 4701, 4700, 4700}},
          EmptyStretch{1}},
         ".1.222222."},
        {"a part that never settles",
         kResistors,
         {EmptyStretch{1}, Placement{{4700, 4790, 4650, 4760, 4610}}, EmptyStretch{1}},
         ".11111."},
        {"a quick swap with no empty reading",
         kResistors,
         {EmptyStretch{1}, Placement{times(6, 4700)}, Placement{times(6, 5600)}, EmptyStretch{1}},
         ".111111222222."},
        {"a capacitor lot whose empty fixture reads 2 pF",
         kCapacitors,
         {EmptyStretch{2}, Placement{times(6, 100e-9)}, EmptyStretch{2}, Placement{times(6, 101e-9)}},
         "..111111..222222"},
        {"overloads between resistors",
         kResistors,
         {Placement{times(6, 4700)}, EmptyStretch{2}, Placement{times(6, 4690)}, EmptyStretch{2},
          Placement{times(6, 4720)}},
         "111111..222222..333333"},
        {"an inductor fixture shorted between parts",
         fixtureOf(ComponentKind::Inductor, 1e-3, EmptyFixture::Shorted),
         {EmptyStretch{1}, Placement{{kOverload, 1.05e-3, 1e-3, 1e-3, 1e-3, 1e-3}}, EmptyStretch{1}},
         ".111111."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FedMeter fed(c.fixture);
        QSignalSpy placed(&fed.feeder, &sim::FixtureFeeder::partPlaced);
        QSignalSpy removed(&fed.feeder, &sim::FixtureFeeder::partRemoved);
        QSignalSpy done(&fed.feeder, &sim::FixtureFeeder::fed);
        fed.feeder.feed(c.steps);

        // All placements' readings in script order, so nextScripted pairs each digit in parts with
        // the value scripted for it. The digits must therefore number exactly as many as these
        // readings.
        std::vector<double> scripted;
        for (const sim::FixtureStep& step : c.steps)
            if (const auto* placement = std::get_if<Placement>(&step))
                scripted.insert(scripted.end(), placement->readings.begin(), placement->readings.end());
        auto nextScripted = scripted.begin();
        for (const char part : std::string(c.parts)) {
            const ShownPrimary shown = fed.read();
            // Parts are numbered from 1 in the order they are placed, and 0 stands for an empty
            // fixture. The digit conversion only covers scripts of up to nine parts.
            EXPECT_EQ(fed.feeder.current().part, part == '.' ? 0 : part - '0');
            if (part != '.')
                expectShows(shown, *nextScripted++);
            // The feed still counts as running on its last scripted reading; it ends only on the
            // reading after it.
            EXPECT_TRUE(fed.feeder.isFeeding());
        }
        const int parts = int(placed.count());
        // A script that ends on a placement has not yet taken its last part away. For
        // "..111111..222222", two parts were placed but only one removed so far.
        const bool lastStays = std::string(c.parts).back() != '.';
        EXPECT_EQ(removed.count(), parts - (lastStays ? 1 : 0));
        EXPECT_TRUE(done.isEmpty());

        // One reading past the script empties the fixture. That takes away the last part and
        // raises fed once, carrying the number of parts.
        fed.read();
        EXPECT_TRUE(fed.feeder.current().isEmpty());
        EXPECT_FALSE(fed.feeder.isFeeding());
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done[0][0].toInt(), parts);
        EXPECT_EQ(fed.feeder.partsFed(), parts);
        ASSERT_EQ(removed.count(), parts);
        for (int part = 1; part <= parts; ++part) {
            EXPECT_EQ(placed[part - 1][0].toInt(), part);
            EXPECT_EQ(removed[part - 1][0].toInt(), part);
        }
        // Another reading on the empty fixture must not raise fed a second time.
        fed.read();
        EXPECT_EQ(done.count(), 1) << "the fixture stays empty";
    }
}

// A part as the fixture held it: the empty readings before it, the readings of its contact
// settling, then its value until taken away.
struct SeenPart {
    int emptyBefore = 0;
    std::vector<double> readings;

    double value() const { return readings.back(); }
    std::vector<double> settling() const
    {
        // The steady value is taken to be the last reading; settling is everything before its
        // first occurrence. Placement {kOverload, 4850, 4700, 4701, 4700, 4700} settles over
        // {kOverload, 4850}; the 4701 after it counts as steady.
        const auto steady = std::find(readings.begin(), readings.end(), value());
        return {readings.begin(), steady};
    }
};

std::vector<SeenPart> partsSeen(const std::vector<sim::FixtureReading>& held)
{
    // Starts a new part whenever the part number changes, and hands it the count of empty readings
    // since the previous part. A swap with no empty reading therefore gives emptyBefore 0, and
    // empty readings after the last part are counted but not kept.
    std::vector<SeenPart> parts;
    int empty = 0;
    int lastPart = 0;
    for (const sim::FixtureReading& reading : held) {
        if (reading.isEmpty()) {
            ++empty;
            continue;
        }
        if (reading.part != lastPart)
            parts.push_back({std::exchange(empty, 0), {}});
        lastPart = reading.part;
        parts.back().readings.push_back(reading.value);
    }
    return parts;
}

// The relative distance from a reference, for example 4850 from 4700 gives about 0.0319.
double offShare(double value, double from)
{
    return std::fabs(value / from - 1);
}

TEST(FixtureFeeder, DrawnLotsFollowTheirSettings)
{
    struct Case {
        const char* name;
        sim::Fixture fixture;
        sim::LotSettings lot;
        int parts;
    };
    // The braced settings follow the order the refusal cases below name: spread, outliers, stay
    // readings, empty readings, then a fifth field.
    const std::vector<Case> cases = {
        {"resistors by the defaults", kResistors, {}, 40},
        {"capacitors, a wide spread and many outliers", kCapacitors, {2, 30, 10, 1, 5}, 40},
        {"inductors swapped without an empty reading, every one an outlier", kInductors, {0.1, 100, 6, 0, 9}, 20},
        {"resistors at their nominal exactly", kResistors, {0, 0, 7, 2, 3}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FedMeter fed(c.fixture, c.lot);
        QSignalSpy done(&fed.feeder, &sim::FixtureFeeder::fed);
        fed.feeder.feedLot(c.parts);
        // Exactly enough readings to reach the last part's final stay reading. The feed has not
        // ended yet, which is why fed must still be silent here and the extra read further down
        // ends it.
        const int readings = c.parts * (c.lot.emptyReadings + c.lot.stayReadings);
        const std::vector<SeenPart> parts = partsSeen(fed.held(readings));
        EXPECT_TRUE(done.isEmpty());

        ASSERT_EQ(int(parts.size()), c.parts);
        const double nominal = c.fixture.part.value;
        std::set<std::size_t> settlingLengths;
        std::set<bool> settlingOverloads;
        for (const SeenPart& part : parts) {
            EXPECT_EQ(part.emptyBefore, c.lot.emptyReadings);
            EXPECT_EQ(int(part.readings.size()), c.lot.stayReadings);
            const std::vector<double> settling = part.settling();
            settlingLengths.insert(settling.size());
            EXPECT_GE(settling.size(), 1U);
            EXPECT_LE(settling.size(), std::size_t(sim::kMostSettlingReadings));
            for (const double reading : settling) {
                settlingOverloads.insert(reading == kOverload);
                if (reading != kOverload) {
                    // Each settling reading that is not an overload lies between the least and
                    // most settling offsets from the part's own value. The bounds are widened by
                    // kExactShare for what floating arithmetic changes.
                    EXPECT_GE(offShare(reading, part.value()), sim::kSettlingLeastOffPct / 100 * (1 - kExactShare));
                    EXPECT_LE(offShare(reading, part.value()), sim::kSettlingMostOffPct / 100 * (1 + kExactShare));
                }
            }
            const double off = offShare(part.value(), nominal);
            const bool outlier = off >= sim::kOutlierLeastOffPct / 100 * (1 - kExactShare)
                && off <= sim::kOutlierMostOffPct / 100 * (1 + kExactShare);
            // For example, a 2 % spread allows 12 % off the nominal. With 0 % spread and no
            // outliers, every part must sit on its nominal exactly.
            const bool spread = off <= 6 * c.lot.spreadPct / 100;
            EXPECT_TRUE(c.lot.outliersPct == 100     ? outlier
                            : c.lot.outliersPct == 0 ? spread
                                                     : outlier || spread)
                << part.value();
        }
        // Only lots of 20 or more parts are taken as large enough to show both settling lengths
        // and both kinds of settling reading, overloads and values off.
        if (c.parts >= 20) {
            EXPECT_EQ(settlingLengths.size(), 2U) << "one settling reading or two";
            EXPECT_EQ(settlingOverloads.size(), 2U) << "overloads and values off";
        }

        fed.read();
        EXPECT_TRUE(fed.feeder.current().isEmpty());
        ASSERT_EQ(done.count(), 1);
        EXPECT_EQ(done[0][0].toInt(), c.parts);
        EXPECT_EQ(fed.feeder.partsFed(), c.parts);
    }
}

TEST(FixtureFeeder, TheSameSeedFeedsTheSameLot)
{
    // Builds a fresh lot from a given seed with no part count and records 200 readings. The same
    // seed must repeat them reading for reading, and another seed must change them.
    const auto lot = [](unsigned seed) {
        sim::LotSettings settings;
        settings.seed = seed;
        FedMeter fed(kResistors, settings);
        fed.feeder.feedLot(std::nullopt);
        return fed.held(200);
    };
    const std::vector<sim::FixtureReading> first = lot(4);
    EXPECT_EQ(first, lot(4));
    EXPECT_NE(first, lot(5));
}

TEST(FixtureFeeder, PartsPlacedByHandSettleFirstAndLieUntilRemovedOrSwapped)
{
    FedMeter fed(kResistors);
    // A settled placement gives part 1 at 4700 at once, and the next three readings hold it with
    // no settling.
    EXPECT_EQ(fed.feeder.placeSettled(4700), (sim::FixtureReading{1, 4700}));
    for (const sim::FixtureReading& reading : fed.held(3))
        EXPECT_EQ(reading, (sim::FixtureReading{1, 4700})) << "no settling";

    // Placing while part 1 lies swaps it. Part 2 arrives with settling and no empty reading before
    // it, and part 1 now counts as fed.
    EXPECT_EQ(fed.feeder.place(4800), (sim::FixtureReading{2, 4800}));
    std::vector<SeenPart> seen = partsSeen(fed.held(10));
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].emptyBefore, 0) << "swapped";
    EXPECT_FALSE(seen[0].settling().empty());
    EXPECT_EQ(seen[0].value(), 4800);
    EXPECT_EQ(fed.feeder.partsFed(), 1);

    // Without a value, the part is drawn from the lot settings around the 4700 nominal, never
    // further off than the largest outlier.
    const sim::FixtureReading drawn = fed.feeder.place();
    EXPECT_EQ(drawn.part, 3);
    EXPECT_LE(offShare(drawn.value, 4700), sim::kOutlierMostOffPct / 100);
    seen = partsSeen(fed.held(10));
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].value(), drawn.value);
    EXPECT_EQ(fed.feeder.partByHand(), drawn);

    // The removed part counts as fed only on the next reading, once the meter reads the empty
    // fixture. Removing from an empty hand is a logic error, and a value of zero or an overload is
    // refused as an argument.
    EXPECT_EQ(fed.feeder.remove(), drawn);
    EXPECT_TRUE(fed.feeder.partByHand().isEmpty());
    EXPECT_EQ(fed.feeder.partsFed(), 2) << "counted once the meter no longer reads it";
    expectShows(fed.read(), kOverload);
    EXPECT_EQ(fed.feeder.partsFed(), 3);
    EXPECT_THROW(fed.feeder.remove(), std::logic_error);
    EXPECT_THROW(fed.feeder.place(0), std::invalid_argument);
    EXPECT_THROW(fed.feeder.place(kOverload), std::invalid_argument);
}

TEST(FixtureFeeder, AFeedAndTheHandRefuseEachOtherAndTheFeedGoesOn)
{
    FedMeter fed(kResistors);
    // Two parts are fed and four readings are taken, so the lot is under way when each hand action
    // and each new feed is tried and refused.
    fed.feeder.feedLot(2);
    fed.held(4);
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"place", [&] { fed.feeder.place(4700); }},     {"place settled", [&] { fed.feeder.placeSettled(4700); }},
        {"remove", [&] { fed.feeder.remove(); }},       {"feed", [&] { fed.feeder.feed({EmptyStretch{1}}); }},
        {"feed a lot", [&] { fed.feeder.feedLot(1); }},
    };
    for (const auto& [name, action] : refused)
        EXPECT_THROW(action(), std::logic_error) << name;

    QSignalSpy done(&fed.feeder, &sim::FixtureFeeder::fed);
    const sim::LotSettings lot;
    // The lot's remaining readings, less the four already taken, plus one to step past its end.
    // Fed must then fire exactly once, for the two parts.
    fed.held(2 * (lot.emptyReadings + lot.stayReadings) - 4 + 1);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done[0][0].toInt(), 2);
}

TEST(FixtureFeeder, WhatCannotBeFedIsRefusedAndNothingStarts)
{
    struct Case {
        const char* name;
        double nominal;
        sim::LotSettings lot;
        const char* named; // in the refusal
    };
    const std::vector<Case> cases = {
        {"a part staying too briefly to settle", 4700, {0.3, 5, sim::kLeastStayReadings - 1, 3, 1}, "stay"},
        {"a spread that could reach zero", 4700, {sim::kMostSpreadPct + 1, 5, 8, 3, 1}, "spread"},
        {"more outliers than parts", 4700, {0.3, 101, 8, 3, 1}, "outliers"},
        {"fewer than no empty readings", 4700, {0.3, 5, 8, -1, 1}, "empty"},
        {"no nominal value", 0, {}, "nominal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::MeterModel meter;
        // The constructor must refuse the settings with an invalid_argument that names the
        // offending setting. Reaching the next line means the settings were accepted.
        try {
            sim::FixtureFeeder feeder(meter, fixtureOf(ComponentKind::Resistor, c.nominal), c.lot);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.named), std::string::npos) << refusal.what();
        }
    }

    FedMeter fed(kResistors);
    // A script is refused as a whole when any step is unplayable, even if its first step is valid,
    // and no feed starts.
    for (const sim::FixtureStep& unplayable : std::vector<sim::FixtureStep>{Placement{}, EmptyStretch{-1}}) {
        EXPECT_THROW(fed.feeder.feed({EmptyStretch{1}, unplayable}), std::invalid_argument);
        EXPECT_FALSE(fed.feeder.isFeeding());
    }
    EXPECT_THROW(fed.feeder.feedLot(-1), std::invalid_argument);
    EXPECT_FALSE(fed.feeder.isFeeding());
}

// The feeder on the simulator, as the recording's tests use it: one step of the fixture each
// report interval, carried over the pseudo-terminal as the meter's frames.
TEST_F(SimulatorLine, FeederTakesOneReadingEachReportAndTheLineCarriesIt)
{
    // The open resistor fixture reads as an overload. The eight expected frames are therefore the
    // empty stretch, the six placement readings and the final empty stretch.
    auto* feeder = new sim::FixtureFeeder(*simulator, kResistors, {});
    const std::vector<double> shown = {kOverload, kOverload, 4700, 4700, 4700, 4700, 4700, kOverload};
    feeder->feed({EmptyStretch{1}, Placement{{kOverload, 4700, 4700, 4700, 4700, 4700}}, EmptyStretch{1}});
    QSignalSpy sent(simulator.get(), &sim::MeterSimulator::frameSent);
    // -1 until fed fires; then it holds how many frames had been sent by that moment.
    qsizetype sentBeforeFed = -1;
    QObject::connect(feeder, &sim::FixtureFeeder::fed, [&] { sentBeforeFed = sent.count(); });
    link();

    const QByteArray frames = readUntil(qsizetype(shown.size()) * sim::kFrameLength, 5000);
    ASSERT_GE(frames.size(), qsizetype(shown.size()) * sim::kFrameLength);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        expectShows(shownPrimary(frames.mid(qsizetype(i) * sim::kFrameLength, sim::kFrameLength)), shown[i]);
    }
    // Reads further frames while fed has not fired and whole frames keep arriving. Fed fires at
    // the ninth report's step, before that report's frame counts as sent, so exactly eight frames
    // are counted, one step for each report.
    while (sentBeforeFed < 0 && readFrame().size() == sim::kFrameLength) {}
    EXPECT_EQ(sentBeforeFed, qsizetype(shown.size())) << "the fixture moved on once a report";
    EXPECT_EQ(feeder->partsFed(), 1);
}

} // namespace
