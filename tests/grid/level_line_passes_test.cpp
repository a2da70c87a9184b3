#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "grid/exchange_order.h"
#include "grid/level_lines/level_series.h"
#include "grid/level_lines/sort_index.h"

namespace norvax {
namespace {

std::vector<double> LevelsOf(const LevelSeries& series) {
    std::vector<double> levels;
    for (int64_t k = 1; k <= series.Count(); ++k) levels.push_back(series.Level(k));
    return levels;
}

TEST(LevelSeries, WholeIntervalGivesTheMultiplesBetweenTheBounds) {
    const std::vector<double> hundreds{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};
    EXPECT_EQ(LevelsOf(LevelSeries::WholeMultiples(100, 200, 10)), hundreds);
    EXPECT_EQ(LevelsOf(LevelSeries::WholeMultiples(105, 200, 10)), hundreds);
    // Quotients truncate toward zero on both sides of 0.
    EXPECT_EQ(LevelsOf(LevelSeries::WholeMultiples(-25, 25, 10)), (std::vector<double>{-20, -10, 0, 10, 20}));
    EXPECT_EQ(LevelSeries::WholeMultiples(200, 100, 10).Count(), 0);
    EXPECT_EQ(LevelSeries::WholeMultiples(100, 200, 0).Count(), 0);
}

TEST(LevelSeries, FractionalIntervalTruncatesAndRepeatsLevels) {
    EXPECT_EQ(LevelsOf(LevelSeries::TruncatedMultiples(10, 12, 0.5f)), (std::vector<double>{10, 10, 11, 11, 12}));
    EXPECT_EQ(LevelsOf(LevelSeries::TruncatedMultiples(10, 20, 2.5f)), (std::vector<double>{10, 12, 15, 17, 20}));
    EXPECT_EQ(LevelSeries::TruncatedMultiples(0, 10, -1.0f).Count(), 0);
    EXPECT_EQ(LevelSeries::TruncatedMultiples(0, 10, NAN).Count(), 0);
}

// The search for the first level at or above a height agrees with a scan of the whole series,
// across repeated levels, levels truncated toward zero around 0 and heights beyond either end.
TEST(LevelSeries, FirstAtOrAboveAgreesWithAScan) {
    const LevelSeries series[] = {
        LevelSeries::WholeMultiples(-300, 700, 10), LevelSeries::WholeMultiples(0, 0, 5),
        LevelSeries::TruncatedMultiples(-20, 20, 0.3f), LevelSeries::TruncatedMultiples(10, 40, 0.1f),
        LevelSeries::TruncatedMultiples(-1000, 1000, 7.7f)};
    for (const LevelSeries& s : series) {
        for (double z = -1100.0; z <= 1100.0; z += 0.37) {
            int64_t expected = 1;
            while (expected <= s.Count() && s.Level(expected) < z) ++expected;
            ASSERT_EQ(s.FirstAtOrAbove(z), expected) << "z " << z << " levels " << s.Count();
        }
        EXPECT_EQ(s.FirstAtOrAbove(-INFINITY), 1);
        EXPECT_EQ(s.FirstAtOrAbove(INFINITY), s.Count() + 1);
    }
}

struct SortCase {
    const char* name;
    std::vector<double> keys;  // 1-based: element 0 unused
    int mode;
    std::vector<int> expected;
};

const SortCase SortCases[] = {
    // The exchanges put the equal levels of the right and left sides in this order.
    {"AscendingByKeyWithExchangeOrderOfTies", {0, 0, 5, 10, 0, 5, 10}, 1, {0, 1, 4, 2, 5, 3, 6}},
    {"DescendingKeysAscend", {0, 3, 2, 1}, 1, {0, 3, 2, 1}},
    {"ModeZeroComparesKeysByPosition", {0, 3, 1, 2}, 0, {0, 1, 3, 2}},
    {"OtherModesKeepTheOrder", {0, 3, 1, 2}, 2, {0, 1, 2, 3}},
};

class SortIndex : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortIndex, WritesTheOrdering) {
    const SortCase& c = GetParam();
    const int n = static_cast<int>(c.keys.size()) - 1;
    std::vector<int> index(c.keys.size(), 0);
    SortIndexByKey(c.keys.data(), n, index.data(), c.mode);
    EXPECT_EQ(index, c.expected);
}

INSTANTIATE_TEST_SUITE_P(LevelLines, SortIndex, ::testing::ValuesIn(SortCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The exchange pass itself: for u, for v > u, exchange when the key at v is below the key at u.
std::vector<int> PlainExchangeOrder(const std::vector<double>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t u = 0; u + 1 < order.size(); ++u)
        for (std::size_t v = u + 1; v < order.size(); ++v)
            if (keys[order[v]] < keys[order[u]]) std::swap(order[u], order[v]);
    return order;
}

// Keys drawn from a few values, so that most keys have ties, with signed zeros, infinities and
// keys that are not numbers mixed in; and the shape of a cell's crossings: ascending runs, one per
// side, some of them repeating levels.
std::vector<double> GeneratedKeys(std::mt19937& engine, int trial) {
    std::uniform_int_distribution<int> size(0, trial % 10 == 0 ? 400 : 40);
    const int n = size(engine);
    std::vector<double> keys;
    if (trial % 3 == 2) {
        std::uniform_int_distribution<int> level(0, 12), run(0, 4), repeat(1, 3);
        while (static_cast<int>(keys.size()) < n) {
            const int first = level(engine);
            const int last = first + run(engine) * 2;
            const int times = repeat(engine);
            for (int l = first; l <= last; ++l)
                for (int r = 0; r < times; ++r) keys.push_back(l);
        }
        keys.resize(static_cast<std::size_t>(n));
        return keys;
    }
    const double special[] = {0.0, -0.0, INFINITY, -INFINITY, NAN};
    std::uniform_int_distribution<int> distinct(1, 1 + trial % 7), pick(0, 99), which(0, 4);
    const int values = distinct(engine);
    std::uniform_int_distribution<int> value(0, values - 1);
    for (int k = 0; k < n; ++k) keys.push_back(pick(engine) < 8 ? special[which(engine)] : value(engine));
    return keys;
}

TEST(ExchangeOrder, AgreesWithTheExchangePassOnGeneratedKeys) {
    std::mt19937 engine(2024);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::vector<double> keys = GeneratedKeys(engine, trial);
        const int n = static_cast<int>(keys.size());
        std::vector<int> fast(keys.size(), -1);
        ExchangeSortOrder(keys.data(), n, fast.data());
        ASSERT_EQ(fast, PlainExchangeOrder(keys)) << "trial " << trial << ", " << n << " keys";

        // SortIndexByKey in mode 1 is the same order on 1-based arrays.
        std::vector<double> oneBased{0.0};
        oneBased.insert(oneBased.end(), keys.begin(), keys.end());
        std::vector<int> index(oneBased.size(), 0);
        SortIndexByKey(oneBased.data(), n, index.data(), 1);
        for (int t = 0; t < n; ++t) ASSERT_EQ(index[t + 1], fast[t] + 1) << "trial " << trial << ", place " << t;
    }
}

// Descending keys make the exchange pass move every item on every pass.
TEST(ExchangeOrder, AgreesWithTheExchangePassOnDescendingRunsOfTies) {
    std::vector<double> keys;
    for (int k = 300; k > 0; --k) keys.insert(keys.end(), 1 + k % 4, k / 3);
    std::vector<int> fast(keys.size());
    ExchangeSortOrder(keys.data(), static_cast<int>(keys.size()), fast.data());
    EXPECT_EQ(fast, PlainExchangeOrder(keys));
}

}  // namespace
}  // namespace norvax
