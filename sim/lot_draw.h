#pragma once
#include "sim/fixture_steps.h"

#include <random>
#include <vector>

namespace sim {

// The most readings a part's contact takes to settle once placed.
inline constexpr int kMostSettlingReadings = 2;
// The readings a capture compares before it takes a part.
inline constexpr int kCaptureReadings = 3;
// The least readings a part stays on the fixture: its contact settling, the readings a
// capture compares and one to spare, so that a part is never taken away on the very reading
// it could be captured at.
inline constexpr int kLeastStayReadings = kMostSettlingReadings + kCaptureReadings + 1;
// How far off its nominal an outlier is drawn, and a settling contact's reading off the
// part's value, in percent either way.
inline constexpr double kOutlierLeastOffPct = 5;
inline constexpr double kOutlierMostOffPct = 20;
inline constexpr double kSettlingLeastOffPct = 2;
inline constexpr double kSettlingMostOffPct = 5;
// The widest spread a lot may have, in percent of its nominal: even the rarest draw of a
// normal spread stays far from zero.
inline constexpr double kMostSpreadPct = 10;

// How the parts of a lot are drawn and fed.
struct LotSettings {
    double spreadPct = 0.3; // the values' standard deviation, in percent of the nominal
    double outliersPct = 5; // the share of the parts drawn far off the nominal, in percent
    int stayReadings = 8;   // readings a part lies on the fixture, those of its contact settling included
    int emptyReadings = 3;  // readings of the empty fixture before each part
    unsigned seed = 1;      // the same seed draws the same lot
};

// Throws std::invalid_argument naming the setting that is out of range for a lot around
// this nominal.
void requireDrawable(double nominal, const LotSettings& settings);

// Draws the parts of a lot around a nominal value (ohm, farad or henry) and what the meter
// reads of each while it lies on the fixture, from a generator seeded for repeatable lots.
class LotDraw {
public:
    // Throws as requireDrawable does.
    LotDraw(double nominal, const LotSettings& settings);

    double nominal() const { return m_nominal; }
    const LotSettings& settings() const { return m_settings; }

    // A part's value: around the nominal by the spread, and now and then, as often as the
    // outlier share says, an outlier off it.
    double drawValue();
    // What the meter reads while a part's contact settles: one or two readings, each a few
    // percent off the part's value or an overload.
    std::vector<double> drawSettling(double value);
    // A part from placing to removal: its contact settling, then its value until it has
    // stayed the lot's readings.
    Placement drawPlacement();

private:
    // The value moved up or down by a share drawn between the two percentages.
    double drawOff(double value, double leastPct, double mostPct);
    bool chance(double share);

    double m_nominal;
    LotSettings m_settings;
    std::mt19937 m_random;
};

} // namespace sim
