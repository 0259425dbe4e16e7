#pragma once
#include "meter/meter_frame.h"
#include "sim/frame_encoder.h"

// How the meter reports: the circuit (1 series, 0 parallel), the frequency's index (3 is
// 1 kHz, 0 no frequency), and whether it holds the value it shows.
struct ResistorReport {
    uint8_t serPer = 1;
    uint8_t freqIndex = 3;
    bool held = false;
};

// A meter that reports a resistor of this many ohms with a reactance of 10 Ω, resistance
// first and quality second.
inline meter::TMeterFrame resistorFrame(double ohm, const ResistorReport& report = {})
{
    sim::MeterSettings reported;
    reported.PrimAuto = 0;
    reported.PrimKind = sim::kPrimR;
    reported.SecAuto = 0;
    reported.SecKind = sim::kSecQ;
    reported.FreqAuto = 0;
    reported.FreqIndex = report.freqIndex;
    reported.SerPerAuto = 0;
    reported.SerPer = report.serPer;
    reported.Hold = report.held ? 1 : 0;
    return *meter::FrameFromBytes(sim::encodeRlcdFrame(sim::RlcdReading{ohm, 10}, reported, true));
}
