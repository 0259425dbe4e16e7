#include "meter/quantity_format.h"
#include "meter/decimal_format.h"
#include "meter/rounded_decimal.h"
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace meter {

namespace {

constexpr int kScaledPrecision = 5;
// Volts are written with four significant digits, down to millivolts.
constexpr int kVoltsPrecision = 4;
constexpr int kVoltsDecimals = 3;
// From one millifarad the display writes whole microfarads.
constexpr int kWholeMicrofaradPrecision = 7;

enum class Prefix { None, Mega, Kilo, Milli, Micro, Nano, Pico };

QString PrefixText(Prefix prefix, const UnitTexts& texts)
{
    switch (prefix) {
    case Prefix::None: return {};
    case Prefix::Mega: return texts.mega;
    case Prefix::Kilo: return texts.kilo;
    case Prefix::Milli: return texts.milli;
    case Prefix::Micro: return texts.micro;
    case Prefix::Nano: return texts.nano;
    case Prefix::Pico: return texts.pico;
    }
    return {};
}

// How the display writes a value on its range: the number value × 10^shift with at most
// `precision` significant digits and `decimals` digits after the separator, then the prefix.
// The same scale gives the text and the step of its last digit, so the two never disagree.
struct DisplayScale {
    int shift;
    int decimals;
    Prefix prefix;
    int precision = kScaledPrecision;
};

// From the top, the first row whose threshold the value reaches wins.
struct ScaleRow {
    double threshold;
    DisplayScale scale;
};

constexpr std::array<ScaleRow, 11> kScaleRows = {{
    {1e7, {-6, 3, Prefix::Mega}},
    {1e6, {-6, 4, Prefix::Mega}},
    {1e5, {-3, 2, Prefix::Kilo}},
    {1e4, {-3, 3, Prefix::Kilo}},
    {1e3, {-3, 4, Prefix::Kilo}},
    {1e2, {0, 2, Prefix::None}},
    {1e1, {0, 3, Prefix::None}},
    {1.0, {0, 4, Prefix::None}},
    {0.1, {3, 2, Prefix::Milli}},
    {0.01, {3, 3, Prefix::Milli}},
    {0.001, {3, 4, Prefix::Milli}},
}};

// Divides by the exact power of ten rather than multiplying by an inexact 1e-6, so values
// that sit on a rounding boundary print the way they read.
double Shifted(double v, int shift)
{
    const double power = std::pow(10.0, std::abs(shift));
    return shift < 0 ? v / power : v * power;
}

QString Written(double v, const DisplayScale& scale, const UnitTexts& texts)
{
    return FormatDecimal(Shifted(v, scale.shift), scale.precision, scale.decimals, true) + u' '
        + PrefixText(scale.prefix, texts);
}

// One count of the last digit written: the place of the last decimal, or of the last
// significant digit where the precision ends first, back in the value's own unit.
double CountOf(double v, const DisplayScale& scale)
{
    const double written = std::fabs(Shifted(v, scale.shift));
    int lastPower = -scale.decimals;
    if (written > 0 && std::isfinite(written))
        lastPower = std::max(lastPower, LeadingDigitPower(written) - (scale.precision - 1));
    return Shifted(std::pow(10.0, lastPower), -scale.shift);
}

// The rows that hold for every quantity; nullopt below one milli.
std::optional<DisplayScale> ScaleFromMilliUp(double v)
{
    for (const ScaleRow& row : kScaleRows)
        if (v >= row.threshold)
            return row.scale;
    return std::nullopt;
}

// Small inductances stay in micro; the usable digits depend on the test frequency.
DisplayScale SmallInductanceScale(double v, qint32 testFreqHz)
{
    int decimals = 4;
    if (testFreqHz == 100 || v >= 1e-4)
        decimals = 2;
    else if (testFreqHz == 1000 || v >= 1e-5)
        decimals = 3;
    return {6, decimals, Prefix::Micro};
}

DisplayScale SmallValueScale(double v, qint32 testFreqHz)
{
    if (v >= 1e-4)
        return {6, 2, Prefix::Micro};
    if (v >= 1e-5)
        return {6, 3, Prefix::Micro};
    if (v >= 1e-6)
        return {6, 4, Prefix::Micro};
    if (v >= 1e-7)
        return {9, 2, Prefix::Nano};
    if (v >= 1e-8)
        return {9, 3, Prefix::Nano};
    if (v >= 1e-9)
        return {9, 4, Prefix::Nano};
    if (v >= 1e-10 || testFreqHz == 100)
        return {12, 2, Prefix::Pico};
    if (v >= 1e-11 || testFreqHz == 1000)
        return {12, 3, Prefix::Pico};
    return {12, 4, Prefix::Pico};
}

DisplayScale ScaledScale(double value, bool inductance, qint32 testFreqHz)
{
    if (auto scale = ScaleFromMilliUp(value))
        return *scale;
    return inductance ? SmallInductanceScale(value, testFreqHz) : SmallValueScale(value, testFreqHz);
}

// Below ten ohm the display keeps the unit and gives the digits to decimals.
DisplayScale ResistanceScale(double ohms)
{
    if (ohms < 1)
        return {0, 4, Prefix::None};
    if (ohms < 10)
        return {0, 3, Prefix::None};
    return *ScaleFromMilliUp(ohms); // ten ohm and more never reach the small rows
}

DisplayScale CapacitanceScale(double farad, qint32 testFreqHz)
{
    if (farad >= 0.001)
        return {6, 0, Prefix::Micro, kWholeMicrofaradPrecision};
    return ScaledScale(farad, false, testFreqHz);
}

constexpr DisplayScale kVoltsScale = {0, kVoltsDecimals, Prefix::None, kVoltsPrecision};

// Overload texts carry the locale's decimal separator like every other number.
QString Overload(const QString& integer, const QString& prefixAndUnit)
{
    return u'>' + integer + QLocale().decimalPoint() + QStringLiteral("00 ") + prefixAndUnit;
}

int IntegerDigitsUpToFour(double v)
{
    if (v < 10)
        return 1;
    if (v < 100)
        return 2;
    if (v < 1000)
        return 3;
    return 4;
}

} // namespace

bool IsResistanceOverload(double ohms)
{
    return ohms > kResistanceOverloadAboveOhm;
}

bool IsInductanceOverload(double henry)
{
    return henry > kInductanceOverloadAboveHenry;
}

bool IsCapacitanceOverload(double farad)
{
    return farad >= kCapacitanceOverloadFromFarad;
}

QString FormatScaled(double value, bool inductance, qint32 testFreqHz, const UnitTexts& texts)
{
    return Written(value, ScaledScale(value, inductance, testFreqHz), texts);
}

QString FormatResistance(double ohms, const UnitTexts& texts)
{
    if (IsResistanceOverload(ohms))
        return Overload(QStringLiteral("20"), texts.mega) + texts.ohm;
    return Written(ohms, ResistanceScale(ohms), texts) + texts.ohm;
}

QString FormatInductance(double henry, qint32 testFreqHz, const UnitTexts& texts)
{
    if (IsInductanceOverload(henry))
        return QStringLiteral(">500 ") + texts.henry;
    return FormatScaled(henry, true, testFreqHz, texts) + texts.henry;
}

QString FormatCapacitance(double farad, qint32 testFreqHz, const UnitTexts& texts)
{
    if (IsCapacitanceOverload(farad))
        return Overload(QStringLiteral("22"), texts.milli + texts.farad);
    return Written(farad, CapacitanceScale(farad, testFreqHz), texts) + texts.farad;
}

QString FormatVolts(double volts, const UnitTexts& texts)
{
    return Written(volts, kVoltsScale, texts) + texts.volt;
}

double ResistanceCount(double ohms)
{
    return CountOf(ohms, ResistanceScale(ohms));
}

double InductanceCount(double henry, qint32 testFreqHz)
{
    return CountOf(henry, ScaledScale(henry, true, testFreqHz));
}

double CapacitanceCount(double farad, qint32 testFreqHz)
{
    return CountOf(farad, CapacitanceScale(farad, testFreqHz));
}

double VoltsCount(double volts)
{
    return CountOf(volts, kVoltsScale);
}

QString FormatRatio(double ratio)
{
    return FormatDecimal(ratio, 5, 5 - IntegerDigitsUpToFour(ratio), false);
}

QString FormatAngle(double degrees)
{
    return FormatDecimal(degrees, 4, 4, true) + QStringLiteral("\u00B0");
}

QString FormatFrequency(qint32 hertz, const UnitTexts& texts)
{
    if (hertz > 999)
        return QString::number(hertz / 1000) + u' ' + texts.kilo + texts.hertz;
    return QString::number(hertz) + u' ' + texts.hertz;
}

} // namespace meter
