#pragma once
#include "report/lot.h"
#include "report/matched_sets.h"

#include <vector>

namespace report {

// A part of a lot as matching gives it: where it was taken and its primary value.
struct MatchedPart {
    TrayPlace place;
    double value = 0;
};
using MatchedSet = std::vector<MatchedPart>;
double MeanOf(const MatchedSet& set);

// One part's matched sets (MatchSets over the values that count: a hold once, overloads
// left out), each ascending by value and the sets by their mean; the parts in no set in the
// order they were taken.
struct PartMatching {
    std::vector<MatchedSet> sets;
    std::vector<MatchedPart> unmatched;
    bool maximumProven = true;
};

// The matched sets asked for, of each part of a lot in the lot's order.
struct LotMatching {
    MatchRule rule;
    std::vector<PartMatching> parts;
};
LotMatching MatchLot(const Lot& lot, const MatchRule& rule);

} // namespace report
