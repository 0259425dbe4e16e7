#pragma once
// A reading as the simulated meter reports it while it holds (Hold 1 in its settings), its
// other settings as the meter has them: the frame to hand to the program as it is.
#include "sim/component_model.h"
#include "sim/frame_encoder.h"
#include "sim/meter_model.h"

inline QByteArray HeldFrame(const sim::MeterModel& meter, const sim::RlcdReading& reading)
{
    sim::MeterSettings reported = sim::resolveAutomaticChoices(meter.settings(), meter.component());
    reported.Hold = 1;
    sim::markNegative(reported, reading);
    return sim::encodeRlcdFrame(reading, reported, true);
}
