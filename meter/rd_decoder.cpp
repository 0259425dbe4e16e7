/*
 * Turns one meter frame of the resistance and diode view into the display texts of an RdReading.
 * DecodeRd takes magnitudes from the frame's floats at offsets 0, 4 and 8 and a layout byte at 14.
 * It sets the auto-range mark and the currents, then SetMainValue picks a diode voltage, a
 * junction text or a resistance from the picture and range codes.
 */
#include "meter/rd_decoder.h"
#include "meter/decimal_format.h"
#include "meter/meter_float.h"
#include "meter/quantity_format.h"
#include <cmath>

namespace meter {

namespace {

constexpr int kAutoRange = 0;
constexpr int kDiodeRange = 1;
constexpr int kResistorPicture = 2;
// In the diode range a first current this small is noise, not a measurement.
constexpr double kLeastDiodeRangeCurrent = 200;

QString FormatMeasured(double value)
{
    return FormatDecimal(value, 4, 3, true);
}

void SetFirstCurrent(RdReading& rd, int rangeCode, double current, const UnitTexts& texts)
{
    // All three fields are set to one blank, which hides a current below 200 in the diode range;
    // 200 is in the microamperes that FormatCurrent takes.
    if (rangeCode == kDiodeRange && current < kLeastDiodeRangeCurrent) {
        rd.currentLetter = rd.currentSubscript = rd.currentValue = QStringLiteral(" ");
        return;
    }
    rd.currentSubscript = rangeCode == kAutoRange ? texts.currentSubscriptAutoRange : texts.currentSubscriptFixedRange;
    rd.currentLetter = QStringLiteral("I");
    rd.currentValue = u'=' + FormatCurrent(current, texts);
}

std::optional<QString> ResistanceRangeVoltage(int rangeCode, const UnitTexts& texts)
{
    // Only range 0 carries the auto mark "A"; codes without a case leave the test voltage empty.
    switch (rangeCode) {
    case 0: return QStringLiteral("A 1.3 ") + texts.volt;
    case 2: return QStringLiteral(" 1.3 ") + texts.volt;
    case 3: return QStringLiteral(" 0.1 ") + texts.volt;
    default: return std::nullopt;
    }
}

void SetMainValue(RdReading& rd, int pictureCode, int rangeCode, double mainValue, const UnitTexts& texts)
{
    if (pictureCode < kResistorPicture) {
        // Diode test: the main value is the forward voltage in millivolts.
        rd.testVoltage = (rangeCode == kDiodeRange ? QStringLiteral(" 3.2 ") : QStringLiteral("A 3.2 ")) + texts.volt;
        rd.quantityLetter = QStringLiteral("D");
        // The forward voltage arrives in millivolts: 650 becomes FormatVolts(0.65).
        rd.mainReading = QStringLiteral("  V=") + FormatVolts(mainValue / 1000, texts);
        rd.picture = pictureCode;
    } else if (rangeCode == kDiodeRange) {
        rd.testVoltage = QStringLiteral(" 3.2 ") + texts.volt;
        rd.quantityLetter = QStringLiteral("D");
        rd.mainReading = texts.junctionFound;
        // Masking keeps the lowest bit, so picture 2 is shown as 0 and picture 3 as 1.
        rd.picture = pictureCode & 1;
    } else {
        rd.testVoltage = ResistanceRangeVoltage(rangeCode, texts);
        rd.picture = kResistorPicture;
        rd.quantityLetter = QStringLiteral("R");
        rd.mainReading = FormatResistance(mainValue, texts);
    }
}

} // namespace

QString FormatCurrent(double microampere, const UnitTexts& texts)
{
    // Below 10 µA the current stays in microamperes; 250 is written as 0.25 with the milli prefix.
    if (microampere < 10)
        return FormatMeasured(microampere) + u' ' + texts.micro + u'A';
    return FormatMeasured(microampere / 1000) + u' ' + texts.milli + u'A';
}

RdReading DecodeRd(const TMeterFrame& frame, const UnitTexts& texts)
{
    const double mainValue = std::fabs(DecodeMeterFloat(frame, 0));
    const double firstCurrent = std::fabs(DecodeMeterFloat(frame, 4));
    const double secondCurrent = std::fabs(DecodeMeterFloat(frame, 8));
    // Layout 0x32 traces as picture code 2, a second current (bit 0x10) and range code 1, the
    // diode range.
    const quint8 layout = frame.bytes[14];
    const int pictureCode = layout & 0x0F;
    const bool hasSecondCurrent = (layout & 0x10) != 0;
    const int rangeCode = layout >> 5;

    RdReading rd;
    rd.autoRangeMark = rangeCode == kAutoRange ? QStringLiteral("A") : QStringLiteral(" ");
    SetFirstCurrent(rd, rangeCode, firstCurrent, texts);
    rd.secondCurrent = hasSecondCurrent
        ? u'I' + texts.currentSubscriptFixedRange + u'=' + FormatCurrent(secondCurrent, texts)
        : QStringLiteral(" ");
    SetMainValue(rd, pictureCode, rangeCode, mainValue, texts);
    return rd;
}

} // namespace meter
