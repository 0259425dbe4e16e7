// The simulated meter's noise is a count of its display's last digit on the range of the
// value shown, so a steady part settles under the capture rule's tightest tolerance, 0.2 %
// of the median of its last three readings, on every range of R, C and L.
#include "shown_primary.h"
#include "simulator_line.h"

#include "meter/quantity_format.h"
#include "sim/lot_draw.h"
#include "sim/meter_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using sim::ComponentKind;

constexpr double kNoiseCounts = 1;
constexpr double kCaptureTolerance = 0.002; // the capture rule's least tolerance: 0.2 %
constexpr int kReadings = 60;
// What a frame's single-precision floats and the decoder's arithmetic leave of a value.
constexpr double kFloatShare = 1e-6;

struct KindRanges {
    const char* name;
    ComponentKind kind;
    meter::PrimaryParameter shown;
    int lowestDecade; // the values tried: 1.5 and 4.7 times each power of ten from here
    double overload;  // up to the display's overload
};

// Every range of the display for each kind, from its smallest row to its largest short of
// an overload. Two values a decade: a part near the bottom of a range meets the coarsest
// resolution there is on it, one near the top the finest. On the four-digit ranges (below
// ten ohm, from a millifarad) a part at the very bottom, 1.000 Ω, would meet the 0.2 % at
// its edge: two readings a count either side lie two counts apart.
const std::vector<KindRanges> kKinds = {
    {"R", ComponentKind::Resistor, meter::PrimaryParameter::Resistance, -1, meter::kResistanceOverloadAboveOhm},
    {"C", ComponentKind::Capacitor, meter::PrimaryParameter::Capacitance, -12, meter::kCapacitanceOverloadFromFarad},
    {"L", ComponentKind::Inductor, meter::PrimaryParameter::Inductance, -6, meter::kInductanceOverloadAboveHenry},
};
constexpr std::array<double, 2> kMantissas = {1.5, 4.7};

std::vector<double> valuesTried(const KindRanges& kind)
{
    std::vector<double> values;
    for (int decade = kind.lowestDecade; kMantissas.front() * std::pow(10.0, decade) < kind.overload; ++decade)
        for (const double mantissa : kMantissas)
            if (mantissa * std::pow(10.0, decade) < kind.overload)
                values.push_back(mantissa * std::pow(10.0, decade));
    return values;
}

// One count of the display's last digit for a value shown of this kind, at the frequency the
// meter picks for it.
double countOf(meter::PrimaryParameter shown, double value, const QByteArray& frame)
{
    const int hertz = sim::testFrequencyHz(byteAt(frame, 8) & 0x1F);
    switch (shown) {
    case meter::PrimaryParameter::Capacitance: return meter::CapacitanceCount(value, hertz);
    case meter::PrimaryParameter::Inductance: return meter::InductanceCount(value, hertz);
    default: return meter::ResistanceCount(value);
    }
}

std::vector<double> shownValues(sim::MeterModel& meter, int count)
{
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(shownPrimary(meter.nextFrame()).value.value);
    return values;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

TEST(DisplayNoise, SteadyPartsWobbleByACountAndSettleWithinTheTightestCaptureTolerance)
{
    for (const KindRanges& kind : kKinds) {
        for (const double value : valuesTried(kind)) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << value);
            sim::Component part = sim::defaultComponent(kind.kind);
            part.value = value;
            sim::MeterModel quiet;
            quiet.setComponent(part);
            const QByteArray quietFrame = quiet.nextFrame();
            const ShownPrimary steady = shownPrimary(quietFrame);
            ASSERT_EQ(steady.kind, kind.shown);
            ASSERT_FALSE(steady.value.overload);
            const double count = countOf(kind.shown, steady.value.value, quietFrame);

            sim::MeterModel noisy;
            noisy.setComponent(part);
            noisy.setDisplayNoise(kNoiseCounts, 7);
            const std::vector<double> readings = shownValues(noisy, kReadings);
            double widest = 0;
            for (const double reading : readings) {
                widest = std::max(widest, std::fabs(reading - steady.value.value));
                EXPECT_LE(std::fabs(reading - steady.value.value),
                          kNoiseCounts * count + steady.value.value * kFloatShare);
            }
            EXPECT_GT(widest, count / 2) << "the last digit wobbles";
            for (std::size_t end = sim::kCaptureReadings; end <= readings.size(); ++end) {
                const std::vector<double> last(readings.begin() + std::ptrdiff_t(end - sim::kCaptureReadings),
                                               readings.begin() + std::ptrdiff_t(end));
                const double middle = median(last);
                for (const double reading : last)
                    EXPECT_LE(std::fabs(reading - middle), kCaptureTolerance * middle);
            }
        }
    }
}

// The resistance, diode and voltage views wobble by a count of their own last digits.
TEST(DisplayNoise, ResistanceDiodeAndVoltageReadingsWobbleByACountOfTheirDisplays)
{
    struct Case {
        const char* name;
        sim::MeterMode mode;
        sim::RdSubject subject;
        int offset;   // of the float in the frame
        double shown; // the value at that offset without noise
        double count; // in the unit the frame carries
    };
    const std::vector<Case> cases = {
        {"resistor", sim::MeterMode::Rd, sim::RdSubject::Component, 0, 4700, meter::ResistanceCount(4700)},
        {"diode forward voltage, millivolts", sim::MeterMode::Rd, sim::RdSubject::DiodeForward, 0, 650,
         1000 * meter::VoltsCount(0.65)},
        {"voltage", sim::MeterMode::U, sim::RdSubject::Component, 8, 1.5, meter::VoltsCount(1.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::MeterModel meter;
        meter.setMode(c.mode);
        meter.setRdSubject(c.subject);
        meter.setDisplayNoise(kNoiseCounts, 3);
        double widest = 0;
        for (int i = 0; i < kReadings; ++i) {
            const double off = std::fabs(floatAt(meter.nextFrame(), c.offset) - c.shown);
            widest = std::max(widest, off);
            EXPECT_LE(off, kNoiseCounts * c.count + c.shown * kFloatShare);
        }
        EXPECT_GT(widest, c.count / 2);
    }
}

} // namespace
