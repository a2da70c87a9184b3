#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "grid/heights.h"
#include "grid/regridding/level_line_points.h"
#include "grid/regridding/regridding.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

// A 3 x 3 grid of cell 10 from (0, 0): node (i, j) at x = 10 (i - 1), y = 10 (3 - j). The distance
// cap is (10 * 3) / 4 = 7.
struct Grid {
    static constexpr int N = 3;
    static constexpr int Stride = 4;
    static constexpr int Cell = 10;
    std::vector<double> g = std::vector<double>(Stride * Stride, 0.0);
    double& Node(int i, int j) { return g[j * Stride + i]; }
};

// Polyline tables with one column per polyline, vertex v of polyline k at row v.
struct LevelLines {
    static constexpr int Stride = 8;  // room for 7 polylines
    std::vector<int> nvert = std::vector<int>(Stride, 0);
    std::vector<double> PX = std::vector<double>(Stride * 8, 0.0);
    std::vector<double> PY = std::vector<double>(Stride * 8, 0.0);
    std::vector<double> PZ = std::vector<double>(Stride * 8, 0.0);
    int count = 0;

    void Add(double level, std::vector<std::pair<double, double>> vertices) {
        const int k = ++count;
        nvert[k] = static_cast<int>(vertices.size());
        for (int v = 1; v <= nvert[k]; ++v) {
            PX[v * Stride + k] = vertices[v - 1].first;
            PY[v * Stride + k] = vertices[v - 1].second;
            PZ[v * Stride + k] = v == 1 ? level : -5555.0;  // only the first vertex's z is read
        }
    }
};

void Regrid(Grid& grid, const LevelLines& lines, int interval = 5, int cell = Grid::Cell) {
    ::GridPlus3(cell, interval, Grid::N, Grid::N, 0.0, 0.0, lines.count, lines.nvert.data(), lines.PX.data(),
              lines.PY.data(), lines.PZ.data(), grid.g.data(), Grid::Stride, LevelLines::Stride);
}

TEST(GridPlus3, WithoutLinesEveryNodeTakesTheMiddleOfItsBracket) {
    Grid grid;
    const double heights[9] = {12.3, -12.3, 10.0, 0.0, -0.5, -8887.9, -8888.0, -9000.0, 14.999};
    const double expected[9] = {12.5, -12.5, 12.5, 2.5, -2.5, -8887.5, NoDataHeight, NoDataHeight, 12.5};
    for (int k = 0; k < 9; ++k) grid.Node(k % 3 + 1, k / 3 + 1) = heights[k];
    grid.Node(0, 0) = 77.0;  // outside the nodes
    Regrid(grid, LevelLines{});
    for (int k = 0; k < 9; ++k) EXPECT_EQ(grid.Node(k % 3 + 1, k / 3 + 1), expected[k]) << heights[k];
    EXPECT_EQ(grid.Node(0, 0), 77.0);
}

// The centre node (2, 2) at (10, 10) with one line; a height of 12 lies in the bracket 10..15.
struct LineCase {
    const char* name;
    double height;
    double level;
    std::vector<std::pair<double, double>> vertices;
    double expected;
};

