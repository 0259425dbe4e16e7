/*
 * Turns the indices MatchSets gives into parts of the lot. Each index into a part's values is
 * mapped to the place and value at the same index, which relies on PartLot keeping values() and
 * places() the same length and in step. MatchLot does this for each part in the lot's order.
 */
#include "report/lot_matching.h"

namespace report {
namespace {

MatchedPart partAt(const PartLot& part, std::size_t index)
{
    return {part.places()[index], part.values()[index]};
}

PartMatching matchPart(const PartLot& part, const MatchRule& rule)
{
    const Matching matching = MatchSets(part.values(), rule);
    PartMatching matched;
    matched.maximumProven = matching.maximumProven;
    for (const std::vector<std::size_t>& indices : matching.sets) {
        MatchedSet& set = matched.sets.emplace_back();
        for (const std::size_t index : indices)
            set.push_back(partAt(part, index));
    }
    for (const std::size_t index : matching.unmatched)
        matched.unmatched.push_back(partAt(part, index));
    return matched;
}

} // namespace

double MeanOf(const MatchedSet& set)
{
    double sum = 0;
    for (const MatchedPart& part : set)
        sum += part.value;
    return sum / double(set.size());
}

LotMatching MatchLot(const Lot& lot, const MatchRule& rule)
{
    // The rule is kept beside the sets, so the JSON can state the set size and percentage.
    LotMatching matching{rule, {}};
    for (const PartLot& part : lot.parts())
        matching.parts.push_back(matchPart(part, rule));
    return matching;
}

} // namespace report
