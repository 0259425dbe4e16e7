#pragma once
#include "sim/fixture.h"
#include "sim/fixture_steps.h"
#include "sim/lot_draw.h"
#include "sim/meter_model.h"

#include <QObject>
#include <deque>
#include <optional>
#include <vector>

namespace sim {

class MeterSimulator;

// What the fixture holds for one reading: no part (number 0), or the part of this number,
// counted from 1 in the order the parts are placed, reading this value (ohm, farad, henry
// or kOverload).
struct FixtureReading {
    int part = 0;
    double value = 0;

    bool isEmpty() const { return part == 0; }
    bool operator==(const FixtureReading&) const = default;
};

// The operator at the fixture: places parts and takes them away, one reading at a time, and
// puts on the meter's leads what the fixture holds for each reading. It feeds exact
// sequences (each reading's value given), drawn lots, or single parts by hand.
//
// A part is fed once it is taken off the fixture: at the first reading that no longer
// measures it, empty or another part's.
class FixtureFeeder : public QObject {
    Q_OBJECT
public:
    // Feeds the simulator's meter: the fixture moves on by one reading just before each
    // reading the simulator reports on its own (its report interval), never for a frame
    // sent on demand. Owned by the simulator.
    FixtureFeeder(MeterSimulator& simulator, const Fixture& fixture, const LotSettings& lot);
    // Feeds a meter alone: the caller calls advance() before each of the meter's frames.
    // Throws std::invalid_argument for lot settings out of range, as LotDraw does.
    FixtureFeeder(MeterModel& meter, const Fixture& fixture, const LotSettings& lot, QObject* parent = nullptr);

    // A feed plays the steps, or draws this many parts from the lot (none: without end),
    // each after the lot's empty readings; a part the fixture holds is taken away first.
    // Once done, the fixture stays empty and fed() says so. Throws std::logic_error while a
    // feed is under way.
    void feed(const std::vector<FixtureStep>& steps);
    void feedLot(std::optional<int> parts);
    bool isFeeding() const { return m_feeding; }

    // By hand, between feeds (each throws std::logic_error while a feed is under way):
    // a part of this value, or one drawn from the lot, is placed, its contact settling first
    // as the lot's parts do, and lies there until removed or swapped for the next one.
    FixtureReading place(std::optional<double> value = std::nullopt);
    // A part that has lain on the fixture since before the next reading: no settling.
    FixtureReading placeSettled(double value);
    // Takes away the part the fixture holds; throws std::logic_error when it holds none.
    FixtureReading remove();
    // The part lying on the fixture by hand, or none (part 0).
    const FixtureReading& partByHand() const { return m_rest; }

    // What the last reading measured (nothing yet: an empty fixture).
    const FixtureReading& current() const { return m_current; }
    // Parts taken off the fixture so far.
    int partsFed() const { return m_fed; }

    // The fixture's next reading onto the meter's leads.
    void advance();

signals:
    void partPlaced(int part);
    void partRemoved(int part);
    // A feed is done: its last part has been taken away, and the fixture is empty.
    void fed(int partsFed);

private:
    void requireNoFeed() const;
    static void requirePlayable(const FixtureStep& step);
    void startFeed();
    void queuePlacement(const std::vector<double>& readings);
    void queueEmpty(int readings);
    void queueDrawnPart();
    void moveTo(const FixtureReading& next);

    MeterModel& m_meter;
    Fixture m_fixture;
    LotDraw m_lot;

    bool m_feeding = false;
    std::optional<int> m_partsToDraw; // of the lot fed; none: without end

    std::deque<FixtureReading> m_queue;
    FixtureReading m_rest; // what the fixture holds once the queue has run out
    FixtureReading m_current;
    int m_placed = 0;
    int m_fed = 0;
};

} // namespace sim
