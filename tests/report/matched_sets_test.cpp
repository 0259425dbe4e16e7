// Matched sets: the sets are as many as a search through every way of choosing them finds,
// on seeded random small lots of pairs and of quads, each set within the percentage of its
// own mean; and the lots where sets of neighbouring values fall short.
#include "report/matched_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

namespace {

// The rule as a quality engineer states it: every value within pct % of the set's mean.
bool withinOfMean(const std::vector<double>& set, double pct)
{
    double sum = 0;
    for (const double value : set)
        sum += value;
    const double mean = sum / double(set.size());
    for (const double value : set) {
        if (std::abs(value - mean) > pct / 100 * std::abs(mean))
            return false;
    }
    return true;
}

// The most disjoint sets, by trying every way: the first value left is either in no set or
// in a set with any K − 1 of the others.
std::size_t bruteForceMost(const std::vector<double>& values, int setSize, double pct)
{
    std::vector<bool> used(values.size(), false);
    std::function<std::size_t(std::size_t)> most = [&](std::size_t first) -> std::size_t {
        while (first < values.size() && used[first])
            ++first;
        if (first == values.size())
            return 0;
        used[first] = true;
        std::size_t best = most(first + 1);
        std::vector<std::size_t> chosen{first};
        std::function<void(std::size_t)> choose = [&](std::size_t from) {
            if (chosen.size() == std::size_t(setSize)) {
                std::vector<double> set;
                for (const std::size_t index : chosen)
                    set.push_back(values[index]);
                if (withinOfMean(set, pct))
                    best = std::max(best, 1 + most(first + 1));
                return;
            }
            for (std::size_t next = from; next < values.size(); ++next) {
                if (used[next])
                    continue;
                used[next] = true;
                chosen.push_back(next);
                choose(next + 1);
                chosen.pop_back();
                used[next] = false;
            }
        };
        choose(first + 1);
        used[first] = false;
        return best;
    };
    return most(0);
}

// The matching is whole: each set of K values within the rule, no value in two sets, and the
// unmatched the values in none.
void expectWhole(const std::vector<double>& values, const report::Matching& matching, int setSize, double pct)
{
    std::vector<int> seen(values.size(), 0);
    for (const auto& set : matching.sets) {
        ASSERT_EQ(set.size(), std::size_t(setSize));
        std::vector<double> setValues;
        for (const std::size_t index : set) {
            ASSERT_LT(index, values.size());
            ++seen[index];
            setValues.push_back(values[index]);
        }
        EXPECT_TRUE(withinOfMean(setValues, pct));
        EXPECT_TRUE(std::is_sorted(setValues.begin(), setValues.end()));
    }
    for (const std::size_t index : matching.unmatched)
        ++seen[index];
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::ptrdiff_t(values.size()));
}

TEST(MatchedSets, MakeAsManySetsAsABruteForceSearchOnSmallLots)
{
    // Values on a coarse grid make many sets that sit right at the edge of the percentage,
    // where sets of neighbouring values fall short (one lot of quads in a hundred on the
    // wide grid, one in twenty-five on the narrow one within 5 %); values drawn around a
    // nominal make the lots a bench sees.
    const std::vector<double> wideGrid{80, 90, 95, 99, 100, 101, 103, 105, 110, 120};
    const std::vector<double> narrowGrid{99, 100, 101, 105, 110};
    const std::array percentages{0.5, 1.0, 2.0, 5.0, 10.0};
    for (const int setSize : {2, 4}) {
        std::mt19937 generator(unsigned(setSize) * 1000 + 7);
        std::normal_distribution<double> aroundNominal(1000, 15);
        for (int lot = 0; lot < 300; ++lot) {
            const auto size = std::size_t(setSize) + generator() % 9;
            const int kind = lot % 3;
            const double pct = kind == 1 ? 5.0 : percentages[generator() % percentages.size()];
            std::vector<double> values;
            for (std::size_t index = 0; index < size; ++index) {
                if (kind == 0)
                    values.push_back(wideGrid[generator() % wideGrid.size()]);
                else if (kind == 1)
                    values.push_back(narrowGrid[generator() % narrowGrid.size()]);
                else
                    values.push_back(aroundNominal(generator));
            }
            const report::Matching matching = report::MatchSets(values, {setSize, pct});
            EXPECT_EQ(matching.sets.size(), bruteForceMost(values, setSize, pct))
                << "K " << setSize << " within " << pct << " %, lot " << lot;
            EXPECT_TRUE(matching.maximumProven);
            expectWhole(values, matching, setSize, pct);
        }
    }
}

TEST(MatchedSets, FindSetsThatNeighbouringValuesMiss)
{
    const struct {
        const char* what;
        std::vector<double> values;
        int setSize;
        double pct;
        std::vector<std::vector<std::size_t>> sets;
    } cases[] = {
        // 100, 100, 105, 110 and 100, 105, 110, 110 make no set (110 lies 6.0 % above the
        // first's mean, 100 5.9 % below the second's); 100, 100, 110, 110 make one.
        {"a quad past a value between", {110, 100, 105, 110, 100}, 4, 5, {{1, 4, 0, 3}}},
        // Two quads only when each takes a value from between the other's: 99 × 3 with 105,
        // and 100, 101 with 110 × 2.
        {"quads that interleave", {99, 99, 99, 100, 101, 105, 110, 110}, 4, 5, {{0, 1, 2, 5}, {3, 4, 6, 7}}},
        // A pair within 1 %: 100 and 101.9 (mean 100.95, 0.94 %); 104 is left.
        {"pairs", {104, 101.9, 100}, 2, 1, {{2, 1}}},
        // Negative values are matched by their magnitude, never with positive ones.
        {"signs apart", {-100, 100, -101, 101}, 2, 1, {{2, 0}, {1, 3}}},
    };
    for (const auto& lotCase : cases) {
        const report::Matching matching = report::MatchSets(lotCase.values, {lotCase.setSize, lotCase.pct});
        EXPECT_EQ(matching.sets, lotCase.sets) << lotCase.what;
        EXPECT_TRUE(matching.maximumProven) << lotCase.what;
        expectWhole(lotCase.values, matching, lotCase.setSize, lotCase.pct);
    }
}

TEST(MatchedSets, ALargeLotIsMatchedWhole)
{
    // 2,000 parts around a nominal, quads within 0.1 %: every part goes into a set.
    std::mt19937 generator(11);
    std::normal_distribution<double> aroundNominal(1000, 3);
    std::vector<double> values;
    for (int index = 0; index < 2000; ++index)
        values.push_back(aroundNominal(generator));
    const report::Matching matching = report::MatchSets(values, {4, 0.1});
    EXPECT_TRUE(matching.maximumProven);
    EXPECT_EQ(matching.sets.size(), 500u);
    expectWhole(values, matching, 4, 0.1);
}

} // namespace
