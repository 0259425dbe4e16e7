#pragma once
#include "report/matched_sets.h"
#include "report/search_steps.h"

#include <cstddef>
#include <span>
#include <vector>

namespace report {

// The most disjoint sets among magnitudes in ascending order, as positions among them. Each
// step is taken only where the ones before left the count open:
// - Sets of consecutive values: the most of them, by dynamic programming (the best of the
//   first i values is that of the first i − 1, or that of the first i − K and one set more
//   where the K values before i make one). A lower bound.
// - An upper bound (GroupBound), first with every value reaching (1 + p) / (1 − p) times
//   itself, then, tighter, with each reaching the largest value of a set whose smallest it
//   is (LargestOfSets). Where the bounds meet, as they nearly always do, the consecutive
//   sets are a maximum. Wherever a value lies beyond the reach of all below it, the values
//   fall apart into pieces that are matched each on its own.
// - A search that tries everything (SearchMostSets), on a piece whose bounds still differ.
// Consecutive values alone would miss sets: for four within 5 %, 100, 100, 105, 110 make
// none (110 lies 6.0 % above their mean) while 100, 100, 110, 110 make one (4.8 %).
//
// The count is the maximum, but where the steps run out: there the consecutive sets are
// kept, not proven a maximum.
struct RunSets {
    std::vector<std::vector<std::size_t>> sets;
    bool maximumProven = true;
};
RunSets MostSetsOfRun(std::span<const double> run, const MatchRule& rule, SearchSteps& steps);

} // namespace report