const LineCase LineCases[] = {
    {"OnAPointOfTheUpperLevelTakesIt", 12, 15, {{10, 10}, {10, 10.5}}, 15.0},
    {"OnAPointOfTheLowerLevelTakesIt", 12, 10, {{10, 10}, {10, 10.5}}, 10.0},
    {"LinesOfOtherLevelsAreIgnored", 12, 5, {{10, 10}, {10, 10.5}}, 12.5},
    // A height on a level is the bottom of its bracket when it is 0 or more, the top when negative.
    {"HeightOnALevelIgnoresTheLevelBelow", 10, 5, {{10, 10}, {10, 10.5}}, 12.5},
    {"NegativeHeightOnALevelIgnoresTheLevelAbove", -10, -5, {{10, 10}, {10, 10.5}}, -12.5},
    {"NegativeHeightOnALevelIsTheTopOfItsBracket", -10, -10, {{10, 10}, {10, 10.5}}, -10.0},
    {"ALineFartherThanTheCapHasNoEffect", 12, 15, {{10, 17.5}, {10, 18}}, 12.5},
    // Distance 3 to the upper level, the cap 7 to the lower one.
    {"NearerLineWeighsMore", 12, 15, {{13, 10}, {13, 10.5}}, (10.0 * 3 + 15.0 * 7) / 10},
    // Segments shorter than one cell count by their first vertex only: the nearer last one is not used.
    {"ShortSegmentsCountByTheirFirstVertex", 12, 15, {{10, 13.4}, {10, 13.2}, {10, 13}},
     (10.0 * 3.2 + 15.0 * 7) / 10.2},
    // A segment of 25 is sampled at 10 and 20 from its first vertex, not at the vertex itself.
    {"LongSegmentsAreSampledOneCellApart", 12, 15, {{10, 10}, {35, 10}}, 12.5},
    {"SamplesOfALongSegmentCount", 12, 15, {{0, 10}, {25, 10}}, 15.0},
    // Segments reaching far beyond the grid, either way: the sample 3 north of the node counts.
    {"EastwardSegmentFarBeyondTheGrid", 12, 15, {{-1000, 13}, {1000, 13}}, (10.0 * 3 + 15.0 * 7) / 10},
    {"WestwardSegmentFarBeyondTheGrid", 12, 15, {{1000, 13}, {-1000, 13}}, (10.0 * 3 + 15.0 * 7) / 10},
};

class GridPlus3Line : public ::testing::TestWithParam<LineCase> {};

