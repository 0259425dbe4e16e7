/*
 * Maps every LoggedHow to its word and back through the one table kWords, so that writing and
 * reading a file use the same words.
 */
#include "recording/row_origin.h"

#include <array>
#include <utility>

namespace recording {
namespace {

const std::array<std::pair<LoggedHow, const char*>, 4> kWords{{
    {LoggedHow::Live, "live"},
    {LoggedHow::Held, "held"},
    {LoggedHow::HeldAgain, "held again"},
    {LoggedHow::ByHand, "by hand"},
}};

} // namespace

QString LoggedHowWord(LoggedHow how)
{
    for (const auto& [known, word] : kWords)
        if (known == how)
            return QString::fromLatin1(word);
    // A value missing from the table gives an empty word.
    return {};
}

std::optional<LoggedHow> LoggedHowOfWord(const QString& word)
{
    for (const auto& [how, known] : kWords)
        if (word == QLatin1String(known))
            return how;
    return std::nullopt;
}

} // namespace recording
