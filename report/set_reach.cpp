#include "report/set_reach.h"

#include "report/set_bounds.h"

#include <limits>

namespace report {
namespace {

// Whether K − 2 of the values between a smallest and a largest make a set with them: the
// values are picked in ascending order, each depth passing over a value equal to the one it
// tried before, and a pick is passed over where even the least or the most the rest can add
// leaves the sum outside its bounds.
class MiddleSearch {
public:
    MiddleSearch(std::span<const double> run, const std::vector<double>& sumsBefore, const MatchRule& rule,
                 SearchSteps& steps) :
        m_run(run),
        m_sumsBefore(sumsBefore), m_rule(rule), m_steps(steps), m_values(std::size_t(rule.setSize))
    {
    }

    bool found(std::size_t smallest, std::size_t largest)
    {
        m_largest = largest;
        m_mostSum = MostSum(m_run[smallest], m_rule);
        m_leastSum = LeastSum(m_run[largest], m_rule);
        m_values.front() = m_run[smallest];
        m_values.back() = m_run[largest];
        return pick(1, smallest + 1, m_run[smallest] + m_run[largest]);
    }

private:
    bool pick(std::size_t slot, std::size_t from, double sum)
    {
        if (!m_steps.take())
            return false;
        if (slot + 1 == m_values.size())
            return MakeASet(m_values, m_rule.withinPct);
        const std::size_t left = m_values.size() - 1 - slot;
        for (std::size_t at = from; at + left <= m_largest; ++at) {
            if (at > from && m_run[at] == m_run[at - 1])
                continue;
            if (sum + between(at, at + left) > m_mostSum)
                return false;
            if (sum + m_run[at] + between(m_largest - (left - 1), m_largest) < m_leastSum)
                continue;
            m_values[slot] = m_run[at];
            if (pick(slot + 1, at + 1, sum + m_run[at]))
                return true;
            if (m_steps.spent())
                return false;
        }
        return false;
    }

    double between(std::size_t from, std::size_t to) const { return m_sumsBefore[to] - m_sumsBefore[from]; }

    std::span<const double> m_run;
    const std::vector<double>& m_sumsBefore;
    const MatchRule& m_rule;
    SearchSteps& m_steps;
    std::vector<double> m_values; // the set: the smallest, the picks, the largest
    std::size_t m_largest = 0;
    double m_mostSum = 0, m_leastSum = 0;
};

} // namespace

std::optional<std::vector<double>> LargestOfSets(std::span<const double> run, const MatchRule& rule, SearchSteps& steps)
{
    std::vector<double> sumsBefore{0};
    for (const double value : run)
        sumsBefore.push_back(sumsBefore.back() + value);
    MiddleSearch middle(run, sumsBefore, rule, steps);
    const auto setSize = std::size_t(rule.setSize);
    const double reach = ReachRatio(rule.withinPct);
    std::vector<double> largest(run.size(), -std::numeric_limits<double>::infinity());
    for (std::size_t smallest = 0, reachEnd = 0; smallest < run.size(); ++smallest) {
        while (reachEnd < run.size() && run[reachEnd] <= reach * run[smallest])
            ++reachEnd;
        for (std::size_t end = reachEnd; end >= smallest + setSize; --end) {
            const std::size_t candidate = end - 1;
            if (end < reachEnd && run[candidate] == run[end])
                continue; // as far as the equal value above, which made none
            if (middle.found(smallest, candidate)) {
                largest[smallest] = run[candidate];
                break;
            }
            if (steps.spent())
                return std::nullopt;
        }
    }
    return largest;
}

} // namespace report
