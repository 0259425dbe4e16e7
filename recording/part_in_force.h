#pragma once
#include <QString>

#include <optional>

namespace recording {

// The part a reading is taken for: its number in the profile and its name at that moment.
// A recording without a profile or part has neither.
struct PartInForce {
    std::optional<int> number;
    QString name;
    bool operator==(const PartInForce&) const = default;
};

} // namespace recording
