/*
 * Turns a stream of readings into one captured row per part, using a three-state machine. see
 * moves each reading through Empty, Settling and Captured. startRun and extendRun keep a window of
 * the latest comparable readings, and settled tests that window against its median. capture stores
 * the captured value and row and clears the run, while emptied returns to Empty and reports a part
 * lost while settling. forget resets all of this between recordings.
 */
#include "session/part_capture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace session {
namespace {

constexpr double kPercent = 100;

// A reading past the meter's range, or without a primary value, shows no part.
bool occupied(const recording::LogRow& reading, double presence)
{
    const std::optional<recording::MeasuredValue>& primary = reading.numbers->values.primary;
    // A reading with no primary, or an overloaded one, counts as empty whatever its value; the
    // magnitude is compared, so negative readings count by their size.
    return primary && !primary->overload && std::abs(primary->value) >= presence;
}

double primaryOf(const recording::LogRow& reading)
{
    return reading.numbers->values.primary->value;
}

// Readings of one quantity at one frequency, level and circuit, for one part, can be
// compared; others cannot.
bool sameKind(const recording::LogRow& a, const recording::LogRow& b)
{
    const recording::ReadingValues& x = a.numbers->values;
    const recording::ReadingValues& y = b.numbers->values;
    return x.primaryKind == y.primaryKind && x.frequencyHz == y.frequencyHz && x.levelV == y.levelV
        && x.series == y.series && a.part == b.part;
}

bool within(double value, double reference, double tolerancePct)
{
    // For example, a reference of 100 at 0.5 % allows 99.5 to 100.5; a zero reference allows only
    // an exact match.
    return std::abs(value - reference) <= std::abs(reference) * tolerancePct / kPercent;
}

} // namespace

CaptureStep PartCapture::see(const recording::LogRow& reading, const CaptureRule& rule)
{
    if (!occupied(reading, rule.presence))
        return emptied();
    switch (m_state) {
    case FixtureState::Empty:
        m_state = FixtureState::Settling;
        startRun(reading);
        break;
    case FixtureState::Settling:
        if (sameKind(m_run.back(), reading))
            extendRun(reading, rule.settleReadings);
        else
            startRun(reading);
        break;
    case FixtureState::Captured:
        // The captured part is still there while its readings stay near its value.
        if (!sameKind(m_capturedRow, reading))
            return {};
        // The tolerance is doubled here: at 0.5 %, a captured 100 keeps readings from 99 to 101 as
        // the same part, and each such reading discards any run towards a new part.
        if (within(primaryOf(reading), *m_captured, 2 * rule.tolerancePct)) {
            m_run.clear();
            m_runLength = 0;
            return {};
        }
        // Readings outside that band build a run, and once it settles it is captured as another
        // part.
        extendRun(reading, rule.settleReadings);
        if (const std::optional<Settled> other = settled(rule))
            return capture(*other, true);
        return {};
    }
    if (const std::optional<Settled> part = settled(rule))
        return capture(*part, false);
    return {};
}

bool PartCapture::forget()
{
    const bool settling = m_state == FixtureState::Settling;
    m_state = FixtureState::Empty;
    m_run.clear();
    m_runLength = 0;
    m_captured.reset();
    return settling;
}

void PartCapture::startRun(const recording::LogRow& reading)
{
    m_run.assign(1, reading);
    m_runLength = 1;
}

void PartCapture::extendRun(const recording::LogRow& reading, int keep)
{
    m_run.push_back(reading);
    ++m_runLength;
    // Only keep readings are held, while m_runLength counts every reading of the run for
    // settledReadings.
    while (int(m_run.size()) > keep)
        m_run.pop_front();
}

// The last readings, as many as the rule asks, within the tolerance of their median.
std::optional<PartCapture::Settled> PartCapture::settled(const CaptureRule& rule) const
{
    // The empty check guards the median index when settleReadings is zero or less.
    if (int(m_run.size()) < rule.settleReadings || m_run.empty())
        return std::nullopt;
    std::vector<double> values;
    for (const recording::LogRow& reading : m_run)
        values.push_back(primaryOf(reading));
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // This takes the lower middle value: for 1, 2, 3, 4 the index is (4 − 1) / 2 = 1, which gives
    // 2.
    const double median = sorted[(sorted.size() - 1) / 2];
    // Checking the two extremes is enough, since every other value lies between them.
    if (!within(sorted.front(), median, rule.tolerancePct) || !within(sorted.back(), median, rule.tolerancePct))
        return std::nullopt;
    // The median is one of the values, so find always succeeds and returns the oldest reading that
    // holds it.
    const auto standing = std::find(values.begin(), values.end(), median);
    // For example, 99, 100 and 101 give a median of 100 and a spread of 2 %.
    const double spreadPct = median != 0 ? (sorted.back() - sorted.front()) / std::abs(median) * kPercent : 0;
    return Settled{m_run[std::size_t(standing - values.begin())], median, spreadPct};
}

CaptureStep PartCapture::emptied()
{
    const FixtureState was = std::exchange(m_state, FixtureState::Empty);
    const int seen = std::exchange(m_runLength, 0);
    m_run.clear();
    m_captured.reset();
    if (was != FixtureState::Settling)
        return {};
    CaptureStep step;
    // Two or more occupied readings that never settled count as not settled, and a single one is a
    // bounce; leaving Empty or Captured reports nothing.
    step.kind = seen >= 2 ? CaptureStep::Kind::NotSettled : CaptureStep::Kind::Bounce;
    return step;
}

CaptureStep PartCapture::capture(const Settled& part, bool changedWithoutEmpty)
{
    m_state = FixtureState::Captured;
    m_captured = part.median;
    m_capturedRow = part.row;
    m_settledReadings = m_runLength;
    m_settledSpreadPct = part.spreadPct;
    m_run.clear();
    m_runLength = 0;
    return {CaptureStep::Kind::Capture, part.row, changedWithoutEmpty};
}

} // namespace session
