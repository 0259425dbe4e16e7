#pragma once
#include <QString>

#include <optional>

namespace recording {

// How a recorded row came to be: a live reading; a reading the meter holds, the first of a
// hold or the same hold again; or a reading taken by hand (the space bar). The statistics
// count a hold once, however many rows it made.
enum class LoggedHow { Live, Held, HeldAgain, ByHand };

// The words of the files' logged_how column: live, held, held again, by hand.
QString LoggedHowWord(LoggedHow how);
// None for a word that is none of them.
std::optional<LoggedHow> LoggedHowOfWord(const QString& word);

// A row that repeats the hold before it is no new sample: counts and statistics pass it over.
inline bool RepeatsAHold(LoggedHow how)
{
    return how == LoggedHow::HeldAgain;
}

// A part taken once it had settled (one row per part): how many readings it was seen for
// before, and the spread of the settled ones around their median, in percent.
struct SettledPart {
    int readings = 0;
    double spreadPct = 0;
    bool operator==(const SettledPart&) const = default;
};

} // namespace recording
