/*
 * Draws lot values and their readings from an mt19937 seeded by the settings, so one seed yields
 * one lot. drawValue picks an outlier or a normally spread value. drawSettling makes one or two
 * readings, each off the value or an overload. drawPlacement adds the value after them, up to
 * stayReadings. Every draw consumes the generator in call order, so reordering calls changes the
 * lot a seed gives.
 */
#include "sim/lot_draw.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace sim {
namespace {

constexpr double kPercent = 100;
// The share of settling readings that are an overload rather than a value off.
constexpr double kSettlingOverloadShare = 0.25;
// Either way alike: up or down, one settling reading or two.
constexpr double kEvenChance = 0.5;

std::string text(double number)
{
    std::ostringstream written;
    written << number;
    return written.str();
}

void require(bool holds, const std::string& what)
{
    if (!holds)
        throw std::invalid_argument(what);
}

} // namespace

void requireDrawable(double nominal, const LotSettings& settings)
{
    // Each setting is checked in turn, and the first out of range throws with its value in the
    // message.
    require(std::isfinite(nominal) && nominal > 0,
            "the nominal value must be a number above zero, not " + text(nominal));
    require(settings.spreadPct >= 0 && settings.spreadPct <= kMostSpreadPct,
            "the spread must lie between 0 and " + text(kMostSpreadPct) + " %, not " + text(settings.spreadPct));
    require(settings.outliersPct >= 0 && settings.outliersPct <= kPercent,
            "the outliers must lie between 0 and " + text(kPercent) + " %, not " + text(settings.outliersPct));
    // With at most 2 settling readings and at least 6 stays, the resize in drawPlacement never
    // cuts the settling off.
    require(settings.stayReadings >= kLeastStayReadings,
            "a part must stay at least " + text(kLeastStayReadings) + " readings, not " + text(settings.stayReadings));
    require(settings.emptyReadings >= 0,
            "the fixture cannot be empty for fewer than no readings: " + text(settings.emptyReadings));
}

LotDraw::LotDraw(double nominal, const LotSettings& settings) :
    m_nominal(nominal), m_settings(settings), m_random(settings.seed)
{
    requireDrawable(nominal, settings);
}

double LotDraw::drawValue()
{
    // The outlier chance is drawn first for every part; an outliersPct of 5 gives a share of 0.05.
    if (chance(m_settings.outliersPct / kPercent))
        return drawOff(m_nominal, kOutlierLeastOffPct, kOutlierMostOffPct);
    // A normal distribution takes no zero deviation: a lot without spread is its nominal.
    if (m_settings.spreadPct == 0)
        return m_nominal;
    // The standard deviation is nominal × spread / 100: 4700 ohm at 0.3 % gives 14.1 ohm.
    std::normal_distribution<double> spread(m_nominal, m_nominal * m_settings.spreadPct / kPercent);
    return spread(m_random);
}

std::vector<double> LotDraw::drawSettling(double value)
{
    std::vector<double> readings(chance(kEvenChance) ? 1 : kMostSettlingReadings);
    for (double& reading : readings)
        reading =
            chance(kSettlingOverloadShare) ? kOverload : drawOff(value, kSettlingLeastOffPct, kSettlingMostOffPct);
    return readings;
}

Placement LotDraw::drawPlacement()
{
    const double value = drawValue();
    Placement placement{drawSettling(value)};
    // The settling readings are kept and the value fills up the rest: 2 settling readings with
    // stayReadings 8 leave 6 readings of the value.
    placement.readings.resize(std::size_t(m_settings.stayReadings), value);
    return placement;
}

double LotDraw::drawOff(double value, double leastPct, double mostPct)
{
    const double offPct = std::uniform_real_distribution<double>(leastPct, mostPct)(m_random);
    // The direction is drawn after the size: 100 moved 3 % down gives 97.
    return value * (1 + (chance(kEvenChance) ? offPct : -offPct) / kPercent);
}

bool LotDraw::chance(double share)
{
    return std::bernoulli_distribution(share)(m_random);
}

} // namespace sim
