/*
 * Works out the share of a shown value that one count of the display's last digit makes, using the
 * meter's count functions. primaryCountShare first turns a series reading into the primary of the
 * reported circuit.
 */
#include "sim/display_counts.h"

#include "meter/quantity_format.h"
#include "meter/reactance.h"

#include <cmath>

namespace sim {
namespace {

// Returns zero for a zero, infinite or NaN value, so a caller scaling by the share stays finite.
double shareOf(double count, double shown)
{
    const double magnitude = std::fabs(shown);
    return magnitude > 0 && std::isfinite(magnitude) ? count / magnitude : 0;
}

} // namespace

double primaryCountShare(const MeterSettings& reported, const RlcdReading& reading)
{
    const double rs = std::fabs(reading.rs);
    const double xs = std::fabs(reading.xs);
    const double squareSum = rs * rs + xs * xs;
    // For a parallel circuit, the series parts are converted with Rp = (rs² + xs²) / rs and Xp =
    // (rs² + xs²) / xs. With rs = xs = 1 this gives Rp = Xp = 2. A zero part gives infinity or
    // NaN, and shareOf maps that to 0.
    const bool series = reported.SerPer == 1;
    const double resistance = series ? rs : squareSum / rs;
    const double reactance = series ? xs : squareSum / xs;
    const int hertz = testFrequencyHz(reported.FreqIndex);
    switch (reported.PrimKind) {
    case kPrimC: {
        const double farad = meter::CapacitanceFromReactance(reactance, hertz);
        return shareOf(meter::CapacitanceCount(farad, hertz), farad);
    }
    case kPrimL: {
        const double henry = meter::InductanceFromReactance(reactance, hertz);
        return shareOf(meter::InductanceCount(henry, hertz), henry);
    }
    // |Z| is the same in either circuit, so it is taken from the series parts.
    case kPrimZ: return resistanceCountShare(std::sqrt(squareSum));
    default: return resistanceCountShare(resistance);
    }
}

double resistanceCountShare(double ohms)
{
    return shareOf(meter::ResistanceCount(ohms), ohms);
}

double voltsCountShare(double volts)
{
    return shareOf(meter::VoltsCount(volts), volts);
}

} // namespace sim
