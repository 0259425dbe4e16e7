#pragma once
#include "sim/component_model.h"
#include "sim/fixture_steps.h"
#include "sim/meter_model.h"

#include <optional>

namespace sim {

// What the fixture's leads hold between parts: nothing, or a shorting clip, as an inductor
// fixture may have so that it reads near zero rather than an overload.
enum class EmptyFixture { Open, Shorted };

// The fixture parts are placed in, and what the meter reads through it.
struct Fixture {
    // The kind and series loss of the parts it takes; its value is the lot's nominal, by
    // which the meter makes its automatic choices while the fixture holds no part it can
    // measure.
    Component part = defaultComponent(ComponentKind::Resistor);
    EmptyFixture empty = EmptyFixture::Open;
    // The leads' own capacitance, which an open fixture shows as C.
    double strayFarad = kDefaultStrayFarad;
};

// Puts on the meter's leads what the fixture holds for its next reading: nothing, or a part
// of the fixture's kind reading partValue (kOverload: a poor contact). Empty, an open
// fixture reads an overload of R, |Z| and L and its stray capacitance as C; a shorted one
// reads near zero of R, |Z| and L and an overload of C (see measureLeads).
void putOnLeads(MeterModel& meter, const Fixture& fixture, std::optional<double> partValue);

} // namespace sim
