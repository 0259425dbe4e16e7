#pragma once
#include "meter/measured_parameters.h"
#include "recording/reference.h"
#include "session/part_capture.h"

#include <optional>

namespace session {

inline constexpr int kDefaultSettleReadings = 3;

// What the user set for taking one row per part; what is left unset follows the part.
struct CaptureSettings {
    std::optional<double> presence; // in the SI unit of the quantity shown
    int settleReadings = kDefaultSettleReadings;
    std::optional<double> settleTolerancePct;
    bool operator==(const CaptureSettings&) const = default;
};

// The level an empty fixture reads below, for each quantity: an open R, |Z| or L fixture
// reads an overload and a shorted one next to nothing, an open C fixture a few pF. Parts
// below it are only seen with a presence level set by hand.
double EmptyFixtureLevel(meter::PrimaryParameter quantity);

// The rule for readings of a quantity judged against the reference in force:
// - presence: as set, else a tenth of the nominal while a primary tolerance of the same
//   quantity is on, never below the empty fixture's level; else that level;
// - settled readings: as set;
// - tolerance: as set, else a quarter of a percentage tolerance but at least 0.2 %, else
//   (off, unreadable, or one-sided) 0.5 %.
// nominalUnusable tells that a tolerance is on but its nominal cannot set the presence.
struct CaptureRuleChoice {
    CaptureRule rule;
    bool nominalUnusable = false;
};
CaptureRuleChoice CaptureRuleFor(const CaptureSettings& settings, const recording::ReferenceValues& reference,
                                 meter::PrimaryParameter quantity);

} // namespace session
