#pragma once
// The primary value of an impedance frame as the program reads it: decoded as the logger
// decodes it, in SI units, with its overload state.
#include "meter/meter_frame.h"
#include "meter/rlcd_decoder.h"
#include "recording/reading_values.h"

#include <QByteArray>
#include <gtest/gtest.h>

struct ShownPrimary {
    meter::PrimaryParameter kind = meter::PrimaryParameter::None;
    recording::MeasuredValue value;
};

inline ShownPrimary shownPrimary(const QByteArray& frame)
{
    const std::optional<meter::TMeterFrame> received = meter::FrameFromBytes(frame);
    EXPECT_TRUE(received) << "not a frame: " << frame.size() << " bytes";
    if (!received)
        return {};
    meter::TMeterSettings settings;
    const meter::RlcdReading reading = meter::DecodeRlcd(*received, settings, meter::UnitTexts{});
    const recording::ReadingValues values = recording::ValuesOfReading(settings, reading);
    return {values.primaryKind, values.primary.value_or(recording::MeasuredValue{})};
}
