/*
 * Turns each position's reach into a running maximum φ, then counts how many groups of setSize
 * consecutive free positions fit within φ of their first position. PieceStarts splits a run where
 * no earlier reach covers a value.
 */
#include "report/group_bound.h"

#include <algorithm>
#include <limits>

namespace report {

GroupBound::GroupBound(std::span<const double> run, std::vector<double> reach, std::size_t setSize) :
    m_run(run), m_phi(std::move(reach)), m_setSize(setSize)
{
    // φ is a prefix maximum; for example, reach [3, 1, 5] gives φ [3, 3, 5].
    for (std::size_t position = 1; position < m_phi.size(); ++position)
        m_phi[position] = std::max(m_phi[position], m_phi[position - 1]);
}

std::size_t GroupBound::of(const std::vector<std::size_t>& free) const
{
    std::size_t groups = 0;
    for (std::size_t first = 0; first + m_setSize <= free.size();) {
        // The group runs from free[first] to free[first+K-1]: it counts when its largest value is
        // at most φ at its smallest.
        if (m_run[free[first + m_setSize - 1]] <= m_phi[free[first]]) {
            ++groups;
            first += m_setSize;
        } else {
            ++first;
        }
    }
    return groups;
}

std::size_t GroupBound::ofAll() const
{
    std::vector<std::size_t> every(m_run.size());
    for (std::size_t position = 0; position < every.size(); ++position)
        every[position] = position;
    return of(every);
}

std::vector<std::size_t> PieceStarts(std::span<const double> run, const std::vector<double>& reach)
{
    std::vector<std::size_t> starts{0};
    // Starting at −∞ lets the first reach always take over.
    double reached = -std::numeric_limits<double>::infinity();
    for (std::size_t position = 1; position < run.size(); ++position) {
        reached = std::max(reached, reach[position - 1]);
        if (run[position] > reached)
            starts.push_back(position);
    }
    return starts;
}

} // namespace report
