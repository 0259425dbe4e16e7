#include "recording/capture_mode.h"

namespace recording {
namespace {

const QString kEventStart = QStringLiteral("capture: ");

} // namespace

QString CaptureModeWord(CaptureMode mode)
{
    return mode == CaptureMode::OnePerPart ? QStringLiteral("parts") : QStringLiteral("readings");
}

std::optional<CaptureMode> CaptureModeOfWord(const QString& word)
{
    for (CaptureMode mode : {CaptureMode::EveryReading, CaptureMode::OnePerPart})
        if (word == CaptureModeWord(mode))
            return mode;
    return std::nullopt;
}

QString CaptureModeEvent(CaptureMode mode)
{
    return kEventStart + CaptureModeWord(mode);
}

std::optional<CaptureMode> CaptureModeOfEvent(const QString& event)
{
    if (!event.startsWith(kEventStart))
        return std::nullopt;
    return CaptureModeOfWord(event.mid(kEventStart.size()));
}

} // namespace recording
