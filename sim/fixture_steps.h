#pragma once
#include <limits>
#include <variant>
#include <vector>

namespace sim {

// A part's reading when its contact is too poor to measure: the meter shows an overload,
// whatever the part.
inline constexpr double kOverload = std::numeric_limits<double>::infinity();

// A part from placing to removal: what the meter measures of it, reading by reading, in ohm,
// farad or henry, or kOverload.
struct Placement {
    std::vector<double> readings;
    bool operator==(const Placement&) const = default;
};

// The fixture empty for this many readings.
struct EmptyStretch {
    int readings = 0;
    bool operator==(const EmptyStretch&) const = default;
};

// One stretch of what the fixture holds. A placement that follows another directly is a
// part swapped for the next without the fixture ever reading empty.
using FixtureStep = std::variant<EmptyStretch, Placement>;

} // namespace sim
