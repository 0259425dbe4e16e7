/*
 * Checks how the meter turns measured values into text. FormatScaled picks the prefix and the
 * number of decimals from the value's size. For small values the number of decimals also depends
 * on the test frequency. The Format functions for each quantity add their unit, an overload text
 * and their own ranges. The Count functions give the value of one step in the last shown digit.
 * Both the English and the Russian unit texts are used, and the separators follow a locale whose
 * decimal mark is a comma.
 */
#include "meter/quantity_format.h"
#include "unit_texts_fixture.h"

namespace meter {
namespace {

struct ScaledCase {
    double value;
    bool inductance;
    qint32 testFreqHz;
    const char* expected; // with the English unit texts
};

// Lets gtest name a failing case by its inputs rather than printing its raw bytes.
void PrintTo(const ScaledCase& c, std::ostream* os)
{
    *os << c.value << (c.inductance ? " L" : "") << " at " << c.testFreqHz << " Hz";
}

// Each ScaledCase listed below runs once through PicksPrefixAndDecimalsByMagnitude.
class FormatScaledTest : public testing::LocaleTest, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(FormatScaledTest, PicksPrefixAndDecimalsByMagnitude)
{
    const ScaledCase& c = GetParam();
    // With no prefix the expected text ends in a space, as in "100.00 ".
    EXPECT_EQ(FormatScaled(c.value, c.inductance, c.testFreqHz, english), QString::fromUtf8(c.expected));
}

// The range is chosen before rounding: 999.996 stays without a prefix at two decimals and rounds
// to "1,000.00 " with a group separator, not to "1.0000 k".
INSTANTIATE_TEST_SUITE_P(
    FromMilliUp, FormatScaledTest,
    ::testing::Values(ScaledCase{12345678, false, 10000, "12.346 M"}, ScaledCase{1e7, false, 10000, "10.000 M"},
                      ScaledCase{1e6, false, 10000, "1.0000 M"}, ScaledCase{123456, false, 10000, "123.46 k"},
                      ScaledCase{1e4, false, 10000, "10.000 k"}, ScaledCase{1000, true, 10000, "1.0000 k"},
                      ScaledCase{999.996, false, 10000, "1,000.00 "}, ScaledCase{100, false, 10000, "100.00 "},
                      ScaledCase{10, false, 10000, "10.000 "}, ScaledCase{1, false, 10000, "1.0000 "},
                      ScaledCase{0.1, false, 10000, "100.00 m"}, ScaledCase{0.01, false, 10000, "10.000 m"},
                      ScaledCase{0.001, true, 100, "1.0000 m"}));

// At 4.7 μ the decimals grow with frequency: 2 at 100 Hz, 3 at 1000 Hz, 4 at 10000 Hz. At 470 μ
// the frequency makes no difference.
INSTANTIATE_TEST_SUITE_P(SmallInductance, FormatScaledTest,
                         ::testing::Values(ScaledCase{0.00047, true, 100, "470.00 \u03BC"},
                                           ScaledCase{0.00047, true, 10000, "470.00 \u03BC"},
                                           ScaledCase{0.0000047, true, 100, "4.70 \u03BC"},
                                           ScaledCase{0.0000047, true, 1000, "4.700 \u03BC"},
                                           ScaledCase{0.0000047, true, 10000, "4.7000 \u03BC"},
                                           ScaledCase{0.000047, true, 10000, "47.000 \u03BC"},
                                           // inductance never leaves micro
                                           ScaledCase{1e-9, true, 10000, "0.0010 \u03BC"}));

// Values that are not inductances go down through nano to pico. There the frequency cuts decimals
// again: 4.7e-11 is "47.00 p" at 100 Hz and "47.000 p" at 10000 Hz.
INSTANTIATE_TEST_SUITE_P(
    SmallOtherwise, FormatScaledTest,
    ::testing::Values(ScaledCase{1e-4, false, 100, "100.00 \u03BC"}, ScaledCase{1e-5, false, 100, "10.000 \u03BC"},
                      ScaledCase{1e-6, false, 100, "1.0000 \u03BC"}, ScaledCase{4.7e-7, false, 100, "470.00 n"},
                      ScaledCase{4.7e-8, false, 100, "47.000 n"}, ScaledCase{4.7e-9, false, 100, "4.7000 n"},
                      ScaledCase{4.7e-10, false, 10000, "470.00 p"}, ScaledCase{4.7e-11, false, 100, "47.00 p"},
                      ScaledCase{4.7e-11, false, 10000, "47.000 p"}, ScaledCase{4.7e-12, false, 100, "4.70 p"},
                      ScaledCase{4.7e-12, false, 1000, "4.700 p"}, ScaledCase{4.7e-12, false, 10000, "4.7000 p"}));

class QuantityFormatTest : public testing::LocaleTest {};

// Only values above 2e7 give the overload text; 2e7 itself still prints. From 1 Ω up to 10 Ω there
// are three decimals, not the four that FormatScaled gives.
TEST_F(QuantityFormatTest, ResistanceRangesAndOverload)
{
    EXPECT_EQ(FormatResistance(20000001, english), QStringLiteral(">20.00 M\u03A9"));
    EXPECT_EQ(FormatResistance(2e7, english), QStringLiteral("20.000 M\u03A9"));
    EXPECT_EQ(FormatResistance(0.5, english), QStringLiteral("0.5000 \u03A9"));
    EXPECT_EQ(FormatResistance(1, english), QStringLiteral("1.000 \u03A9"));
    EXPECT_EQ(FormatResistance(10, english), QStringLiteral("10.000 \u03A9"));
    EXPECT_EQ(FormatResistance(4700, russian), QStringLiteral("4.7000 кОм"));
}

TEST_F(QuantityFormatTest, InductanceOverloadStartsAboveFiveHundred)
{
    // The limit is strict: 500 prints, and 500.0001 gives ">500 H".
    EXPECT_EQ(FormatInductance(500.0001, 1000, english), QStringLiteral(">500 H"));
    EXPECT_EQ(FormatInductance(500, 1000, english), QStringLiteral("500.00 H"));
    EXPECT_EQ(FormatInductance(0.0000047, 1000, russian), QStringLiteral("4.700 мкГн"));
}

TEST_F(QuantityFormatTest, CapacitanceFromMilliFaradIsWholeMicroFarads)
{
    // At 0.01 F the overload text ">22.00 mF" appears. Just below it, 0.0099999 rounds to a whole
    // "10,000 μF".
    EXPECT_EQ(FormatCapacitance(0.01, 1000, english), QStringLiteral(">22.00 mF"));
    EXPECT_EQ(FormatCapacitance(0.0099999, 1000, english), QStringLiteral("10,000 \u03BCF"));
    EXPECT_EQ(FormatCapacitance(0.0047, 1000, english), QStringLiteral("4,700 \u03BCF"));
    EXPECT_EQ(FormatCapacitance(0.00099, 1000, english), QStringLiteral("990.00 \u03BCF"));
    EXPECT_EQ(FormatCapacitance(4.7e-10, 1000, russian), QStringLiteral("470.00 пФ"));
}

// Group and decimal marks swap: "4.700 μF" is four thousand seven hundred, and the overload and
// angle texts switch to a comma too.
TEST_F(QuantityFormatTest, OverloadsAndGroupsFollowACommaDecimalLocale)
{
    UseCommaDecimalLocale();
    EXPECT_EQ(FormatResistance(3e7, english), QStringLiteral(">20,00 M\u03A9"));
    EXPECT_EQ(FormatCapacitance(0.5, 1000, english), QStringLiteral(">22,00 mF"));
    EXPECT_EQ(FormatCapacitance(0.0047, 1000, english), QStringLiteral("4.700 \u03BCF"));
    EXPECT_EQ(FormatScaled(999.996, false, 1000, english), QStringLiteral("1.000,00 "));
    EXPECT_EQ(FormatAngle(-12.3456), QStringLiteral("-12,3500\u00B0"));
}

// No group separator is used, and a number does not change form once rounded: 9999.99 becomes
// "10000.0", while 123456 goes to "1.2346E5".
TEST_F(QuantityFormatTest, RatioKeepsFiveDigitsWithoutGrouping)
{
    const std::vector<std::pair<double, QString>> cases = {
        {0.0, "0.0000"},      {0.012345, "0.0123"}, {12.345, "12.345"},   {1234.56, "1234.6"},
        {9999.99, "10000.0"}, {12345.6, "12346.0"}, {123456, "1.2346E5"}, {1234567, "1.2346E6"},
    };
    for (const auto& [ratio, expected] : cases)
        EXPECT_EQ(FormatRatio(ratio), expected) << ratio;
}

// Rounded to four significant digits, then padded to four decimals: -12.3456 becomes -12.35, shown
// as "-12.3500°".
TEST_F(QuantityFormatTest, AngleHasFourSignificantDigitsAndDegreeSign)
{
    EXPECT_EQ(FormatAngle(-12.3456), QStringLiteral("-12.3500\u00B0"));
    EXPECT_EQ(FormatAngle(5.6789), QStringLiteral("5.6790\u00B0"));
    EXPECT_EQ(FormatAngle(-45), QStringLiteral("-45.0000\u00B0"));
}

// One count is the step between neighbouring texts, on every kind of range: the rows from
// milli up, the small values in micro, nano and pico at each test frequency, the resistances
// below ten ohm, whole microfarads and volts. Where the significant digits end before the
// decimals do, the padding zero never moves: 12.340 V steps by 10 mV.
TEST_F(QuantityFormatTest, OneCountIsTheStepBetweenNeighbouringTexts)
{
    struct Case {
        const char* expectedText;
        QString text;
        double count;
        double expectedCount;
    };
    // Each expected count is one step in the last shown digit: "4.7000 kΩ" steps by 0.1 Ω, "4,700
    // μF" by 1e-6 F, and "4.70 pF" at 100 Hz by 1e-14 F.
    const std::vector<Case> cases = {
        {"4.7000 k\u03A9", FormatResistance(4700, english), ResistanceCount(4700), 0.1},
        {"20.000 M\u03A9", FormatResistance(2e7, english), ResistanceCount(2e7), 1000},
        {"150.00 \u03A9", FormatResistance(150, english), ResistanceCount(150), 0.01},
        {"4.700 \u03A9", FormatResistance(4.7, english), ResistanceCount(4.7), 0.001},
        {"0.4700 \u03A9", FormatResistance(0.47, english), ResistanceCount(0.47), 0.0001},
        {"4.700 \u03BCH", FormatInductance(4.7e-6, 1000, english), InductanceCount(4.7e-6, 1000), 1e-9},
        {"4.7000 \u03BCH", FormatInductance(4.7e-6, 10000, english), InductanceCount(4.7e-6, 10000), 1e-10},
        {"470.00 \u03BCH", FormatInductance(4.7e-4, 10000, english), InductanceCount(4.7e-4, 10000), 1e-8},
        {"470.00 mH", FormatInductance(0.47, 1000, english), InductanceCount(0.47, 1000), 1e-5},
        {"4,700 \u03BCF", FormatCapacitance(4.7e-3, 1000, english), CapacitanceCount(4.7e-3, 1000), 1e-6},
        {"470.00 nF", FormatCapacitance(4.7e-7, 1000, english), CapacitanceCount(4.7e-7, 1000), 1e-11},
        {"4.70 pF", FormatCapacitance(4.7e-12, 100, english), CapacitanceCount(4.7e-12, 100), 1e-14},
        {"4.7000 pF", FormatCapacitance(4.7e-12, 10000, english), CapacitanceCount(4.7e-12, 10000), 1e-16},
        {"-1.500 V", FormatVolts(-1.5, english), VoltsCount(-1.5), 0.001},
        {"12.340 V", FormatVolts(12.34, english), VoltsCount(12.34), 0.01},
    };
    // The text is checked as well, so a count is compared only against the text it belongs to.
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, QString::fromUtf8(c.expectedText));
        EXPECT_DOUBLE_EQ(c.count, c.expectedCount) << c.expectedText;
    }
}

TEST_F(QuantityFormatTest, FrequencyInWholeKilohertzFromOneThousand)
{
    // 1000 Hz and above are shown in whole kilohertz, and below that in hertz: 999 stays "999 Hz".
    EXPECT_EQ(FormatFrequency(75000, russian), QStringLiteral("75 кГц"));
    EXPECT_EQ(FormatFrequency(120, russian), QStringLiteral("120 Гц"));
    EXPECT_EQ(FormatFrequency(1000, english), QStringLiteral("1 kHz"));
    EXPECT_EQ(FormatFrequency(999, english), QStringLiteral("999 Hz"));
}

} // namespace
} // namespace meter
