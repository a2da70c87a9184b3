#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "grid/dtm_grid.h"
#include "grid/grid_state.h"
#include "grid/heights.h"
#include "grid/level_lines/cell_stream.h"
#include "grid/level_lines/level_lines.h"
#include "grid/level_lines/level_series.h"
#include "level_line_fixtures.h"
#include "level_line_oracle.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

using testing::HostGrid;
using testing::TracedFloats;
using testing::TracedLines;
using testing::UntouchedId;
using testing::UntouchedValue;

struct Point {
    double x;
    double y;
    bool operator==(const Point&) const = default;
};
using Line = std::vector<Point>;

void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

// The lines of a double-output tracer, split by line number.
std::vector<Line> LinesOf(const TracedLines& out) {
    std::vector<Line> lines;
    for (int k = 1; k <= out.count; ++k) {
        if (k == 1 || out.ID[k] != out.ID[k - 1]) lines.emplace_back();
        lines.back().push_back(Point{out.X[k], out.Y[k]});
    }
    return lines;
}

// The points of a float-output tracer in pairs: the lines of the cases below have two points each.
std::vector<Line> TwoPointLinesOf(const TracedFloats& out) {
    std::vector<Line> lines;
    for (int k = 1; k + 1 <= out.count; k += 2)
        lines.push_back(Line{Point{out.X[k], out.Y[k]}, Point{out.X[k + 1], out.Y[k + 1]}});
    return lines;
}

double SmoothHeight(int i, int j, double a, double b, double c) {
    return 50.0 + 20.0 * std::sin(a * i + 0.3 * j) + 10.0 * std::cos(b * j - 0.2 * i) + c * i;
}

void ExpectNothingWrittenPast(const TracedLines& out, int from) {
    for (size_t k = static_cast<size_t>(from); k < out.X.size(); ++k) {
        ASSERT_EQ(out.X[k], UntouchedValue) << k;
        ASSERT_EQ(out.Y[k], UntouchedValue) << k;
        ASSERT_EQ(out.Z[k], UntouchedValue) << k;
        ASSERT_EQ(out.ID[k], UntouchedId) << k;
    }
}

TEST(LevelLines, OneCellGivesThreeTwoPointLinesEastEndFirst) {
    const HostGrid grid{{0, 0}, {10, 10}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 0, 10, 5, out, 2);
    ASSERT_EQ(out.count, 6);
    const double X[] = {2, 0, 2, 0, 2, 0};
    const double Y[] = {2, 2, 1, 1, 0, 0};
    const double Z[] = {0, 0, 5, 5, 10, 10};
    const int32_t ID[] = {1, 1, 2, 2, 3, 3};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(out.X[k], X[k - 1]) << k;
        EXPECT_EQ(out.Y[k], Y[k - 1]) << k;
        EXPECT_EQ(out.Z[k], Z[k - 1]) << k;
        EXPECT_EQ(out.ID[k], ID[k - 1]) << k;
    }
    EXPECT_EQ(out.X[0], UntouchedValue);  // element 0 is never written
    ExpectNothingWrittenPast(out, 7);

    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 0, 10, 5.0f, floats, 2);
    ASSERT_EQ(floats.count, 6);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(floats.X[k], static_cast<float>(X[k - 1])) << k;
        EXPECT_EQ(floats.Y[k], static_cast<float>(Y[k - 1])) << k;
        EXPECT_EQ(floats.Z[k], static_cast<float>(Z[k - 1])) << k;
    }
}

TEST(LevelLines, ClosedRingAroundAPeakEndsOnItsFirstPoint) {
    const HostGrid grid{{0, 0, 0}, {0, 10, 0}, {0, 0, 0}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 5, 5, 5, out);
    ASSERT_EQ(out.count, 5);
    const Line ring{{1, 1.5}, {1.5, 1}, {1, 0.5}, {0.5, 1}, {1, 1.5}};
    EXPECT_EQ(LinesOf(out), std::vector<Line>{ring});
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(out.Z[k], 5.0);
}

// One saddle cell and level 5: ZZZtoPol always joins top with right and bottom with left;
// DTMToLivello lets the mean of the corners decide which corners stay joined through the cell.
struct SaddleCase {
    const char* name;
    double tl, tr, br, bl;
    std::vector<Line> wholeLevelLines;
    std::vector<Line> floatLines;
};

const Line TopRightHalf{{0.5, 1}, {1, 0.5}};
const Line BottomLeftHalf{{0.5, 0}, {0, 0.5}};

