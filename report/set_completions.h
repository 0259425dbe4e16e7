#pragma once
#include "report/matched_sets.h"
#include "report/search_steps.h"

#include <cstddef>
#include <span>
#include <vector>

namespace report {

// The ways to complete a set whose smallest value is given: K − 1 of the candidates (larger
// values, ascending) that make a set with it, one by one in ascending order. Values that
// are equal are interchangeable, so each choice of values comes once, with the first
// candidates that hold them. The sum of a set of K whose smallest is a and largest b lies
// between K × b / (1 + p) and K × a / (1 − p); choices that cannot stay within are passed
// over without being tried, and every choice given has passed MakeASet.
class SetCompletions {
public:
    SetCompletions(std::span<const double> run, std::size_t smallest, std::vector<std::size_t> candidates,
                   const MatchRule& rule);

    // The next choice (positions in the run), or false when there is none left or the steps
    // are spent.
    bool next(std::vector<std::size_t>& chosen, SearchSteps& steps);

private:
    bool advance(std::size_t depth);
    bool closesASet();

    std::span<const double> m_run;
    std::size_t m_smallest;
    std::vector<std::size_t> m_candidates;
    std::vector<double> m_candidateSums; // of the candidates before each, for the least sum reachable
    std::size_t m_picks;
    MatchRule m_rule;
    double m_mostSum;
    static constexpr std::size_t kUnset = std::size_t(-1);
    std::vector<std::size_t> m_at; // the candidate picked at each depth
    std::vector<double> m_sums;    // the set's sum with the picks up to each depth
    std::vector<double> m_values;  // the set's values, for the last test
    bool m_started = false;
};

} // namespace report
