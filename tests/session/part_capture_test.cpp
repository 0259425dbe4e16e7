// One row per part: what the capture makes of sequences of readings as a fixture gives them
// (parts placed, settling, left, swapped, taken away), and the rule it works by for each
// part and quantity.
#include "session/capture_rule.h"
#include "session/part_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using meter::PrimaryParameter;
using recording::LogRow;

// rowOf marks a reading as overloaded when its value equals this, so -1 never stands for a
// measured value in these tests.
constexpr double kOverload = -1; // a reading past the meter's range
constexpr double kPf = 1e-12;
constexpr double kNf = 1e-9;

// One reading of the sequence: its primary value, its quantity and the part it is taken for.
struct Reading {
    double value;
    PrimaryParameter quantity = PrimaryParameter::Resistance;
    int part = 1;
};

// Builds the least row the capture looks at: the primary value and quantity, a series circuit at
// 1000 Hz and 1 V, and the part. The first cell holds the reading's index, which RowPosition gives
// back for the captured row.
LogRow rowOf(const Reading& reading, int index)
{
    LogRow row;
    row.numbers.emplace();
    recording::ReadingValues& values = row.numbers->values;
    values.primaryKind = reading.quantity;
    values.primary = recording::MeasuredValue{reading.value, reading.value == kOverload};
    values.series = true;
    values.frequencyHz = 1000;
    values.levelV = 1;
    row.part = {reading.part, {}};
    row.cells[0] = index; // which reading of the sequence a captured row is
    return row;
}

// What the capture said, reading by reading: "capture 100.02 #6 after 4" (the value of the
// reading that stands for the part, which reading of the sequence it was, and how many
// readings the part was seen for), "not settled", "bounce", and "changed" for a part put in
// where another was captured without the fixture being empty. Of equal settled readings the
// earliest stands for the part.
std::vector<std::string> play(const std::vector<Reading>& readings, const session::CaptureRule& rule,
                              session::PartCapture& capture)
{
    std::vector<std::string> said;
    for (std::size_t index = 0; index < readings.size(); ++index) {
        // The count of readings the part was seen for is read after each step, so a capture prints
        // the count at that moment.
        const session::CaptureStep step = capture.see(rowOf(readings[index], int(index)), rule);
        switch (step.kind) {
        case session::CaptureStep::Kind::Capture:
            said.push_back(std::string(step.changedWithoutEmpty ? "changed " : "capture ")
                           + QString::number(step.row.numbers->values.primary->value).toStdString() + " #"
                           + std::to_string(recording::RowPosition(step.row)) + " after "
                           + std::to_string(capture.settledReadings()));
            break;
        case session::CaptureStep::Kind::NotSettled: said.push_back("not settled"); break;
        case session::CaptureStep::Kind::Bounce: said.push_back("bounce"); break;
        // None says nothing, so a reading that only feeds a run adds no line.
        case session::CaptureStep::Kind::None: break;
        }
    }
    return said;
}

std::vector<Reading> repeated(double value, int times, PrimaryParameter quantity = PrimaryParameter::Resistance)
{
    return std::vector<Reading>(std::size_t(times), Reading{value, quantity});
}

