#include "report/matched_sets.h"

#include "report/run_matching.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace report {
namespace {

// The steps (a value per state opened, choices tried) the matching of one part's values may
// take: about four seconds of an optimised build. Lots drawn around a nominal are mostly
// settled by the bounds alone; of random lots of up to 3,000 values a few in a thousand,
// crowded at the edge of the percentage, use them up.
constexpr std::int64_t kSearchSteps = 500'000'000;

double meanOf(const std::vector<double>& values, const std::vector<std::size_t>& set)
{
    double sum = 0;
    for (const std::size_t index : set)
        sum += values[index];
    return sum / double(set.size());
}

// The values of one sign (zero goes with the positive ones) matched as magnitudes; each
// value that goes into a set is marked.
void matchSign(const std::vector<double>& values, bool negative, const MatchRule& rule, SearchSteps& steps,
               Matching& matching, std::vector<bool>& inASet)
{
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if ((values[index] < 0) == negative)
            order.push_back(index);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&values](std::size_t a, std::size_t b) { return std::abs(values[a]) < std::abs(values[b]); });
    std::vector<double> magnitudes;
    magnitudes.reserve(order.size());
    for (const std::size_t index : order)
        magnitudes.push_back(std::abs(values[index]));
    const RunSets found = MostSetsOfRun(magnitudes, rule, steps);
    matching.maximumProven = matching.maximumProven && found.maximumProven;
    for (const std::vector<std::size_t>& positions : found.sets) {
        std::vector<std::size_t>& set = matching.sets.emplace_back();
        for (const std::size_t position : positions) {
            set.push_back(order[position]);
            inASet[set.back()] = true;
        }
    }
}

} // namespace

bool MakeASet(std::span<const double> values, double withinPct)
{
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    const double allowed = withinPct / 100 * std::abs(mean);
    return std::all_of(values.begin(), values.end(),
                       [mean, allowed](double value) { return std::abs(value - mean) <= allowed; });
}

Matching MatchSets(const std::vector<double>& values, const MatchRule& rule)
{
    Matching matching;
    std::vector<bool> inASet(values.size(), false);
    SearchSteps steps(kSearchSteps);
    for (const bool negative : {true, false})
        matchSign(values, negative, rule, steps, matching, inASet);
    for (std::vector<std::size_t>& set : matching.sets)
        std::sort(set.begin(), set.end(), [&values](std::size_t a, std::size_t b) {
            return values[a] < values[b] || (values[a] == values[b] && a < b);
        });
    std::stable_sort(matching.sets.begin(), matching.sets.end(),
                     [&values](const auto& a, const auto& b) { return meanOf(values, a) < meanOf(values, b); });
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (!inASet[index])
            matching.unmatched.push_back(index);
    }
    return matching;
}

} // namespace report
