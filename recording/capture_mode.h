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

// How parts are told apart, as the user sets it on the command line, in the bench window or
// its file. A part settles on two readings at least (one alone cannot show that it lies
// still), and on a hundred at most, a part's wait under a minute at the fastest interval.
inline constexpr int kFewestSettleReadings = 2;
inline constexpr int kMostSettleReadings = 100;
// As typed: a presence level above 0 (in Ω, H or F), a count of settled readings in range,
// a settling tolerance above 0 and below 100 %; none for anything else.
std::optional<double> PresenceOfText(const QString& text);
std::optional<int> SettleReadingsOfText(const QString& text);
std::optional<double> SettleToleranceOfText(const QString& text);

// The journal's event line that opens a record: "capture: " and the word.
QString CaptureModeEvent(CaptureMode mode);
// None for an event that tells no capture.
std::optional<CaptureMode> CaptureModeOfEvent(const QString& event);

} // namespace recording
