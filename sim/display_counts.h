#pragma once
#include "sim/meter_readings.h"
#include "sim/sim_settings.h"

namespace sim {

// One count of the display's last digit, as a share of the value the display shows: the
// meter's resolution on the range that value falls in (1e-5 for 4.7000 kΩ, 1e-3 for
// 1.000 Ω). Zero where there is no share to take: a value of zero, or none at all.
//
// For an impedance reading the count is that of the primary the reported settings show:
// R, C or L of the reported circuit at the reported test frequency, or |Z|.
double primaryCountShare(const MeterSettings& reported, const RlcdReading& reading);
double resistanceCountShare(double ohms);
double voltsCountShare(double volts);

} // namespace sim
