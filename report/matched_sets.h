#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace report {

// What makes a matched set: setSize parts whose values each lie within withinPct percent of
// the set's mean.
struct MatchRule {
    int setSize = 2;      // 2 or more
    double withinPct = 1; // above 0 and below 100
};

// Whether the values make a set by the rule's percentage: |x − mean| ≤ withinPct / 100 × |mean|
// for every x. The one test every set the matching gives has passed.
bool MakeASet(std::span<const double> values, double withinPct);

// Disjoint matched sets among the values, as many as can be made. Indices into the values:
// each set ascending by value (equal values by index), the sets by their mean, the values in no set by index.
//
// A set's values share a sign, so the negative and the other values are matched apart, each
// as magnitudes. Sorted, the values split into runs wherever the next value lies beyond
// (1 + p) / (1 − p) times the one before (p = withinPct / 100): no set spans such a gap,
// since its largest value is at most (1 + p) × mean and its smallest at least (1 − p) × mean.
// Each run is matched on its own (see MostSetsOfRun).
struct Matching {
    std::vector<std::vector<std::size_t>> sets;
    std::vector<std::size_t> unmatched;
    // False where a run was too tangled to search through: its sets are those the first
    // pass found and more might be made.
    bool maximumProven = true;
};
Matching MatchSets(const std::vector<double>& values, const MatchRule& rule);

} // namespace report