const SaddleCase SaddleCases[] = {
    {"CentreOnTheLevelKeepsSortedOrder", 10, 0, 10, 0, {TopRightHalf, BottomLeftHalf}, {TopRightHalf, BottomLeftHalf}},
    {"HighDiagonalCentreAboveJoinsTopWithRight", 10, 0, 10, 2,
     {{{0.5, 1}, {1, 0.5}}, {{0.375, 0}, {0, 0.375}}},
     {{{0.5, 1}, {1, 0.5}}, {{0.375, 0}, {0, 0.375}}}},
    {"HighDiagonalCentreBelowJoinsTopWithLeft", 8, 0, 8, 0,
     {{{0.375, 1}, {1, 0.375}}, {{0.625, 0}, {0, 0.625}}},
     {{{0.375, 1}, {0, 0.625}}, {{0.625, 0}, {1, 0.375}}}},
    {"LowDiagonalCentreBelowJoinsTopWithRight", 0, 8, 0, 8,
     {{{0.625, 1}, {1, 0.625}}, {{0.375, 0}, {0, 0.375}}},
     {{{0.625, 1}, {1, 0.625}}, {{0.375, 0}, {0, 0.375}}}},
    {"LowDiagonalCentreAboveJoinsTopWithLeft", 2, 10, 2, 10,
     {{{0.375, 1}, {1, 0.375}}, {{0.625, 0}, {0, 0.625}}},
     {{{0.375, 1}, {0, 0.625}}, {{0.625, 0}, {1, 0.375}}}},
};

class SaddleCell : public ::testing::TestWithParam<SaddleCase> {};

TEST_P(SaddleCell, PairsItsFourCrossings) {
    const SaddleCase& c = GetParam();
    // A missing cell east of the saddle: the float tracer keeps one segment per cell and level, so
    // a second cell makes room for the saddle's two.
    const HostGrid grid{{c.tl, c.tr, NoDataHeight}, {c.bl, c.br, NoDataHeight}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 5, 5, 5, out);
    EXPECT_EQ(LinesOf(out), c.wholeLevelLines);
    EXPECT_EQ(out.ID[1], 1);
    EXPECT_EQ(out.ID[3], 2);
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 5, 5, 5.0f, floats);
    EXPECT_EQ(floats.count, 4);
    EXPECT_EQ(TwoPointLinesOf(floats), c.floatLines);
}

INSTANTIATE_TEST_SUITE_P(LevelLines, SaddleCell, ::testing::ValuesIn(SaddleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, SaddleWithARepeatedLevelKeepsItsSortedOrder) {
    // Interval 0.5 from 5 to 5.5 gives level 5 twice: each side holds two crossings, so the first
    // four in level order fill only the top and right sides and are paired as they are sorted,
    // although the corners and the centre (5.5) make a saddle.
    const HostGrid grid{{10, 0, NoDataHeight}, {2, 10, NoDataHeight}};
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 5, 5.5, 0.5f, floats);
    EXPECT_EQ(TwoPointLinesOf(floats), (std::vector<Line>{{{0.5, 1}, {0.5, 1}},
                                                          {{1, 0.5}, {1, 0.5}},
                                                          {{0.375, 0}, {0.375, 0}},
                                                          {{0, 0.375}, {0, 0.375}}}));
}

TEST(LevelLines, ThreeCrossingCellGivesNothingWholeAndOneSegmentFloat) {
    // Level 5 through TL crosses the top and left sides there, and the bottom side halfway.
    const HostGrid grid{{5, 10}, {0, 10}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 5, 5, 5, out);
    EXPECT_EQ(out.count, 0);
    ExpectNothingWrittenPast(out, 0);
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 5, 5, 5.0f, floats);
    ASSERT_EQ(floats.count, 2);
    EXPECT_EQ(TwoPointLinesOf(floats), (std::vector<Line>{{{0, 1}, {0.5, 0}}}));
}

// Level 5 crosses the right and bottom sides of a cell whose south-west corner varies.
struct MissingCornerCase {
    const char* name;
    double corner;
    int wholeLevelCount;
    int floatCount;
};

const MissingCornerCase MissingCornerCases[] = {
    {"ExactlyMinus80000IsMissingOnlyForWholeLevels", -80000.0, 0, 2},
    {"Minus79999IsTracedByBoth", -79999.0, 2, 2},
    {"BelowMinus80000IsMissingForBoth", -80000.5, 0, 0},
    {"NoDataHeightIsMissingForBoth", NoDataHeight, 0, 0},
};

class MissingCorner : public ::testing::TestWithParam<MissingCornerCase> {};

TEST_P(MissingCorner, DecidesWhetherTheCellIsTraced) {
    const MissingCornerCase& c = GetParam();
    const HostGrid grid{{0, 0}, {c.corner, 10}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 5, 5, 5, out);
    EXPECT_EQ(out.count, c.wholeLevelCount);
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 5, 5, 5.0f, floats);
    EXPECT_EQ(floats.count, c.floatCount);
}

