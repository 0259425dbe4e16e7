#pragma once
#include "sim/component_model.h"
#include "sim/sim_command.h"
#include "sim/meter_readings.h"
#include "sim/sim_settings.h"

#include <QByteArray>
#include <optional>
#include <random>

namespace sim {

// The meter itself, without any wire: its settings, mode and brightness as commands set
// them, the component on its leads, and the frames it reports.
class MeterModel {
public:
    const MeterSettings& settings() const { return m_settings; }
    MeterMode mode() const { return m_mode; }
    bool brightnessPressed() const { return m_brightnessPressed; }
    int reportIntervalMs() const;

    void setComponent(const Component& component) { m_component = component; }
    const Component& component() const { return m_component; }
    // What the leads hold in place of the component for impedance readings; the resistance
    // and voltage modes go on measuring the component.
    void setLeads(Leads leads) { m_leads = leads; }
    void setStrayCapacitance(double farad) { m_strayFarad = farad; }
    void setRdSubject(RdSubject subject) { m_rdSubject = subject; }
    void setVoltageSource(const VoltageSource& source) { m_voltage = source; }
    void setMode(MeterMode mode) { m_mode = mode; }

    // Noise on every measured reading, of up to this many counts of the last digit the display
    // shows of it on its range (0 = none), from a generator seeded for repeatable runs: a
    // steady part's last digit wobbles, and never by more than its range's resolution.
    void setDisplayNoise(double counts, unsigned seed);

    // Exact values for the next frame of that mode, instead of the model's. An impedance
    // reading waits while the meter holds.
    void setNextReading(const RlcdReading& reading) { m_nextRlcd = reading; }
    void setNextReading(const RdReading& reading) { m_nextRd = reading; }
    void setNextReading(const UReading& reading) { m_nextU = reading; }

    // Settings or mode change; either also carries the brightness button's state.
    void applyCommand(const MeterCommand& command);

    // The next frame of the current mode.
    QByteArray nextFrame();

private:
    QByteArray nextRdFrame();
    QByteArray nextUFrame();
    QByteArray nextRlcdFrame();
    RlcdReading freshRlcdReading(const MeterSettings& reported);
    // A factor that moves a value by up to the noise's counts, each countShare of it.
    double noiseFactor(double countShare);

    MeterSettings m_settings;
    MeterMode m_mode = MeterMode::Rlcd;
    bool m_brightnessPressed = true;
    Component m_component = defaultComponent(ComponentKind::Resistor);
    RdSubject m_rdSubject = RdSubject::Component;
    VoltageSource m_voltage;

    Leads m_leads = Leads::OnComponent;
    double m_strayFarad = kDefaultStrayFarad;
    double m_noiseCounts = 0;
    std::mt19937 m_random;

    std::optional<RlcdReading> m_nextRlcd;
    std::optional<RdReading> m_nextRd;
    std::optional<UReading> m_nextU;
    std::optional<RlcdReading> m_lastRlcd;
    std::optional<RlcdReading> m_held;
};

} // namespace sim