std::vector<Reading> joined(std::initializer_list<std::vector<Reading>> pieces)
{
    std::vector<Reading> all;
    for (const std::vector<Reading>& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

TEST(PartCapture, FixtureSequencesGiveOneRowPerPart)
{
    // A rule reads presence, then readings to settle, then settle tolerance in percent. Resistors
    // count as present above 0.01 and settle as three readings within 0.5 %. Capacitors need 10
    // pF, so an empty fixture at 2 pF counts as empty.
    const session::CaptureRule resistors{0.01, 3, 0.5};
    const session::CaptureRule capacitors{10 * kPf, 3, 0.5};
    // In the first case 100.1, 99.9 and 100.0 span 0.2 %. The third settled reading, at #3,
    // captures their median of 100, and the two thousand repeats after it add nothing.
    struct Case {
        const char* name;
        session::CaptureRule rule;
        std::vector<Reading> readings;
        std::vector<std::string> said;
    };
    // In the second case, a single 100 between overloads is a bounce. 104, 100.1, 99.95 and 100.02
    // make four sightings; the last three settle, with a median of 100.02 at #6. Five equal 100s
    // capture the earliest, #0, at the third. 120 is a new part with no empty reading before it,
    // so it comes out as changed, at #5. 100.8 and 99.3 lie 0.8 % and 0.7 % off, past the settle
    // tolerance, yet make no new part.
    const Case cases[] = {
        {"a long stay is one row, the median of the first settled three",
         resistors,
         joined({{{kOverload}, {100.1}, {99.9}, {100.0}}, repeated(100.0, 2000)}),
         {"capture 100 #3 after 3"}},
        {"a bounce on placing, a reading off and an overload",
         resistors,
         {{kOverload}, {100}, {kOverload}, {104}, {100.1}, {99.95}, {100.02}, {100}, {kOverload}},
         {"bounce", "capture 100.02 #6 after 4"}},
        {"a part that never settles, taken away",
         resistors,
         {{kOverload}, {100}, {103}, {97}, {105}, {kOverload}, {kOverload}},
         {"not settled"}},
        {"a quick swap with no empty reading between",
         resistors,
         joined({repeated(100, 5), repeated(120, 4), {{kOverload}}}),
         {"capture 100 #0 after 3", "changed 120 #5 after 3"}},
        {"a part that stays near its value is no new part",
         resistors,
         joined({repeated(100, 4), repeated(100.8, 4), repeated(99.3, 4)}),
         {"capture 100 #0 after 3"}},
        {"a capacitor lot whose empty fixture reads 2 pF",
         capacitors,
         joined({repeated(2 * kPf, 3), repeated(100 * kNf, 5), repeated(2 * kPf, 2), repeated(101 * kNf, 4)}),
         {"capture 1e-07 #3 after 3", "capture 1.01e-07 #10 after 3"}},
        {"overloads between resistors",
         resistors,
         joined({{{kOverload}}, repeated(4700, 4), repeated(kOverload, 3), repeated(4710, 4), {{kOverload}}}),
         {"capture 4700 #1 after 3", "capture 4710 #8 after 3"}},
        {"the meter switched to another quantity mid-part restarts the run",
         resistors,
         joined({{{kOverload}, {100}, {100}}, repeated(2.0, 4, PrimaryParameter::Inductance), repeated(kOverload, 2)}),
         {"capture 2 #3 after 3"}},
        {"another part chosen mid-run restarts it",
         resistors,
         {{kOverload},
          {100, PrimaryParameter::Resistance, 1},
          {100, PrimaryParameter::Resistance, 1},
          {100, PrimaryParameter::Resistance, 2},
          {100, PrimaryParameter::Resistance, 2},
          {100, PrimaryParameter::Resistance, 2}},
         {"capture 100 #3 after 3"}},
    };
    // A quantity switch from resistance to inductance drops the readings before it, and so does a
    // change of part from 1 to 2; each capture lands at #3 after 3. 4710 after overloads is a new
    // part although it is only 0.2 % from 4700.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case, so no state carries from one sequence to the next.
        session::PartCapture capture;
        EXPECT_EQ(play(c.readings, c.rule, capture), c.said);
    }
}

TEST(PartCapture, SpreadOfTheSettledReadingsAndWhatAStopDrops)
{
    const session::CaptureRule rule{0.01, 3, 0.5};
    session::PartCapture capture;
    // Three readings within 0.4 % settle at once under a rule of three, leaving the state at
    // Captured.
    play({{kOverload}, {99.8}, {100.2}, {100.0}}, rule, capture);
    EXPECT_EQ(capture.state(), session::FixtureState::Captured);
    EXPECT_NEAR(capture.settledSpreadPct(), 0.4, 1e-9) << "(100.2 - 99.8) / 100";
    EXPECT_FALSE(capture.forget()) << "a captured part is not dropped";

    // The overload empties the fixture. 100 then 120, 20 % apart, leave the new part Settling, and
    // forget() drops it back to Empty.
    play({{kOverload}, {100}, {120}}, rule, capture);
    EXPECT_EQ(capture.state(), session::FixtureState::Settling);
    EXPECT_TRUE(capture.forget()) << "a settling part is dropped";
    EXPECT_EQ(capture.state(), session::FixtureState::Empty);
    EXPECT_EQ(play({{100}, {kOverload}}, rule, capture), std::vector<std::string>{"bounce"})
        << "what was seen before the stop is forgotten";
}

// An even number of readings to settle takes the lower middle one; so does a rule of one.
TEST(PartCapture, TheReadingThatStandsForThePartIsTheLowerMiddleOne)
{
    // Sorted, 100.0, 100.1, 100.2 and 100.3 have 100.1 and 100.2 in the middle. The lower one,
    // 100.1, is the fourth reading, #3.
    session::PartCapture four;
    EXPECT_EQ(play({{100.3}, {100.0}, {100.2}, {100.1}}, {0.01, 4, 0.5}, four),
              std::vector<std::string>{"capture 100.1 #3 after 4"});
    session::PartCapture one;
    // With a rule of one, the first reading after the overload is captured at once.
    EXPECT_EQ(play({{kOverload}, {42}}, {0.01, 1, 0.5}, one), std::vector<std::string>{"capture 42 #1 after 1"});
}

TEST(CaptureRule, FollowsThePartUnlessSetByHand)
{
    using Kind = recording::ToleranceRule::Kind;
    // reference builds ReferenceValues with only the primary set: its kind, nominal and tolerance
    // rule.
    const auto reference = [](recording::ReferenceKind kind, std::optional<double> nominal, Kind tolerance,
                              double percent) {
        recording::ReferenceValues values;
        values.primary = {kind, nominal, {tolerance, percent}};
        return values;
    };
    struct Case {
        const char* name;
        session::CaptureSettings settings;
        recording::ReferenceValues reference;
        PrimaryParameter quantity;
        double presence;
        double tolerancePct;
        bool nominalUnusable;
    };
    const auto R = recording::ReferenceKind::Resistance;
    const auto C = recording::ReferenceKind::Capacitance;
    // With no settings by hand, presence is a tenth of the nominal, 4700 Ω giving 470. The settle
    // tolerance is a quarter of the part's percentage, 1 % giving 0.25 and 5 % giving 1.25. A 50
    // pF part would give 5 pF, raised to 10 pF, and 0.1 % would give 0.025, raised to 0.2. A
    // one-sided tolerance keeps 0.5, as with no reference.
    const Case cases[] = {
        {"no reference", {}, {}, PrimaryParameter::Resistance, 0.01, 0.5, false},
        {"a tenth of the nominal",
         {},
         reference(R, 4700, Kind::Percent, 1),
         PrimaryParameter::Resistance,
         470,
         0.25,
         false},
        {"never below the empty fixture",
         {},
         reference(C, 50 * kPf, Kind::Percent, 5),
         PrimaryParameter::Capacitance,
         10 * kPf,
         1.25,
         false},
        {"a narrow tolerance settles within 0.2 %",
         {},
         reference(R, 100, Kind::Percent, 0.1),
         PrimaryParameter::Resistance,
         10,
         0.2,
         false},
        {"a one-sided tolerance",
         {},
         reference(R, 100, Kind::NotAboveNominal, 0),
         PrimaryParameter::Resistance,
         10,
         0.5,
         false},
        {"another quantity than the reference's",
         {},
         reference(C, 100 * kNf, Kind::Percent, 1),
         PrimaryParameter::Inductance,
         1e-7,
         0.25,
         false},
        {"a nominal that cannot be read",
         {},
         reference(R, std::nullopt, Kind::Percent, 1),
         PrimaryParameter::Resistance,
         0.01,
         0.25,
         true},
        {"a zero nominal", {}, reference(R, 0.0, Kind::Percent, 1), PrimaryParameter::Resistance, 0.01, 0.25, true},
        {"set by hand",
         {5.0, 4, 0.3},
         reference(R, 0.0, Kind::Percent, 1),
         PrimaryParameter::Resistance,
         5,
         0.3,
         false},
    };
    // An inductance against a capacitor's reference keeps the 0.25 from its 1 % but takes a
    // presence of 1e-7, not a tenth of 100 nF. A missing or zero nominal falls back to 0.01 and
    // sets nominalUnusable. Settings by hand win over a zero nominal without setting the flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const session::CaptureRuleChoice choice = session::CaptureRuleFor(c.settings, c.reference, c.quantity);
        EXPECT_DOUBLE_EQ(choice.rule.presence, c.presence);
        EXPECT_DOUBLE_EQ(choice.rule.tolerancePct, c.tolerancePct);
        // settleReadings always comes from the settings, whatever the reference.
        EXPECT_EQ(choice.rule.settleReadings, c.settings.settleReadings);
        EXPECT_EQ(choice.nominalUnusable, c.nominalUnusable);
    }
}

} // namespace
