#pragma once
#include "report/matched_sets.h"
#include "report/search_steps.h"

#include <optional>
#include <span>
#include <vector>

namespace report {

// For each value of a run of ascending magnitudes, the largest value of a set whose smallest
// it is (−∞ where it is the smallest of none), among all the values of the run; none once the
// steps are spent. A set with smallest a and largest b needs K − 2 values between them whose
// sum lies between K × b / (1 + p) − a − b and K × a / (1 − p) − a − b: for each a the largest
// b is sought downwards from the end of a's reach, each b by a search of the values between
// that passes over choices whose sums cannot fall within.
std::optional<std::vector<double>> LargestOfSets(std::span<const double> run, const MatchRule& rule,
                                                 SearchSteps& steps);

} // namespace report
