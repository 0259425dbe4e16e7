#pragma once
#include <QString>

#include <optional>

namespace recording {

// What a recording makes rows of: every reading the recording rule takes, or one row per
// part, once the part has settled on the fixture.
enum class CaptureMode { EveryReading, OnePerPart };

// The words the files, the database and the command line use: readings, parts.
QString CaptureModeWord(CaptureMode mode);
std::optional<CaptureMode> CaptureModeOfWord(const QString& word);

// The journal's event line that opens a record: "capture: " and the word.
QString CaptureModeEvent(CaptureMode mode);
// None for an event that tells no capture.
std::optional<CaptureMode> CaptureModeOfEvent(const QString& event);

} // namespace recording
