#include "sim/meter_model.h"

#include "sim/display_counts.h"
#include "sim/frame_encoder.h"
#include "sim/settings_command.h"

namespace sim {
namespace {

constexpr double kMillivoltsPerVolt = 1000;

} // namespace

int MeterModel::reportIntervalMs() const
{
    return sim::reportIntervalMs(m_settings.IntervalCode);
}

void MeterModel::setDisplayNoise(double counts, unsigned seed)
{
    m_noiseCounts = counts;
    m_random.seed(seed);
}

void MeterModel::applyCommand(const MeterCommand& command)
{
    m_brightnessPressed = command.brightnessPressed();
    if (command.isSettings())
        applySettingsCommand(m_settings, command);
    else
        m_mode = *command.mode();
}

QByteArray MeterModel::nextFrame()
{
    switch (m_mode) {
    case MeterMode::Rd: return nextRdFrame();
    case MeterMode::U: return nextUFrame();
    default: return nextRlcdFrame();
    }
}

QByteArray MeterModel::nextRdFrame()
{
    RdReading reading = m_nextRd.value_or(measureRd(m_rdSubject, m_component));
    if (!m_nextRd) {
        const bool diode = reading.picture != RdPicture::Resistor;
        reading.mainValue *= noiseFactor(diode ? voltsCountShare(reading.mainValue / kMillivoltsPerVolt)
                                               : resistanceCountShare(reading.mainValue));
    }
    m_nextRd.reset();
    return encodeRdFrame(reading, m_brightnessPressed);
}

QByteArray MeterModel::nextUFrame()
{
    UReading reading = m_nextU.value_or(measureVoltage(m_voltage));
    if (!m_nextU)
        for (double* volts : {&reading.rms, &reading.peakToPeak, &reading.main})
            *volts *= noiseFactor(voltsCountShare(*volts));
    m_nextU.reset();
    return encodeUFrame(reading, m_brightnessPressed);
}

// A held reading repeats unchanged, with the current settings and the hold bit; the
// reading held is the last one reported before hold came on.
QByteArray MeterModel::nextRlcdFrame()
{
    MeterSettings reported = resolveAutomaticChoices(m_settings, m_component);
    RlcdReading reading;
    if (m_settings.Hold) {
        if (!m_held)
            m_held = m_lastRlcd ? *m_lastRlcd : freshRlcdReading(reported);
        reading = *m_held;
    } else {
        m_held.reset();
        reading = freshRlcdReading(reported);
    }
    m_lastRlcd = reading;
    markNegative(reported, reading);
    return encodeRlcdFrame(reading, reported, m_brightnessPressed);
}

RlcdReading MeterModel::freshRlcdReading(const MeterSettings& reported)
{
    if (m_nextRlcd) {
        const RlcdReading exact = *m_nextRlcd;
        m_nextRlcd.reset();
        return exact;
    }
    if (m_leads != Leads::OnComponent)
        return measureLeads(m_leads, reported, m_strayFarad);
    const RlcdReading model = measureImpedance(m_component, testFrequencyHz(reported.FreqIndex));
    // One factor on both parts scales R, L and |Z| by it and C by its inverse, in either
    // circuit, so the primary shown moves by the counts drawn and D and Q stay.
    const double factor = noiseFactor(primaryCountShare(reported, model));
    return {model.rs * factor, model.xs * factor};
}

double MeterModel::noiseFactor(double countShare)
{
    if (m_noiseCounts == 0)
        return 1;
    std::uniform_real_distribution<double> counts(-m_noiseCounts, m_noiseCounts);
    return 1 + counts(m_random) * countShare;
}

} // namespace sim
