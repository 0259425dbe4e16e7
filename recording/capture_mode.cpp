/*
 * Converts capture modes to and from their words and journal event lines, and parses the user's
 * settling settings. Any text that is out of range gives none.
 */
#include "recording/capture_mode.h"

#include <cmath>

namespace recording {
namespace {

const QString kEventStart = QStringLiteral("capture: ");
constexpr double kWholePct = 100;

std::optional<double> positiveValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Non-numbers, NaN, infinities, zero and negatives all give none; surrounding spaces are
    // allowed.
    return ok && std::isfinite(value) && value > 0 ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString CaptureModeWord(CaptureMode mode)
{
    return mode == CaptureMode::OnePerPart ? QStringLiteral("parts") : QStringLiteral("readings");
}

std::optional<CaptureMode> CaptureModeOfWord(const QString& word)
{
    // Each mode's word must match exactly, so "Parts" gives none.
    for (CaptureMode mode : {CaptureMode::EveryReading, CaptureMode::OnePerPart})
        if (word == CaptureModeWord(mode))
            return mode;
    return std::nullopt;
}

std::optional<double> PresenceOfText(const QString& text)
{
    return positiveValue(text);
}

std::optional<int> SettleReadingsOfText(const QString& text)
{
    bool ok = false;
    const int readings = text.trimmed().toInt(&ok);
    // Both bounds are inclusive: 2 and 100 pass, while 1, 101 and "3.5" give none.
    return ok && readings >= kFewestSettleReadings && readings <= kMostSettleReadings ? std::optional<int>(readings)
                                                                                      : std::nullopt;
}

std::optional<double> SettleToleranceOfText(const QString& text)
{
    const std::optional<double> percent = positiveValue(text);
    // The limit is strictly below 100: "99.9" passes and "100" gives none.
    return percent && *percent < kWholePct ? percent : std::nullopt;
}

QString CaptureModeEvent(CaptureMode mode)
{
    return kEventStart + CaptureModeWord(mode);
}

std::optional<CaptureMode> CaptureModeOfEvent(const QString& event)
{
    if (!event.startsWith(kEventStart))
        return std::nullopt;
    // The remainder must be exactly a word: "capture: parts" gives OnePerPart, "capture: parts "
    // gives none.
    return CaptureModeOfWord(event.mid(kEventStart.size()));
}

} // namespace recording