INSTANTIATE_TEST_SUITE_P(LevelLines, MissingCorner, ::testing::ValuesIn(MissingCornerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, LineEndsOnTheSideOfAMissingCell) {
    const HostGrid grid{{0, 0, 0}, {10, 10, NoDataHeight}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 5, 5, 5, out);
    EXPECT_EQ(LinesOf(out), (std::vector<Line>{{{1, 0.5}, {0, 0.5}}}));
}

// One cell from height 0 on its northern row to `south` on its southern row, traced at every whole level 0..south: each
// level crosses the east and west sides once, so the cell pairs one segment per level, in level
// order. ZZZtoPol stores at most f * nx * ny = f * 4 of them (f = 10 below ten levels, else the
// levels div 10) and drops the rest; DTMToLivello has room for one per cell and level.
struct CapacityCase {
    const char* name;
    double south;
    int wholeLevelSegments;
    int floatSegments;
};

const CapacityCase CapacityCases[] = {
    {"NineLevelsHaveTenRecordsPerNode", 8, 9, 9},
    {"TenLevelsHaveOneRecordPerNode", 9, 4, 10},
    {"TwentyLevelsHaveTwoRecordsPerNode", 19, 8, 20},
};

class SegmentCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(SegmentCapacity, AFullTableDropsTheLaterPairs) {
    const CapacityCase& c = GetParam();
    const HostGrid grid{{0, 0}, {c.south, c.south}};
    TracedLines out;
    testing::TraceWithZZZtoPol(grid, 0, c.south, 1, out);
    ASSERT_EQ(out.count, 2 * c.wholeLevelSegments);
    for (int k = 1; k <= out.count; ++k) EXPECT_EQ(out.Z[k], (k - 1) / 2) << k;
    ExpectNothingWrittenPast(out, out.count + 1);
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 0, c.south, 1.0f, floats);
    ASSERT_EQ(floats.count, 2 * c.floatSegments);
    for (int k = 1; k <= floats.count; ++k) EXPECT_EQ(floats.Z[k], static_cast<float>((k - 1) / 2)) << k;
}

INSTANTIATE_TEST_SUITE_P(LevelLines, SegmentCapacity, ::testing::ValuesIn(CapacityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, FloatSaddleCellWithOneLevelKeepsOnlyItsFirstSegment) {
    // Room for (nx - 1) * (ny - 1) * n = 1 record: the saddle's second segment is dropped.
    const HostGrid grid{{10, 0}, {0, 10}};
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 5, 5, 5.0f, floats);
    EXPECT_EQ(TwoPointLinesOf(floats), std::vector<Line>{TopRightHalf});
}
// Calls that trace nothing: count 0 and no array element written.
struct NothingCase {
    const char* name;
    int nx, ny;
    double zFrom, zTo;
    int interval;
    float floatInterval;
};

const NothingCase NothingCases[] = {
    {"UpperBoundBelowLowerBound", 3, 3, 10, 0, 5, 5.0f},
    {"IntervalZero", 3, 3, 0, 10, 0, 0.0f},
    {"NegativeInterval", 3, 3, 0, 10, -5, -5.0f},
    {"NotANumberBound", 3, 3, NAN, 10, 5, 5.0f},
    // A bound or interval that is not finite names no level (an infinite bound once asked for
    // every level there is).
    {"InfiniteUpperBound", 3, 3, 0, INFINITY, 5, 5.0f},
    {"MinusInfiniteLowerBound", 3, 3, -INFINITY, 10, 5, 5.0f},
    {"InfiniteFloatInterval", 3, 3, 0, 10, 0, INFINITY},
    {"NotANumberFloatInterval", 3, 3, 0, 10, 0, NAN},
    {"SingleColumn", 1, 3, 0, 10, 5, 5.0f},
    {"SingleRow", 3, 1, 0, 10, 5, 5.0f},
};

class NothingTraced : public ::testing::TestWithParam<NothingCase> {};

TEST_P(NothingTraced, CountIsZero) {
    const NothingCase& c = GetParam();
    HostGrid grid(3, 3);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) grid.Node(i, j) = 3.0 * i + j;
    TracedLines out;
    ::ZZZtoPol(0, 0, c.zFrom, c.zTo, 1, c.nx, c.ny, c.interval, grid.Data(), grid.stride, out.X.data(), out.Y.data(),
             out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(out.count, 0);
    ExpectNothingWrittenPast(out, 0);
    TracedFloats floats;
    ::DTMToLivello(0, 0, 0, c.zFrom, 0, c.zTo, 1, c.nx, c.ny, c.floatInterval, grid.Data(), grid.stride,
                 floats.X.data(), floats.Y.data(), floats.Z.data(), 0, &floats.count);
    EXPECT_EQ(floats.count, 0);
    for (float x : floats.X) EXPECT_EQ(x, static_cast<float>(UntouchedValue));
}

