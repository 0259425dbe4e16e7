#pragma once
#include "report/group_bound.h"
#include "report/matched_sets.h"
#include "report/search_steps.h"

#include <optional>
#include <span>
#include <vector>

namespace report {

using PositionSets = std::vector<std::vector<std::size_t>>;

// The most sets among a run of magnitudes in ascending order, given sets it is known to
// make, by a search that tries everything: the smallest value not yet decided either stays
// out of every set or is the smallest of a set with K − 1 free values up to its reach.
// Asked for one set more than it has found, each state (that value and the values above it
// already taken) tries its choices and gives up as soon as the bound of what is free in it
// falls short; what a state was found to make, at least and at most, is kept, so that no
// state is searched twice for the same number. Depth first with a stack of its own: a run
// may be thousands of values long. None once the steps are spent.
std::optional<PositionSets> SearchMostSets(std::span<const double> run, const MatchRule& rule,
                                           const std::vector<double>& reach, const GroupBound& bound,
                                           PositionSets known, SearchSteps& steps);

} // namespace report
