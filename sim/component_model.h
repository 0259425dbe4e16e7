#pragma once
#include "sim/meter_readings.h"
#include "sim/sim_settings.h"

namespace sim {

enum class ComponentKind { Resistor, Capacitor, Inductor };

// The part on the meter's test leads: its nominal value (ohm, farad or henry) and its
// series loss resistance (ohm; unused for a resistor).
struct Component {
    ComponentKind kind = ComponentKind::Resistor;
    double value = 4700;
    double seriesResistance = 0;
};

Component defaultComponent(ComponentKind kind);

// The inductance of the test leads: the reactance a resistor shows, and all a short shows
// besides its resistance.
inline constexpr double kLeadHenry = 20e-9;

// Series resistance and signed series reactance at the given test frequency.
RlcdReading measureImpedance(const Component& component, int testFrequencyHz);

// What the test leads hold in place of the component, which still makes the meter's
// automatic choices: nothing, a short, or a part whose contact is too poor to measure.
enum class Leads { OnComponent, Open, Shorted, PoorContact };

// The capacitance open test leads have of their own.
inline constexpr double kDefaultStrayFarad = 2e-12;

// The impedance the meter measures through leads that do not hold the component, for the
// primary it reports: open leads show their stray capacitance as C and an overload of R,
// |Z| and L; shorted ones an overload of C and their own resistance and inductance, near
// zero, of the others; a poor contact an overload of whatever the meter shows.
RlcdReading measureLeads(Leads leads, const MeterSettings& reported, double strayFarad);

// What the meter reports for the stored settings: every automatic choice replaced by the
// concrete kind that suits the component, with its automatic flag kept, and the sign flag
// set when the chosen L or C primary contradicts the sign of the reactance.
MeterSettings resolveAutomaticChoices(MeterSettings settings, const Component& component);
void markNegative(MeterSettings& reported, const RlcdReading& reading);

// What the resistance and diode test shows for the component (its resistance at DC) or
// for a diode in either orientation.
enum class RdSubject { Component, DiodeForward, DiodeReverse };
RdReading measureRd(RdSubject subject, const Component& component);

// A DC voltage with a sine ripple on top, as the voltage mode sees it.
struct VoltageSource {
    double dcVolts = 1.5;
    double rippleAmplitudeVolts = 0.01;
};
UReading measureVoltage(const VoltageSource& source);

} // namespace sim
