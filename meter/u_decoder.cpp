/*
 * Decodes a voltage frame into three texts: the signed main voltage from offset 8, then the rms
 * and peak-to-peak magnitudes from offsets 0 and 4, each behind its mark.
 */
#include "meter/u_decoder.h"
#include "meter/meter_float.h"
#include "meter/quantity_format.h"
#include <cmath>

namespace meter {

UReading DecodeU(const TMeterFrame& frame, const UnitTexts& texts)
{
    const double rms = std::fabs(DecodeMeterFloat(frame, 0));
    const double peakToPeak = std::fabs(DecodeMeterFloat(frame, 4));
    const double main = DecodeMeterFloat(frame, 8); // the only signed voltage

    return {QStringLiteral("V=") + FormatVolts(main, texts), u'V' + texts.rms + u'=' + FormatVolts(rms, texts),
            u'V' + texts.peakToPeak + u'=' + FormatVolts(peakToPeak, texts)};
}

} // namespace meter
