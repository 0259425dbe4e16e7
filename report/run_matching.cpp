/*
 * Counts matched sets within each independent piece of an ascending run. The run is first cut into
 * pieces by every value's plain reach, and each piece gets the consecutive sets as a lower bound.
 * A piece whose GroupBound exceeds that count is cut again by the tighter LargestOfSets reach and,
 * where a bound still differs, searched exhaustively. addFrom shifts each piece's positions back
 * to run positions. maximumProven becomes false wherever a step along the way gave no answer.
 */
#include "report/run_matching.h"

#include "report/group_bound.h"
#include "report/run_search.h"
#include "report/set_bounds.h"
#include "report/set_reach.h"

#include <algorithm>

namespace report {
namespace {

PositionSets consecutiveSets(std::span<const double> run, const MatchRule& rule)
{
    const auto setSize = std::size_t(rule.setSize);
    // most[end] is the most consecutive sets among the first end values, and closesSet[end] marks
    // where that best ends with a set.
    std::vector<std::size_t> most(run.size() + 1, 0);
    std::vector<bool> closesSet(run.size() + 1, false);
    for (std::size_t end = 1; end <= run.size(); ++end) {
        most[end] = most[end - 1];
        // The cheap count test comes before MakeASet, so values are checked only when taking a set
        // would improve the count.
        if (end >= setSize && most[end - setSize] + 1 > most[end]
            && MakeASet(run.subspan(end - setSize, setSize), rule.withinPct)) {
            most[end] = most[end - setSize] + 1;
            closesSet[end] = true;
        }
    }
    PositionSets sets;
    // With K = 2, if (100, 101) and (150, 151) make sets but (101, 150) does not, most is 0, 0, 1,
    // 1, 2 and closesSet holds at 2 and 4. Walking back from 4 yields {2, 3}, then {0, 1}.
    for (std::size_t end = run.size(); end > 0;) {
        if (!closesSet[end]) {
            --end;
            continue;
        }
        std::vector<std::size_t>& set = sets.emplace_back();
        for (std::size_t position = end - setSize; position < end; ++position)
            set.push_back(position);
        end -= setSize;
    }
    // Sets are found last first, so they are reversed into ascending order.
    std::reverse(sets.begin(), sets.end());
    return sets;
}

// Each piece of the run that no set spans, by the reach of its values: where it starts, its
// values and their reach.
template <typename Matching>
void forEachPiece(std::span<const double> run, const std::vector<double>& reach, Matching matching)
{
    if (run.empty())
        return;
    std::vector<std::size_t> starts = PieceStarts(run, reach);
    // The run's size closes the list, so the last piece ends at the run's end.
    starts.push_back(run.size());
    for (std::size_t piece = 0; piece + 1 < starts.size(); ++piece) {
        const std::size_t start = starts[piece], size = starts[piece + 1] - start;
        matching(
            start, run.subspan(start, size),
            std::vector<double>(reach.begin() + std::ptrdiff_t(start), reach.begin() + std::ptrdiff_t(start + size)));
    }
}

void addFrom(std::size_t start, const PositionSets& sets, PositionSets& into)
{
    for (const std::vector<std::size_t>& set : sets) {
        std::vector<std::size_t>& shifted = into.emplace_back();
        for (const std::size_t position : set)
            shifted.push_back(start + position);
    }
}

// The most sets of a piece by the reach of the largest value of each value's sets.
RunSets mostByLargestOfSets(std::span<const double> piece, const MatchRule& rule, SearchSteps& steps,
                            PositionSets consecutive)
{
    const std::optional<std::vector<double>> largest = LargestOfSets(piece, rule, steps);
    if (!largest)
        return {std::move(consecutive), false};
    RunSets found;
    forEachPiece(piece, *largest, [&](std::size_t start, std::span<const double> part, std::vector<double> reach) {
        PositionSets sets = consecutiveSets(part, rule);
        const GroupBound bound(part, reach, std::size_t(rule.setSize));
        // The search runs only where the tighter bound still leaves room above the consecutive
        // count.
        if (sets.size() < bound.ofAll()) {
            if (std::optional<PositionSets> most = SearchMostSets(part, rule, reach, bound, sets, steps))
                sets = std::move(*most);
            else
                found.maximumProven = false;
        }
        addFrom(start, sets, found.sets);
    });
    return found;
}

std::vector<double> timesReach(std::span<const double> run, double ratio)
{
    std::vector<double> reach;
    reach.reserve(run.size());
    for (const double value : run)
        reach.push_back(ratio * value);
    return reach;
}

} // namespace

RunSets MostSetsOfRun(std::span<const double> run, const MatchRule& rule, SearchSteps& steps)
{
    RunSets found;
    forEachPiece(run, timesReach(run, ReachRatio(rule.withinPct)),
                 [&](std::size_t start, std::span<const double> piece, std::vector<double> reach) {
                     PositionSets sets = consecutiveSets(piece, rule);
                     if (sets.size() < GroupBound(piece, std::move(reach), std::size_t(rule.setSize)).ofAll()) {
                         RunSets most = mostByLargestOfSets(piece, rule, steps, std::move(sets));
                         sets = std::move(most.sets);
                         // A single unproven piece makes the whole run unproven.
                         found.maximumProven = found.maximumProven && most.maximumProven;
                     }
                     addFrom(start, sets, found.sets);
                 });
    return found;
}

} // namespace report
