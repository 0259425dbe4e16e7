#pragma once
#include "recording/log_cell.h"

#include <deque>
#include <optional>

namespace session {

// How parts are told apart in a stream of readings: below the presence level (or past the
// meter's range) the fixture is empty; a part has settled once the last settleReadings
// readings of its run lie within ±tolerancePct % of their median.
struct CaptureRule {
    double presence = 0;
    int settleReadings = 3;
    double tolerancePct = 0.5;
};

// What the fixture holds, as the readings tell it.
enum class FixtureState { Empty, Settling, Captured };

// What one reading comes to.
struct CaptureStep {
    enum class Kind {
        None,       // nothing to record or tell
        Capture,    // a part settled: record `row`
        NotSettled, // a part was taken away before it settled
        Bounce,     // a single occupied reading between empty ones
    };
    Kind kind = Kind::None;
    recording::LogRow row;            // the reading that stands for the part, as it came
    bool changedWithoutEmpty = false; // another part settled where one was captured
};

// One row per part, the way a bench comparator is triggered once per part: the readings
// while recording come in one by one and the capture says when a part has settled and
// which reading stands for it (the one whose primary is the median of the settled ones,
// the lower middle one for an even count, never an average). After a capture nothing is
// recorded until the fixture has been seen empty, however long the part stays; while
// captured, a new settled run whose median differs from the captured value by more than
// twice the tolerance is another part, put in without the fixture being seen empty.
//
// A run restarts when the shown quantity, the frequency, the level, the circuit or the part
// changes: its readings cannot be compared. While captured, readings of another kind than
// the captured one are passed over until the fixture is empty. The capture keeps the last
// readings of a run only, so that a part left on the fixture for an hour costs nothing.
class PartCapture {
public:
    FixtureState state() const { return m_state; }
    // The readings a settled part was seen for, and their spread around the median, in
    // percent, for the row of the last capture.
    int settledReadings() const { return m_settledReadings; }
    double settledSpreadPct() const { return m_settledSpreadPct; }

    // A reading the recording takes while it runs.
    CaptureStep see(const recording::LogRow& reading, const CaptureRule& rule);
    // Recording starts or stops: whatever was seen is forgotten. True when a part was
    // settling, which is dropped.
    bool forget();

private:
    struct Settled {
        recording::LogRow row;
        double median = 0;
        double spreadPct = 0;
    };
    void startRun(const recording::LogRow& reading);
    void extendRun(const recording::LogRow& reading, int keep);
    std::optional<Settled> settled(const CaptureRule& rule) const;
    CaptureStep emptied();
    CaptureStep capture(const Settled& part, bool changedWithoutEmpty);

    FixtureState m_state = FixtureState::Empty;
    std::deque<recording::LogRow> m_run; // the last readings of the run, oldest first
    int m_runLength = 0;                 // every occupied reading of the run
    std::optional<double> m_captured;    // the captured part's primary value
    recording::LogRow m_capturedRow;     // and the reading that stood for it
    int m_settledReadings = 0;
    double m_settledSpreadPct = 0;
};

} // namespace session
