#pragma once
#include "report/matched_sets.h"

namespace report {

// Bounds that every set of the rule keeps, for the matching to pass over what cannot be a set.
// They are widened by a hair, far above a double's rounding and far below any tolerance a
// part is matched to, so that rounding never makes them leave out a set that MakeASet takes:
// they only prune, MakeASet decides.
inline constexpr double kBoundSlack = 1e-9;

// The most a set's largest value can be, as a multiple of its smallest: (1 + p) / (1 − p)
// for p = withinPct / 100, since every value lies between (1 − p) and (1 + p) times the mean.
inline double ReachRatio(double withinPct)
{
    const double p = withinPct / 100;
    return (1 + p) / (1 - p) * (1 + kBoundSlack);
}

// The most the K values of a set whose smallest is a add up to: K × a / (1 − p).
inline double MostSum(double smallest, const MatchRule& rule)
{
    return rule.setSize * smallest / (1 - rule.withinPct / 100) * (1 + kBoundSlack);
}

// The least the K values of a set whose largest is b add up to: K × b / (1 + p).
inline double LeastSum(double largest, const MatchRule& rule)
{
    return rule.setSize * largest / (1 + rule.withinPct / 100) * (1 - kBoundSlack);
}

} // namespace report