INSTANTIATE_TEST_SUITE_P(LevelLines, NothingTraced, ::testing::ValuesIn(NothingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, DoubleOutputWithANonFiniteBoundTracesNothing) {
    const HostGrid grid{{0, 10}, {10, 20}};
    for (auto [zFrom, zTo] : {std::pair{-INFINITY, 20.0}, {0.0, INFINITY}, {NAN, 20.0}}) {
        TracedLines out;
        ContourTraceDouble(0, 0, 0, zFrom, 0, zTo, 1, grid.nx, grid.ny, 5.0f, grid.Data(), grid.stride, out.X.data(),
                           out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
        EXPECT_EQ(out.count, 0) << zFrom << " " << zTo;
        ExpectNothingWrittenPast(out, 0);
    }
}

// A height that is not a finite number is no height: its node counts as a node without data,
// which makes the cells around it missing. Each grid is traced once with such heights and once
// with NoDataHeight in their place; the lines must be the same.
TEST(LevelLines, NonFiniteHeightsCountAsNodesWithoutData) {
    std::mt19937 engine(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double strange[] = {NAN, INFINITY, -INFINITY};
    for (int trial = 0; trial < 40; ++trial) {
        HostGrid withStrange(4 + trial % 9, 4 + trial % 7);
        HostGrid withNoData = withStrange;
        for (int j = 1; j <= withStrange.ny; ++j) {
            for (int i = 1; i <= withStrange.nx; ++i) {
                const double z = std::round(SmoothHeight(i, j, 0.5, 0.4, 0.7));
                const bool replaced = unit(engine) < 0.12;
                withStrange.Node(i, j) = replaced ? strange[(i + j + trial) % 3] : z;
                withNoData.Node(i, j) = replaced ? NoDataHeight : z;
            }
        }
        const auto expectSame = [trial](const auto& a, const auto& b) {
            ASSERT_EQ(a.count, b.count) << trial;
            EXPECT_EQ(a.X, b.X) << trial;
            EXPECT_EQ(a.Y, b.Y) << trial;
            EXPECT_EQ(a.Z, b.Z) << trial;
        };
        TracedLines a(20000), b(20000);
        testing::TraceWithZZZtoPol(withStrange, 0, 100, 2, a);
        testing::TraceWithZZZtoPol(withNoData, 0, 100, 2, b);
        expectSame(a, b);
        EXPECT_EQ(a.ID, b.ID) << trial;
        TracedFloats c(20000), d(20000);
        testing::TraceWithDTMToLivello(withStrange, 0, 100, 2.5f, c);
        testing::TraceWithDTMToLivello(withNoData, 0, 100, 2.5f, d);
        expectSame(c, d);
    }
    // One cell with a corner at plus infinity: nothing to trace, and no level to try.
    const HostGrid infinite{{INFINITY, 0}, {0, 0}};
    TracedLines out;
    testing::TraceWithZZZtoPol(infinite, 0, 1e9, 1, out);
    EXPECT_EQ(out.count, 0);
}

// One cell with its north-western corner at `corner` and the other three at 0, traced at every
// whole level 0..corner: each level L crosses the top side at t = (L - corner) / -corner and the
// west side at t = L / corner, and the two make one two-point line, the top crossing first. The
// points a tracer writes when the output cut falls in that sequence.
void ExpectSteepCellLines(const TracedLines& out, double corner) {
    ASSERT_EQ(out.count, MaxTracedPoints);
    for (int k = 1; k <= out.count; ++k) {
        const int L = (k - 1) / 2;
        const bool top = k % 2 == 1;
        ASSERT_EQ(out.X[k], top ? 0.0 + (L - corner) / (0.0 - corner) : 0.0) << k;
        ASSERT_EQ(out.Y[k], top ? 1.0 : 0.0 + 1.0 * ((L - 0.0) / (corner - 0.0))) << k;
        ASSERT_EQ(out.Z[k], L) << k;
        ASSERT_EQ(out.ID[k], L + 1) << k;
    }
}

TEST(LevelLines, ManyLevelsInOneCellStopWithTheOutputCut) {
    // The plain process on a cell of 130,001 levels (the whole-level table holds 13,000 * 4
    // segments, more than the cut needs): the cut falls in the pattern above.
    const HostGrid smaller{{130000, 0}, {0, 0}};
    const LevelSeries smallerLevels = LevelSeries::WholeMultiples(0, 130000, 1);
    const testing::PlainLines plain = testing::PlainTrace(
        testing::PlainForm::Whole, testing::PlainGrid{smaller.Data(), smaller.stride, 2, 2, 0.0, 0.0, 1},
        smallerLevels, MaxTracedPoints);
    TracedLines fromPlain(MaxTracedPoints);
    fromPlain.count = static_cast<int32_t>(plain.X.size());
    for (int k = 1; k <= fromPlain.count; ++k) {
        fromPlain.X[k] = plain.X[k - 1];
        fromPlain.Y[k] = plain.Y[k - 1];
        fromPlain.Z[k] = plain.Z[k - 1];
        fromPlain.ID[k] = plain.ID[k - 1];
    }
    ExpectSteepCellLines(fromPlain, 130000);
    TracedLines fast(MaxTracedPoints);
    testing::TraceWithZZZtoPol(smaller, 0, 130000, 1, fast);
    ExpectSteepCellLines(fast, 130000);

    // A corner at 1e9: a billion levels, of which the first 50,000 make the output. Once this
    // listed two billion crossings and ran out of memory.
    const HostGrid steep{{1e9, 0}, {0, 0}};
    TracedLines whole(MaxTracedPoints);
    testing::TraceWithZZZtoPol(steep, 0, 1e9, 1, whole);
    ExpectSteepCellLines(whole, 1e9);
    TracedLines doubles(MaxTracedPoints);
    ContourTraceDouble(0, 0, 0, 0, 0, 1e9, 1, 2, 2, 1.0f, steep.Data(), steep.stride, doubles.X.data(),
                       doubles.Y.data(), doubles.Z.data(), doubles.ID.data(), &doubles.count);
    ExpectSteepCellLines(doubles, 1e9);
}

// 80,000 crossings in one cell: DTMToLivello from 0 to 4000 at interval 0.1, each whole level
// ten times over, as the plain process traces it.
TEST(LevelLines, OneCellOfEightyThousandCrossingsTracesAsThePlainProcess) {
    const HostGrid grid{{0, 0}, {4000, 4000}};
    TracedFloats floats(80000);
    testing::TraceWithDTMToLivello(grid, 0, 4000, 0.1f, floats);
    const testing::PlainLines plain =
        testing::PlainTrace(testing::PlainForm::Float, testing::PlainGrid{grid.Data(), grid.stride, 2, 2, 0.0, 0.0, 1},
                            LevelSeries::TruncatedMultiples(0.0, 4000.0, 0.1f), INT32_MAX);
    ASSERT_EQ(floats.count, static_cast<int32_t>(plain.X.size()));
    ASSERT_EQ(floats.count, 80000);
    for (int k = 1; k <= floats.count; ++k) {
        ASSERT_EQ(floats.X[k], static_cast<float>(plain.X[k - 1])) << k;
        ASSERT_EQ(floats.Y[k], static_cast<float>(plain.Y[k - 1])) << k;
        ASSERT_EQ(floats.Z[k], static_cast<float>(plain.Z[k - 1])) << k;
    }
}

// Every level of the interval 2^-30 from 0 truncates to 0, and the top and bottom sides of this
// cell cross each one: the levels make one group of two crossings per level. A group is listed
// whole to be paired. Up to CellStream::MostGroupCrossings it traces as the plain process; one
// level more is working storage the call does not get, and count 0 comes at once. Levels clamped
// at the quotient bound, 2^53 + 1 of them at 0 from an interval of 1e-30, once took 16.8 GB and
// 70 s before the listing failed.
TEST(LevelLines, OneLevelValueOfTooManyCrossingsIsRefused) {
    const HostGrid grid{{-1, 1}, {-1, 1}};
    const float interval = 0x1p-30f;
    const double zTo = static_cast<double>(CellStream::MostGroupCrossings / 2 - 1) * interval;
    const LevelSeries levels = LevelSeries::TruncatedMultiples(0.0, zTo, interval);
    ASSERT_EQ(levels.Count(), CellStream::MostGroupCrossings / 2);
    const auto trace = [&](double from, double to, float step, TracedLines& out) {
        ContourTraceDouble(0, 0, 0, from, 0, to, 1, grid.nx, grid.ny, step, grid.Data(), grid.stride, out.X.data(),
                           out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    };
    TracedLines atBound(MaxTracedPoints);
    trace(0.0, zTo, interval, atBound);
    const testing::PlainLines plain = testing::PlainTrace(
        testing::PlainForm::Float, testing::PlainGrid{grid.Data(), grid.stride, 2, 2, 0.0, 0.0, 1}, levels,
        MaxTracedPoints);
    ASSERT_EQ(atBound.count, static_cast<int32_t>(plain.X.size()));
    ASSERT_EQ(atBound.count, MaxTracedPoints);
    for (int k = 1; k <= atBound.count; ++k) {
        ASSERT_EQ(atBound.X[k], plain.X[k - 1]) << k;
        ASSERT_EQ(atBound.Y[k], plain.Y[k - 1]) << k;
        ASSERT_EQ(atBound.ID[k], plain.ID[k - 1]) << k;
    }
    for (const auto& [from, to, step] : {std::tuple{0.0, zTo + interval, interval}, {-1.0, 1.0, 1e-30f}}) {
        TracedLines refused(MaxTracedPoints);
        trace(from, to, step, refused);
        EXPECT_EQ(refused.count, 0) << to << " " << step;
        ExpectNothingWrittenPast(refused, 0);
    }
}

TEST(LevelLines, NullHeightsTraceNothing) {
    TracedLines out;
    ::ZZZtoPol(0, 0, 0, 10, 1, 3, 3, 5, nullptr, 4, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(),
             &out.count);
    EXPECT_EQ(out.count, 0);
}

class CurveDtmTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGridState(); }
    void TearDown() override { ResetGridState(); }

    // A one-cell model with the northern row at `north` and the southern row at `south`.
    static void OpenModel(double north, double south) {
        ASSERT_NE(ApriDTM(2, 2, 1, 0.0, 0.0, 3), nullptr);
        SettaDTM(1, 1, north);
        SettaDTM(2, 1, north);
        SettaDTM(1, 2, south);
        SettaDTM(2, 2, south);
    }

    static std::set<double> LevelsOf(const TracedLines& out) {
        std::set<double> levels;
        for (int k = 1; k <= out.count; ++k) levels.insert(out.Z[k]);
        return levels;
    }
};

TEST_F(CurveDtmTest, AutomaticRangeStartsOneIntervalAboveTheLowestMultiple) {
    OpenModel(100.0, 150.0);
    TracedLines out;
    ::CurveDTM(0, 0, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(LevelsOf(out), (std::set<double>{110, 120, 130, 140, 150}));
    EXPECT_EQ(out.count, 10);
    EXPECT_EQ(SharedGridState().CurrentDtm->zMin, 100.0);
    EXPECT_EQ(SharedGridState().CurrentDtm->zMax, 150.0);

    OpenModel(101.0, 149.0);
    ::CurveDTM(0, 0, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(LevelsOf(out), (std::set<double>{110, 120, 130, 140}));
}

TEST_F(CurveDtmTest, OneBoundZeroIsUsedAsGiven) {
    OpenModel(100.0, 150.0);
    TracedLines out;
    ::CurveDTM(0, 120, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(LevelsOf(out), (std::set<double>{100, 110, 120}));
}

TEST_F(CurveDtmTest, NoModelOrNoDataTracesNothing) {
    TracedLines out;
    ::CurveDTM(0, 0, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(out.count, 0);
    ::CurveDTM(100, 150, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(out.count, 0);

    OpenModel(-9000.0, -9000.0);  // no node has data: no automatic range
    ::CurveDTM(0, 0, 10, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(out.count, 0);
    ExpectNothingWrittenPast(out, 0);
}

// A long strip of cells: 9 level lines of 12,000 points each, 108,000 points in all. The southern
// row varies from column to column so that no two neighbouring crossings share a coordinate.
HostGrid LongStrip() {
    HostGrid grid = HostGrid::Compact(12000, 2);
    for (int i = 1; i <= grid.nx; ++i) grid.Node(i, 2) = 100.0 + i % 7;
    return grid;
}

TEST(LevelLines, DoubleOutputsStopAt99999PointsFloatOutputWritesAll) {
    const HostGrid grid = LongStrip();
    TracedLines out(100000);
    testing::TraceWithZZZtoPol(grid, 10, 90, 10, out);
    ASSERT_EQ(out.count, MaxTracedPoints);
    EXPECT_EQ(out.ID[1], 1);
    EXPECT_EQ(out.ID[96000], 8);
    EXPECT_EQ(out.ID[96001], 9);
    EXPECT_EQ(out.ID[99999], 9);
    EXPECT_EQ(out.Z[99999], 90.0);
    ExpectNothingWrittenPast(out, 100000);

    TracedLines doubles(100000);
    ContourTraceDouble(0, 0, 0, 10, 0, 90, 1, grid.nx, grid.ny, 10.0f, grid.Data(), grid.stride, doubles.X.data(),
                       doubles.Y.data(), doubles.Z.data(), doubles.ID.data(), &doubles.count);
    ASSERT_EQ(doubles.count, MaxTracedPoints);
    EXPECT_EQ(doubles.ID[99999], 9);
    ExpectNothingWrittenPast(doubles, 100000);

    TracedFloats floats(108000);
    ContourTrace(0, 0, 0, 10, 0, 90, 1, grid.nx, grid.ny, 10.0f, grid.Data(), grid.stride, floats.X.data(),
                 floats.Y.data(), floats.Z.data(), 0, &floats.count);
    EXPECT_EQ(floats.count, 108000);
    EXPECT_EQ(floats.Z[108000], 90.0f);
    EXPECT_EQ(floats.X[108001], static_cast<float>(UntouchedValue));
}

TEST(LevelLines, LineLongerThanTheLineBufferStaysWhole) {
    HostGrid grid = HostGrid::Compact(25001, 2);
    for (int i = 1; i <= grid.nx; ++i) grid.Node(i, 2) = 10.0 + i % 7;
    TracedFloats floats(25001);
    ContourTrace(0, 0, 0, 5, 0, 5, 1, grid.nx, grid.ny, 5.0f, grid.Data(), grid.stride, floats.X.data(),
                 floats.Y.data(), floats.Z.data(), 0, &floats.count);
    ASSERT_EQ(floats.count, 25001);
    // One line from one end of the strip to the other, one point per column.
    const float direction = floats.X[2] - floats.X[1];
    ASSERT_EQ(std::fabs(direction), 1.0f);
    for (int k = 2; k <= floats.count; ++k) ASSERT_EQ(floats.X[k] - floats.X[k - 1], direction) << k;
}

TEST(LevelLines, LevelsBeyondTheFixedTablesKeepTheirValues) {
    // 2001 levels and 4002 crossings in one cell: more than the 999 levels and the 3,999 crossings
    // of the routine's fixed tables. Missing cells to the east make the segment table's count
    // limit, 200 records per node with 2001 levels, large enough for the 2001 segments.
    constexpr double ND = NoDataHeight;
    const HostGrid steep{{0, 0, ND, ND, ND, ND}, {2000, 2000, ND, ND, ND, ND}};
    TracedLines out(4002);
    testing::TraceWithZZZtoPol(steep, 0, 2000, 1, out);
    ASSERT_EQ(out.count, 4002);
    for (int k = 1; k <= 4002; ++k) ASSERT_EQ(out.Z[k], (k - 1) / 2) << k;
    EXPECT_EQ(out.ID[4002], 2001);

    // Levels outside the 16-bit range.
    const HostGrid high{{40000, 40000}, {40020, 40020}};
    testing::TraceWithZZZtoPol(high, 40000, 40020, 10, out);
    ASSERT_EQ(out.count, 6);
    EXPECT_EQ(out.Z[1], 40000.0);
    EXPECT_EQ(out.Z[3], 40010.0);
    EXPECT_EQ(out.Z[5], 40020.0);
    const HostGrid low{{-40000, -40000}, {-40020, -40020}};
    TracedFloats floats;
    testing::TraceWithDTMToLivello(low, -40020, -40000, 10.0f, floats);
    ASSERT_EQ(floats.count, 6);
    EXPECT_EQ((std::set<float>{floats.Z[1], floats.Z[3], floats.Z[5]}), (std::set<float>{-40020, -40010, -40000}));
}

TEST(LevelLines, DTMToLivelloRoundsTheBoundsToFloatsBeforeDividing) {
    // With 0.1 rounded to a float, q1 = trunc(0.1f / 0.1f) = 1, and up to 0.5 there are four levels,
    // all truncated to 0; unrounded, q1 would be 0 and there would be five. Each level 0 crosses the
    // east and west sides, and the repeated levels pair side by side: two points per level.
    const HostGrid grid{{-1, -1}, {1, 1}};
    TracedFloats floats;
    testing::TraceWithDTMToLivello(grid, 0.1, 0.5, 0.1f, floats);
    EXPECT_EQ(floats.count, 8);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(floats.Z[k], 0.0f) << k;
}

TEST(LevelLines, FloatFormsTraceTheSameLines) {
    HostGrid grid(14, 11);
    for (int j = 1; j <= grid.ny; ++j)
        for (int i = 1; i <= grid.nx; ++i) grid.Node(i, j) = SmoothHeight(i, j, 0.4, 0.5, 1.3);
    const double x0 = 250.0, y0 = -40.0;
    const int step = 3;
    TracedFloats viaExport(4000);
    testing::TraceWithDTMToLivello(grid, 30, 80, 2.5f, viaExport, step, x0, y0);
    ASSERT_GT(viaExport.count, 50);

    DtmGrid record;
    record.Fill(grid.Data(), grid.nx, grid.ny, step, x0, y0, grid.stride);
    TracedFloats viaRecord(4000);
    record.Contour(30.0f, 80.0f, 2.5f, viaRecord.X.data(), viaRecord.Y.data(), viaRecord.Z.data(), 0,
                   &viaRecord.count);
    EXPECT_EQ(viaRecord.count, viaExport.count);
    EXPECT_EQ(viaRecord.X, viaExport.X);
    EXPECT_EQ(viaRecord.Y, viaExport.Y);
    EXPECT_EQ(viaRecord.Z, viaExport.Z);

    TracedLines doubles(4000);
    ContourTraceDouble(x0, y0, 0, 30, 0, 80, step, grid.nx, grid.ny, 2.5f, grid.Data(), grid.stride,
                       doubles.X.data(), doubles.Y.data(), doubles.Z.data(), doubles.ID.data(), &doubles.count);
    ASSERT_EQ(doubles.count, viaExport.count);
    for (int k = 1; k <= doubles.count; ++k) {
        ASSERT_EQ(static_cast<float>(doubles.X[k]), viaExport.X[k]) << k;
        ASSERT_EQ(static_cast<float>(doubles.Y[k]), viaExport.Y[k]) << k;
        ASSERT_EQ(static_cast<float>(doubles.Z[k]), viaExport.Z[k]) << k;
    }
    EXPECT_EQ(doubles.ID[1], 1);
    EXPECT_GT(doubles.ID[doubles.count], 1);
}

// Level 15 on cells three node intervals wide, heights rising by 10 per node eastwards or
// southwards.
struct CoarseCase {
    const char* name;
    int nx, ny;
    bool risingEast;
    double x0, y0;
    int step;
    std::vector<Line> lines;
};

const CoarseCase CoarseCases[] = {
    // The top side is followed node by node: the level crosses it between its two inner nodes.
    {"TopSideIsFollowedNodeByNode", 4, 4, true, 100, 200, 2, {{{103, 206}, {103, 200}}}},
    // A line runs on into the coarse cell across a side, three nodes away.
    {"LinesChainIntoTheCoarseNeighbour", 7, 4, false, 0, 0, 1, {{{6, 1.5}, {3, 1.5}, {0, 1.5}}}},
};

class CoarseCells : public ::testing::TestWithParam<CoarseCase> {};

TEST_P(CoarseCells, TraceLevel15) {
    const CoarseCase& c = GetParam();
    HostGrid grid(c.nx, c.ny);
    for (int j = 1; j <= c.ny; ++j)
        for (int i = 1; i <= c.nx; ++i) grid.Node(i, j) = 10.0 * (c.risingEast ? i - 1 : j - 1);
    TracedLines out;
    ZZZtoPolCoarse(c.x0, c.y0, 15, 15, c.step, grid.nx, grid.ny, 15, grid.Data(), grid.stride, out.X.data(),
                   out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
    EXPECT_EQ(LinesOf(out), c.lines);
    EXPECT_EQ(out.Z[1], 15.0);
}

INSTANTIATE_TEST_SUITE_P(LevelLines, CoarseCells, ::testing::ValuesIn(CoarseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLines, CoarseCellWithACornerAtMinus80000IsMissing) {
    for (double corner : {-80000.0, -79999.0}) {
        SCOPED_TRACE(corner);
        HostGrid grid(4, 4);
        for (int j = 1; j <= 4; ++j)
            for (int i = 1; i <= 4; ++i) grid.Node(i, j) = 10.0 * (i - 1);
        grid.Node(1, 4) = corner;  // the south-west corner of the only coarse cell
        TracedLines out;
        ZZZtoPolCoarse(0, 0, 15, 15, 1, grid.nx, grid.ny, 15, grid.Data(), grid.stride, out.X.data(), out.Y.data(),
                       out.Z.data(), out.ID.data(), &out.count);
        EXPECT_EQ(out.count, corner <= -80000.0 ? 0 : 2);
    }
}

// Height at a traced point by linear interpolation along the cell side it lies on; false when the
// point lies on no side.
bool HeightOnSide(const HostGrid& grid, double gx, double gy, double& z) {
    const bool onColumn = gx == std::floor(gx);
    const bool onRow = gy == std::floor(gy);
    if (!onColumn && !onRow) return false;
    if (gx < 0 || gx > grid.nx - 1 || gy < 0 || gy > grid.ny - 1) return false;
    auto node = [&](double cx, double cy) {
        return grid.heights[static_cast<size_t>(grid.ny - static_cast<int>(cy)) * grid.stride +
                            static_cast<int>(cx) + 1];
    };
    if (onColumn) {
        const double top = std::ceil(gy);  // the northern end of the side
        const double a = node(gx, top);
        const double b = onRow ? a : node(gx, top - 1);
        z = a + (b - a) * (top - gy);
    } else {
        const double west = std::floor(gx);
        const double a = node(west, gy);
        const double b = node(west + 1, gy);
        z = a + (b - a) * (gx - west);
    }
    return true;
}

// Both points lie on the boundary of one cell of the grid.
bool ShareACell(const HostGrid& grid, Point p, Point q) {
    auto shareRange = [](double a, double b, int cells) {
        const double low = std::min(a, b), high = std::max(a, b);
        const double k = std::min(std::floor(low), static_cast<double>(cells - 1));
        return high <= k + 1;
    };
    return shareRange(p.x, q.x, grid.nx - 1) && shareRange(p.y, q.y, grid.ny - 1);
}

TEST(LevelLines, RandomSmoothGridsTraceOnCellSidesThroughSharedCells) {
    std::mt19937 engine(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random = [&] { return unit(engine); };
    for (int trial = 0; trial < 30; ++trial) {
        HostGrid grid(5 + static_cast<int>(random() * 30), 5 + static_cast<int>(random() * 30));
        const double a = 0.1 + random() * 0.6, b = 0.1 + random() * 0.6, c = random() * 2.0 - 1.0;
        for (int j = 1; j <= grid.ny; ++j)
            for (int i = 1; i <= grid.nx; ++i)
                grid.Node(i, j) = random() < 0.03 ? NoDataHeight : SmoothHeight(i, j, a, b, c);
        const int interval = 1 + trial % 3;
        TracedLines whole(100000), floats(100000);
        testing::TraceWithZZZtoPol(grid, 0, 120, interval, whole);
        ContourTraceDouble(0, 0, 0, 0, 0, 120, 1, grid.nx, grid.ny, static_cast<float>(interval), grid.Data(),
                           grid.stride, floats.X.data(), floats.Y.data(), floats.Z.data(), floats.ID.data(),
                           &floats.count);
        ASSERT_GT(whole.count, 0) << trial;
        for (const TracedLines* out : {&whole, &floats}) {
            for (int k = 1; k <= out->count; ++k) {
                double z = 0;
                ASSERT_TRUE(HeightOnSide(grid, out->X[k], out->Y[k], z)) << trial << " point " << k;
                ASSERT_NEAR(z, out->Z[k], 1e-9) << trial << " point " << k;
                if (k > 1 && out->ID[k] == out->ID[k - 1]) {
                    ASSERT_TRUE(ShareACell(grid, {out->X[k - 1], out->Y[k - 1]}, {out->X[k], out->Y[k]}))
                        << trial << " point " << k;
                }
            }
        }
    }
}

}  // namespace
}  // namespace norvax
