#pragma once
#include "platform/console.h"
#include "recording/capture_mode.h"

#include <QString>

namespace record {

using platform::Console;

// What a recording has made so far: rows are readings or parts, as its mode takes them.
struct RecordedCounts {
    recording::CaptureMode mode = recording::CaptureMode::EveryReading;
    int rows = 0;
    int rejects = 0;
    int notSettled = 0; // parts taken away before they settled
};

// "12 readings, 1 reject", or "12 parts, 1 reject, 2 not settled"
QString CountsText(const RecordedCounts& counts);
// "12 readings, 1 reject, last R 1.0050 kΩ"
QString ProgressText(const RecordedCounts& counts, const QString& lastValue);

} // namespace record
