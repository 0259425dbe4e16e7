#include "report/set_completions.h"

#include "report/set_bounds.h"

namespace report {

SetCompletions::SetCompletions(std::span<const double> run, std::size_t smallest, std::vector<std::size_t> candidates,
                               const MatchRule& rule) :
    m_run(run),
    m_smallest(smallest), m_candidates(std::move(candidates)), m_picks(std::size_t(rule.setSize) - 1), m_rule(rule),
    m_mostSum(MostSum(run[smallest], rule)), m_at(m_picks, kUnset), m_sums(m_picks, 0)
{
    m_candidateSums.reserve(m_candidates.size() + 1);
    m_candidateSums.push_back(0);
    for (const std::size_t candidate : m_candidates)
        m_candidateSums.push_back(m_candidateSums.back() + run[candidate]);
}

bool SetCompletions::next(std::vector<std::size_t>& chosen, SearchSteps& steps)
{
    std::ptrdiff_t depth = m_started ? std::ptrdiff_t(m_picks) - 1 : 0;
    m_started = true;
    while (depth >= 0) {
        if (!steps.take())
            return false;
        const auto at = std::size_t(depth);
        if (!advance(at)) {
            m_at[at] = kUnset;
            --depth;
        } else if (at + 1 < m_picks) {
            ++depth;
        } else if (closesASet()) {
            chosen.clear();
            for (const std::size_t picked : m_at)
                chosen.push_back(m_candidates[picked]);
            return true;
        }
    }
    return false;
}

// The next candidate at a depth that may still close a set, or false when none may: the
// candidates ascend, so the least sum reachable and the largest value only grow.
bool SetCompletions::advance(std::size_t depth)
{
    std::size_t next = 0;
    if (m_at[depth] != kUnset) {
        next = m_at[depth] + 1;
        while (next < m_candidates.size() && m_run[m_candidates[next]] == m_run[m_candidates[m_at[depth]]])
            ++next;
    } else if (depth > 0) {
        next = m_at[depth - 1] + 1;
    }
    const std::size_t picksLeft = m_picks - depth;
    if (next + picksLeft > m_candidates.size())
        return false;
    const double before = depth == 0 ? m_run[m_smallest] : m_sums[depth - 1];
    if (before + (m_candidateSums[next + picksLeft] - m_candidateSums[next]) > m_mostSum)
        return false;
    const double value = m_run[m_candidates[next]];
    const double sum = before + value;
    // The last pick is the largest value: the sum falls further behind K × b / (1 + p) as b grows.
    if (depth + 1 == m_picks && sum < LeastSum(value, m_rule))
        return false;
    m_at[depth] = next;
    m_sums[depth] = sum;
    return true;
}

bool SetCompletions::closesASet()
{
    m_values.assign(1, m_run[m_smallest]);
    for (const std::size_t picked : m_at)
        m_values.push_back(m_run[m_candidates[picked]]);
    return MakeASet(m_values, m_rule.withinPct);
}

} // namespace report
