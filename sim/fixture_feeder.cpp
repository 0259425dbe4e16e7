/*
 * Decides what the fixture holds at each reading and puts it on the meter's leads. feed and
 * feedLot start a feed that fills m_queue from given steps or lot draws. Between feeds, place,
 * placeSettled and remove change m_rest, the part lying there by hand. advance runs before each
 * reading, either from the simulator's aboutToReport or from the caller; it takes the queue's
 * front, or m_rest once the queue is empty. moveTo emits partRemoved and partPlaced when the part
 * number changes and counts the parts fed.
 */
#include "sim/fixture_feeder.h"

#include "sim/meter_simulator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace sim {

FixtureFeeder::FixtureFeeder(MeterSimulator& simulator, const Fixture& fixture, const LotSettings& lot) :
    FixtureFeeder(simulator.meter(), fixture, lot, &simulator)
{
    connect(&simulator, &MeterSimulator::aboutToReport, this, &FixtureFeeder::advance);
}

FixtureFeeder::FixtureFeeder(MeterModel& meter, const Fixture& fixture, const LotSettings& lot, QObject* parent) :
    QObject(parent), m_meter(meter), m_fixture(fixture), m_lot(fixture.part.value, lot)
{
}

void FixtureFeeder::feed(const std::vector<FixtureStep>& steps)
{
    // Every step is checked before the feed starts, so a bad sequence throws with the fixture
    // untouched.
    for (const FixtureStep& step : steps)
        requirePlayable(step);
    startFeed();
    // Zero parts to draw makes advance end the feed once the steps run out, instead of drawing
    // from the lot.
    m_partsToDraw = 0;
    for (const FixtureStep& step : steps) {
        if (const auto* placement = std::get_if<Placement>(&step))
            queuePlacement(placement->readings);
        else
            queueEmpty(std::get<EmptyStretch>(step).readings);
    }
}

void FixtureFeeder::feedLot(std::optional<int> parts)
{
    if (parts && *parts < 0)
        throw std::invalid_argument("a lot cannot have fewer than no parts");
    startFeed();
    m_partsToDraw = parts;
}

FixtureReading FixtureFeeder::place(std::optional<double> value)
{
    requireNoFeed();
    // placeSettled clears the queue and sets m_rest first, and the settling readings are queued
    // after. The next readings are therefore settling, then m_rest repeating.
    placeSettled(value ? *value : m_lot.drawValue());
    for (const double reading : m_lot.drawSettling(m_rest.value))
        m_queue.push_back({m_rest.part, reading});
    return m_rest;
}

FixtureReading FixtureFeeder::placeSettled(double value)
{
    requireNoFeed();
    if (!std::isfinite(value) || value <= 0)
        throw std::invalid_argument("a part's value must be a number above zero");
    m_queue.clear();
    // Each placement gets a new number, so placing the same value again still counts in moveTo as
    // a swap.
    m_rest = {++m_placed, value};
    return m_rest;
}

FixtureReading FixtureFeeder::remove()
{
    requireNoFeed();
    if (m_rest.isEmpty())
        throw std::logic_error("the fixture holds no part to remove");
    m_queue.clear();
    // The part is handed back and m_rest left empty; m_current changes only at the next advance.
    return std::exchange(m_rest, {});
}

void FixtureFeeder::advance()
{
    bool feedDone = false;
    // Once the queue runs dry, another lot part is drawn while any remain (nullopt never runs
    // out). Otherwise the feed ends: m_rest is empty, so this reading takes the last part away.
    if (m_feeding && m_queue.empty()) {
        if (m_partsToDraw != 0)
            queueDrawnPart();
        else
            feedDone = true;
    }
    FixtureReading next = m_rest;
    if (!m_queue.empty()) {
        next = m_queue.front();
        m_queue.pop_front();
    }
    moveTo(next);
    // fed is emitted after moveTo, so m_fed already counts the last part.
    if (feedDone) {
        m_feeding = false;
        emit fed(m_fed);
    }
}

void FixtureFeeder::requireNoFeed() const
{
    if (m_feeding)
        throw std::logic_error("a feed is under way: parts go on and off by hand only between feeds");
}

void FixtureFeeder::startFeed()
{
    requireNoFeed();
    m_queue.clear();
    // Any part held by hand is dropped, so it is taken away at the first reading the feed does not
    // fill.
    m_rest = {};
    m_feeding = true;
}

void FixtureFeeder::requirePlayable(const FixtureStep& step)
{
    if (const auto* placement = std::get_if<Placement>(&step)) {
        if (placement->readings.empty())
            throw std::invalid_argument("a part placed on the fixture is measured at least once");
    } else if (std::get<EmptyStretch>(step).readings < 0) {
        throw std::invalid_argument("the fixture cannot be empty for fewer than no readings");
    }
}

void FixtureFeeder::queuePlacement(const std::vector<double>& readings)
{
    ++m_placed;
    for (const double reading : readings)
        m_queue.push_back({m_placed, reading});
}

void FixtureFeeder::queueEmpty(int readings)
{
    m_queue.insert(m_queue.end(), std::size_t(readings), FixtureReading{});
}

void FixtureFeeder::queueDrawnPart()
{
    queueEmpty(m_lot.settings().emptyReadings);
    queuePlacement(m_lot.drawPlacement().readings);
    // Only a counted lot counts down; nullopt keeps drawing without end.
    if (m_partsToDraw)
        --*m_partsToDraw;
}

void FixtureFeeder::moveTo(const FixtureReading& next)
{
    // A part counts as fed at the first reading that no longer holds it, whether that reading is
    // empty or another part's.
    if (!m_current.isEmpty() && next.part != m_current.part) {
        ++m_fed;
        emit partRemoved(m_current.part);
    }
    // Worked out before m_current is overwritten, because it compares against the previous part.
    const bool placed = !next.isEmpty() && next.part != m_current.part;
    m_current = next;
    putOnLeads(m_meter, m_fixture, next.isEmpty() ? std::nullopt : std::optional(next.value));
    if (placed)
        emit partPlaced(next.part);
}

} // namespace sim