TEST_P(GridPlus3Line, WeighsTheCentreNode) {
    const LineCase& c = GetParam();
    Grid grid;
    grid.Node(2, 2) = c.height;
    LevelLines lines;
    lines.Add(c.level, c.vertices);
    Regrid(grid, lines);
    EXPECT_NEAR(grid.Node(2, 2), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(GridPlus3, GridPlus3Line, ::testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridPlus3, ZeroOverZeroWeightingsGiveTheMiddleOfTheBracket) {
    // Lines of both levels through the node.
    Grid grid;
    grid.Node(2, 2) = 12.0;
    LevelLines lines;
    lines.Add(10, {{10, 10}, {10, 10.5}});
    lines.Add(15, {{10, 10}, {10.5, 10}});
    Regrid(grid, lines);
    EXPECT_EQ(grid.Node(2, 2), 12.5);

    // A cap of (1 * 3) / 4 = 0 without lines.
    Grid small;
    small.Node(1, 1) = 12.0;
    Regrid(small, LevelLines{}, 5, 1);
    EXPECT_EQ(small.Node(1, 1), 12.5);
}

TEST(GridPlus3, CellOrIntervalOfZeroOrLessLeavesTheGrid) {
    for (auto [cell, interval] : {std::pair{0, 5}, {-10, 5}, {10, 0}, {10, -5}}) {
        Grid grid;
        grid.Node(2, 2) = 12.3;
        grid.Node(1, 1) = -9999.0;
        const std::vector<double> before = grid.g;
        Regrid(grid, LevelLines{}, interval, cell);
        EXPECT_EQ(grid.g, before) << cell << " " << interval;
    }
}

// The bucketed search answers exactly what a scan of every point of the level gives.
TEST(LevelLinePoints, NearestWithinMatchesAScanOfAllPoints) {
    std::mt19937 engine(987);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random = [&] { return unit(engine); };
    for (int trial = 0; trial < 20; ++trial) {
        LevelLinePoints points;
        std::vector<std::pair<double, double>> level7;
        const int count = 1 + static_cast<int>(random() * 400);
        const double spread = trial % 4 == 0 ? 0.0 : 10.0 + random() * 1000.0;  // all on one spot, or spread
        for (int k = 0; k < count; ++k) {
            // Points along a curve with a few strays, some of them repeated.
            const double t = random() * 6.3;
            const double x = 5000.0 + spread * std::cos(t) + (k % 17 == 0 ? random() * spread : 0.0);
            const double y = -300.0 + spread * std::sin(2 * t);
            points.Add(7.0, x, y);
            level7.emplace_back(x, y);
            if (k % 5 == 0) points.Add(8.0, y, x);
        }
        points.Index();
        for (int q = 0; q < 300; ++q) {
            const double x = 5000.0 + (random() * 3.0 - 1.5) * (spread + 50.0);
            const double y = -300.0 + (random() * 3.0 - 1.5) * (spread + 50.0);
            const double cap = random() < 0.2 ? 1e300 : random() * (spread + 100.0);
            double nearest = cap;
            for (auto [px, py] : level7) {
                const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
                if (d < nearest) nearest = d;
            }
            ASSERT_EQ(points.NearestWithin(7.0, x, y, cap), nearest) << trial << " " << q;
        }
        EXPECT_EQ(points.NearestWithin(9.0, 0.0, 0.0, 12.0), 12.0);  // a level without points
    }
}

// Point sets whose extent gives no usable bucket side: a denormal apart (the side rounds to 0),
// wider than a double holds, or a single spot. The answer stays that of a scan of every point.
TEST(LevelLinePoints, DegenerateExtentsMatchAScanOfAllPoints) {
    constexpr double Tiny = 5e-324;
    const std::vector<std::vector<std::pair<double, double>>> sets = {
        {{0, 0}, {Tiny, 0}, {0, 0}, {Tiny, 0}, {0, 0}},
        {{0, 0}, {7 * Tiny, 0}, {3 * Tiny, 0}},
        {{3, 0}, {3, Tiny}, {3, 2 * Tiny}},
        {{-1e308, 0}, {1e308, 1}, {0, 5}, {2, -1e308}, {7, 1e308}},
        {{4, 4}},
    };
    const std::pair<double, double> queries[] = {{0, 0}, {1, 0}, {Tiny, 0.25}, {3, 1}, {-5, 2}, {1e308, 0}, {2, -1e300}};
    for (std::size_t set = 0; set < sets.size(); ++set) {
        LevelLinePoints points;
        for (auto [x, y] : sets[set]) points.Add(0.0, x, y);
        points.Index();
        for (auto [x, y] : queries) {
            const double cap = 1e300;
            double nearest = cap;
            for (auto [px, py] : sets[set]) nearest = std::min(nearest, std::sqrt((x - px) * (x - px) + (y - py) * (y - py)));
            EXPECT_EQ(points.NearestWithin(0.0, x, y, cap), nearest) << "set " << set << " at " << x << ", " << y;
        }
    }
}

TEST(GridPlus3, LinesADenormalApartDoNotBreakTheIndex) {
    // Five one-segment lines of level 0 at x = 0 and x = 5e-324 on a 2 x 2 grid of cell 1: the
    // level's points lie a denormal apart. The cap is (1 * 2) / 4 = 0, so every node takes the
    // middle of its bracket 0..1.
    constexpr int Lines = 5, PStride = Lines + 1, GStride = 3;
    std::vector<int> nvert(PStride, 2);
    std::vector<double> PX(3 * PStride, 0.0), PY(3 * PStride, 0.0), PZ(3 * PStride, 0.0);
    for (int k = 1; k <= Lines; ++k) {
        PX[PStride + k] = PX[2 * PStride + k] = k % 2 == 0 ? 5e-324 : 0.0;
        PY[2 * PStride + k] = 0.5;
    }
    std::vector<double> g(GStride * GStride, 0.25);
    ::GridPlus3(1, 1, 2, 2, 0.0, 0.0, Lines, nvert.data(), PX.data(), PY.data(), PZ.data(), g.data(), GStride,
                PStride);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 2; ++i) EXPECT_EQ(g[j * GStride + i], 0.5) << i << ", " << j;
}

TEST(RoundHalfUp, RoundsHalvesUpAndTruncatesNegatives) {
    const std::pair<double, int> cases[] = {{2.5, 3}, {2.49, 2}, {-2.5, -2}, {-3.7, -3}, {7.0, 7}, {0.5, 1}, {NAN, 0}};
    for (auto [x, expected] : cases) EXPECT_EQ(RoundHalfUp(x), expected) << x;
}

// Two rows of cell 10 from (0, 0): row 1 at y = 10, row 2 at y = 0, nodes at x = 0, 10, .., 70.
TEST(ContourRowsToGrid, BracketsEachNodeByTheGapItLiesIn) {
    constexpr int nx = 8, ny = 2, stride = 9, interval = 10;
    std::vector<double> g(stride * 3, 99.0);
    g[2 * stride + 1] = -1.0;  // the node at x = 0 of row 2: no data
    // Single points define the crossings of the rows: row 2 (y = 0, one within the tolerance)
    // rises, turns flat at a multiple (summit, then hollow), falls, then lies flat off a multiple;
    // row 1 (y = 10) starts with a flat gap.
    const std::vector<double> XP{0, 5, 20, 35, 45, 55, 65, 5, 15};
    const std::vector<double> YP{0, 0, 5e-7, 0, 0, 0, 0, 10, 10};
    const std::vector<double> ZP{0, 10, 20, 20, 20, 13, 13, 20, 20};
    // One line of level 10 whose first vertex lies 2 from the node at x = 10 of row 2; its second
    // vertex is neither on a row nor used for distances.
    const std::vector<int> nvert{0, 2};
    std::vector<double> PX(3 * 2, 0.0), PY(3 * 2, 0.0);
    PX[1 * 2 + 1] = 10;
    PY[1 * 2 + 1] = 2;
    PX[2 * 2 + 1] = 10;
    PY[2 * 2 + 1] = 50;
    const std::vector<double> levels{0, 10};
    ContourRowsToGrid(1, nvert.data(), PX.data(), PY.data(), levels.data(), interval, 2, 8, XP.data(), YP.data(),
                      ZP.data(), g.data(), 0.0, 0.0, nx, ny, 10, stride);
    // The cap is (8 * 10) / 4 = 20.
    const double row2[8] = {NoDataHeight, (10.0 * 20 + 20.0 * 2) / 22, 20, 22.5, 17.5, 16.5, 13, 99};
    for (int i = 1; i <= nx; ++i) EXPECT_DOUBLE_EQ(g[2 * stride + i], row2[i - 1]) << "row 2, x " << 10 * (i - 1);
    const double row1[8] = {99, 20, 99, 99, 99, 99, 99, 99};
    for (int i = 1; i <= nx; ++i) EXPECT_EQ(g[1 * stride + i], row1[i - 1]) << "row 1, x " << 10 * (i - 1);
}

// Two rows of cell 10 from (0, 0), nodes at x = 0, 10, .., 40; the cap is (5 * 10) / 4 = 12.
TEST(ContourRowsToGrid, LineVerticesOnARowAreCrossingsAtTheLinesLevels) {
    constexpr int nx = 5, ny = 2, stride = 6, pStride = 3;
    std::vector<double> g(stride * 3, 99.0);
    // Polyline 1 (level 10) and polyline 2 (level 20) each have their first vertex on row 2
    // (y = 0), at x = 5 and x = 25. The last vertex of polyline 2 lies 3 from the node at x = 10,
    // but a line's last vertex is not used for distances.
    const std::vector<int> nvert{0, 2, 2};
    std::vector<double> PX(3 * pStride, 0.0), PY(3 * pStride, 0.0);
    PX[1 * pStride + 1] = 5;
    PY[1 * pStride + 1] = 0;
    PX[2 * pStride + 1] = 5;
    PY[2 * pStride + 1] = 50;
    PX[1 * pStride + 2] = 25;
    PY[1 * pStride + 2] = 0;
    PX[2 * pStride + 2] = 10;
    PY[2 * pStride + 2] = 3;
    const std::vector<double> levels{0, 10, 20};
    ContourRowsToGrid(2, nvert.data(), PX.data(), PY.data(), levels.data(), 10, pStride, 0, nullptr, nullptr,
                      nullptr, g.data(), 0.0, 0.0, nx, ny, 10, stride);
    const double row2[5] = {99, (10.0 * 12 + 20.0 * 5) / 17, (10.0 * 5 + 20.0 * 12) / 17, 99, 99};
    for (int i = 1; i <= nx; ++i) EXPECT_DOUBLE_EQ(g[2 * stride + i], row2[i - 1]) << "row 2, x " << 10 * (i - 1);
    for (int i = 1; i <= nx; ++i) EXPECT_EQ(g[1 * stride + i], 99.0) << "row 1, x " << 10 * (i - 1);
}

}  // namespace
}  // namespace norvax
