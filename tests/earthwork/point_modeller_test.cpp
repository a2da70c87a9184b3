#include "earthwork/point_modeller.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "earthwork/design_plane.h"
#include "earthwork/excavation_ops.h"
#include "earthwork/slope_factors.h"
#include "modeller_fixture.h"
#include "norvaxlib2.h"
#include "platform/message_box.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::Record;
using testing::SetPlane;
using testing::SetPlaneZEqualsX;
using testing::Square;

// The slope tangent of the point modeller: radians with pi = 3.141592, all in double.
double Tangent(double degrees) { return std::tan(degrees * 3.141592 / 180.0); }

// Points X, Y, Z[1..n] as double arrays; element 0 is present and never read.
struct DoublePoints {
    std::vector<double> X{-1.0};
    std::vector<double> Y{-1.0};
    std::vector<double> Z{-1.0};

    DoublePoints() = default;
    DoublePoints(std::initializer_list<std::initializer_list<double>> points) {
        for (const auto& p : points) {
            X.push_back(p.begin()[0]);
            Y.push_back(p.begin()[1]);
            Z.push_back(p.begin()[2]);
        }
    }
    int N() const { return static_cast<int>(X.size()) - 1; }
};

// Through the export, as a host calls it.
void ModelPoints(DoublePoints& points, ModelOutline& outline, ModelParams& params, int n) {
    ::modellatoreVekOptPunti(points.X.data(), points.Y.data(), points.Z.data(), n, outline.X.data(), outline.Y.data(),
                             outline.Z.data(), outline.M(), &params);
}
void ModelPoints(DoublePoints& points, ModelOutline& outline, ModelParams& params) {
    ModelPoints(points, outline, params, points.N());
}

// The same arrays through the single-precision dispatcher.
void ModelThroughDispatcher(DoublePoints& points, ModelOutline& outline, ModelParams& params) {
    ModelDoubleArrays(points.X.data(), points.Y.data(), points.Z.data(), points.N(), outline.X.data(),
                      outline.Y.data(), outline.Z.data(), outline.M(), params);
}

ModelParams WithSlopes(const char* keyword, double angle1, double angle2, double level) {
    ModelParams params = Record(keyword);
    params.angle1 = angle1;
    params.angle2 = angle2;
    params.level = level;
    return params;
}

// The closed square (0,0)-(20,20) run clockwise, so that the basin's inner outline (offset to the
// right) lies inside it, at (2,2)-(18,18) for an offset of 2.
ModelOutline ClockwiseSquare20(double height) {
    return ModelOutline{{0, 0, height}, {0, 20, height}, {20, 20, height}, {20, 0, height}, {0, 0, height}};
}

TEST(PointModeller, KeywordsWithoutARowChangeNothing) {
    for (const char* keyword : {"rilievo", "terrazzamento", "inclinato strada", "Scavo", ""}) {
        SCOPED_TRACE(keyword);
        ModelOutline square = Square(10);
        ModelParams params = WithSlopes(keyword, 45, 0, 0.0);
        SetPlaneZEqualsX(params);
        DoublePoints points{{5, 5, 20}, {12, 0, -7}};
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z, (std::vector<double>{-1, 20, -7}));
        EXPECT_EQ(square.Z, Square(10).Z);
        EXPECT_EQ(params.level, 0.0);
    }
}

// A point inside the square (rim at 10, angle1 45) at (5.1, 5.3) and height 1.1 (20 for the
// excavations): every row computes in double, so the results are not floats.
struct DoubleCase {
    const char* keyword;
    double z0;
    double level;
    double expected;
};

const DoubleCase DoubleCases[] = {
    {"spianamento strada", 1.1, 7.3, 7.3},
    {"spianamento orizzontale", 1.1, 7.3, 7.3},
    {"vasca in rilevato", 1.1, 7.3, 7.3},  // inner offset 0: the inner outline is the outline
    {"rivestimento", 1.1, 7.3, 1.1 + 7.3},
    {"riporto parallelo interno", 1.1, 7.3, 1.1 + 7.3},
    {"cumulo", 1.1, 7.3, 7.3},
    {"lago", 1.1, 7.3, 7.3},
    {"scavo", 20, 7.3, 7.3},
    {"scavo parallelo interno", 20, 7.3, 20 - 7.3},
};

TEST(PointModeller, EveryQuantityStaysInDouble) {
    for (const DoubleCase& c : DoubleCases) {
        SCOPED_TRACE(c.keyword);
        ASSERT_NE(c.expected, static_cast<double>(static_cast<float>(c.expected)));
        ModelOutline square = Square(10);
        ModelParams params = WithSlopes(c.keyword, 45, 0, c.level);
        params.angle2 = 0.0;
        params.bottom = -50;
        DoublePoints points{{5.1, 5.3, c.z0}};
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z[1], c.expected);
        // The dispatcher gives the same arrays single-precision results.
        DoublePoints floats{{5.1, 5.3, c.z0}};
        ModelParams again = WithSlopes(c.keyword, 45, 0, c.level);
        ModelThroughDispatcher(floats, square, again);
        EXPECT_EQ(floats.Z[1], static_cast<double>(static_cast<float>(c.expected)));
    }
}

TEST(PointModeller, SinglePointRunsOnlyAboveMinus8000) {
    ModelOutline square = Square(10);
    ModelParams params = WithSlopes("spianamento strada", 0, 0, 50);
    double z = -8000.0;
    ::modellatoreVekGen(5, 5, &z, square.X.data(), square.Y.data(), square.Z.data(), square.M(), &params);
    EXPECT_EQ(z, -8000.0);
    z = std::nextafter(-8000.0, 0.0);
    ::modellatoreVekGen(5, 5, &z, square.X.data(), square.Y.data(), square.Z.data(), square.M(), &params);
    EXPECT_EQ(z, 50.0);
    // Outside the outline the point keeps its height.
    z = -7999.5;
    ::modellatoreVekGen(15, 5, &z, square.X.data(), square.Y.data(), square.Z.data(), square.M(), &params);
    EXPECT_EQ(z, -7999.5);
    // Nothing to write into, or no record: nothing happens.
    ::modellatoreVekGen(5, 5, nullptr, square.X.data(), square.Y.data(), square.Z.data(), square.M(), &params);
    z = 1.0;
    ::modellatoreVekGen(5, 5, &z, square.X.data(), square.Y.data(), square.Z.data(), square.M(), nullptr);
    EXPECT_EQ(z, 1.0);
}

TEST(PointModeller, OrderOfThePointsDoesNotMatter) {
    // A U with two inside spans on the rows y = 6 .. 18; the row cache of the list operations
    // would lose the left span of a row walked from east to west.
    ModelOutline u{{0, 0, 0},   {30, 0, 0},   {30, 20, 0}, {20, 20, 0}, {20, 5, 0},
                   {10, 5, 0},  {10, 20, 0},  {0, 20, 0},  {0, 0, 0}};
    for (const char* keyword : {"spianamento orizzontale", "scavo", "rivestimento", "vasca in rilevato"}) {
        SCOPED_TRACE(keyword);
        ModelParams params = WithSlopes(keyword, 30, 20, -1);
        params.bottom = -3;
        params.innerOffset = 1;
        std::vector<double> xs, ys;
        for (double y = 22; y >= -2; y -= 1.5)
            for (double x = -2.25; x <= 32; x += 1.25) xs.push_back(x), ys.push_back(y);
        DoublePoints forward{}, backward{};
        for (size_t k = 0; k < xs.size(); ++k) {
            const double z0 = 2 + std::sin(xs[k] * 0.7) * std::cos(ys[k] * 0.3);
            forward.X.push_back(xs[k]), forward.Y.push_back(ys[k]), forward.Z.push_back(z0);
        }
        for (size_t k = xs.size(); k >= 1; --k)
            backward.X.push_back(forward.X[k]), backward.Y.push_back(forward.Y[k]), backward.Z.push_back(forward.Z[k]);
        ModelParams first = params, second = params;
        ModelPoints(forward, u, first);
        ModelPoints(backward, u, second);
        const int n = forward.N();
        int changed = 0;
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(forward.Z[k], backward.Z[n + 1 - k]) << forward.X[k] << ", " << forward.Y[k];
            changed += forward.Z[k] != 2 + std::sin(forward.X[k] * 0.7) * std::cos(forward.Y[k] * 0.3);
        }
        EXPECT_GT(changed, n / 4);
    }
}

TEST(PointModeller, PitFloorNeverBelowMinus10000AndWallsClimbWithANegativeAngle) {
    // Rim at -60000, level -50000: every wall lies below the level. The list operation's floor is
    // the level; the point modeller's running height starts at -10000.
    ModelOutline deep = Square(-60000);
    ModelParams params = WithSlopes("scavo", 45, 0, -50000);
    DoublePoints points{{5, 5, 0}};
    ModelPoints(points, deep, params);
    EXPECT_EQ(points.Z[1], -10000.0);
    DoublePoints floats{{5, 5, 0}};
    ModelThroughDispatcher(floats, deep, params);
    EXPECT_EQ(floats.Z[1], -50000.0);

    // A negative angle1: the drops are not clamped at 0, so the walls rise from the rim at 10
    // (where the list operation takes the rim height).
    ModelOutline square = Square(10);
    params = WithSlopes("scavo", -45, 0, 0);
    points = DoublePoints{{5, 5, 100}};
    ModelPoints(points, square, params);
    EXPECT_EQ(points.Z[1], 10.0 - std::sqrt(50.0) * Tangent(-45));
    floats = DoublePoints{{5, 5, 100}};
    ModelThroughDispatcher(floats, square, params);
    EXPECT_EQ(floats.Z[1], 10.0);
}

// Rows whose `level` of 0.0 (or NoDataHeight) is unlimited, on a square of 40000 with its rim at
// 5, angle1 45: the record reads 10000000.0 afterwards; near the rim the slopes or walls govern,
// far inside the running height's start (10000 above, -10000 below).
struct UnlimitedCase {
    const char* keyword;
    double level;
    double nearRim;
    double farInside;
};

const UnlimitedCase UnlimitedCases[] = {
    {"cumulo", 0.0, std::sqrt(2.0) * Tangent(45) + 5.0, 10000.0},
    {"riempimento", -234864.0, std::sqrt(2.0) * Tangent(45) + 5.0, 10000.0},
    {"riporto parallelo interno", 0.0, std::sqrt(2.0) * Tangent(45) + 5.0, 10000.0},
    {"scavo parallelo interno", 0.0, 5.0 - std::sqrt(2.0) * Tangent(45), -10000.0},
};

TEST(PointModeller, UnlimitedLevelIsStoredAndTheRunningHeightBoundsTheResult) {
    for (const UnlimitedCase& c : UnlimitedCases) {
        SCOPED_TRACE(c.keyword);
        ModelOutline big{{0, 0, 5}, {40000, 0, 5}, {40000, 40000, 5}, {0, 40000, 5}, {0, 0, 5}};
        ModelParams params = WithSlopes(c.keyword, 45, 0, c.level);
        DoublePoints points{{1, 1, 5}, {20000, 20000, 5}, {-3, 2, 5}};
        ModelPoints(points, big, params);
        EXPECT_EQ(params.level, UnlimitedLevel);
        EXPECT_EQ(points.Z[1], c.nearRim);
        EXPECT_EQ(points.Z[2], c.farInside);
        EXPECT_EQ(points.Z[3], 5.0);
    }
    // Without points the record is settled all the same.
    ModelOutline square = Square(5);
    ModelParams params = WithSlopes("cumulo", 45, 0, 0.0);
    DoublePoints none{{5, 5, 5}};
    ModelPoints(none, square, params, 0);
    EXPECT_EQ(params.level, UnlimitedLevel);
    EXPECT_EQ(none.Z[1], 5.0);
    // The dispatcher's mound takes a level of 0.0 as its top and leaves the record alone.
    params = WithSlopes("cumulo", 45, 0, 0.0);
    DoublePoints floats{{5, 5, 5}};
    ModelThroughDispatcher(floats, square, params);
    EXPECT_EQ(params.level, 0.0);
    EXPECT_EQ(floats.Z[1], 5.0);
}

TEST(PointModeller, BasinDigsItsPitInOnePass) {
    // Clockwise square (0,0)-(20,20), rim at 0, inner outline at offset 2: (2,2)-(18,18).
    ModelOutline square = ClockwiseSquare20(0);
    const std::vector<double> callerX = square.X;
    ModelParams params = WithSlopes("vasca in rilevato", 45, 30, 10);
    params.bottom = 4;
    params.innerOffset = 2;
    DoublePoints points{{1, 10, 0}, {3, 10, 0}, {10, 10, 0}, {25, 10, -50}, {25, 10, 50}, {25, 10, 5}};
    ModelPoints(points, square, params);
    EXPECT_EQ(points.Z[1], 10.0);                                          // between the outlines
    // The wall from the inner corner near (2, 2), which the nudge below moves by some 0.0001.
    EXPECT_NEAR(points.Z[2], 10.0 - std::sqrt(65.0) * Tangent(30), 1e-4);
    EXPECT_EQ(points.Z[3], 4.0);                                           // the bottom
    // Outside, angle1 on both sides. The offset nudged the end of the vertical edge (20,20)-(20,0)
    // east by 0.0001, and the basin measures from the nudged vertex, the nearest one.
    const double dx = 25.0 - (20.0 + 0.0001);
    const double d = std::sqrt(dx * dx + 10.0 * 10.0);
    EXPECT_EQ(points.Z[4], 10.0 - d * Tangent(45));
    EXPECT_EQ(points.Z[5], d * Tangent(45) + 10.0);
    EXPECT_EQ(points.Z[6], 5.0);
    // The nudge was made on a copy: the caller's outline is as it was.
    EXPECT_EQ(square.X, callerX);
    EXPECT_EQ(square.Z, ClockwiseSquare20(0).Z);

    // angle2 0.0 means flat pit walls (no fallback to angle1): the inner area takes max(level,
    // bottom), the level bounding the walls first.
    for (const double bottom : {4.0, 12.0}) {
        params = WithSlopes("vasca in rilevato", 45, 0, 10);
        params.bottom = bottom;
        params.innerOffset = 2;
        points = DoublePoints{{3, 10, 0}, {10, 10, 0}};
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z[1], std::max(10.0, bottom));
        EXPECT_EQ(points.Z[2], std::max(10.0, bottom));
    }

    // "vasca in scavo": nothing rises above the terrain.
    params = WithSlopes("vasca in scavo", 45, 30, 10);
    params.bottom = 4;
    params.innerOffset = 2;
    points = DoublePoints{{1, 10, 7}, {10, 10, 7}, {10, 10, 2}, {25, 10, -50}};
    ModelPoints(points, square, params);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 7, 4, 2, -50}));
}

TEST(PointModeller, BasinInnerOutlineHoldsAnOutlineOfMoreThan90000Vertices) {
    // A clockwise circle of radius 1000 in 100,000 edges; the inner outline lies 10 inside it.
    ModelOutline circle;
    const int edges = 100000;
    for (int k = 0; k <= edges; ++k) {
        const double a = -2.0 * 3.141592653589793 * (k % edges) / edges;
        circle.Add(1000.0 * std::cos(a), 1000.0 * std::sin(a), 0.0);
    }
    ModelParams params = WithSlopes("vasca in rilevato", 45, 45, 5);
    params.bottom = 0;
    params.innerOffset = 10;
    DoublePoints points{{0, 0, -7}, {995, 0, -7}, {988, 0, -7}, {1003, 0, -7}};
    ModelPoints(points, circle, params);
    EXPECT_EQ(points.Z[1], 0.0);
    EXPECT_EQ(points.Z[2], 5.0);
    EXPECT_NEAR(points.Z[3], 5.0 - 2.0 * Tangent(45), 1e-3);
    EXPECT_NEAR(points.Z[4], 5.0 - 3.0 * Tangent(45), 1e-3);
}

TEST(PointModeller, BasinOutlineIsBuiltWithoutPointsAndAShortOutlineHasNoInside) {
    platform::MessageBoxRecorder boxes;
    ModelOutline one{{5, 5, 0}};
    ModelParams params = WithSlopes("vasca in scavo", 0, 0, 3);
    params.innerOffset = 1;
    DoublePoints points{{5, 5, 8}, {50, 50, -2}};
    ModelPoints(points, one, params, 0);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].text, "Non trovo alcuna polilinea");
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 8, -2}));
    // With points: no vertex to measure from, so the slopes stand 1e9 away; with flat slopes that
    // is the level itself, never above the terrain.
    ModelPoints(points, one, params);
    EXPECT_EQ(boxes.Records().size(), 2u);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 3, -2}));
}

TEST(PointModeller, NoVertexNearerThan1e9) {
    // An outline of one vertex: no edge, so every point is outside, and no vertex in 1..m - 1.
    // The platform's slopes then stand at 1e9 (flat slopes: the level); the others keep heights.
    ModelOutline one{{5, 5, 0}};
    ModelParams params = WithSlopes("spianamento orizzontale", 0, 0, 3);
    DoublePoints points{{5, 5, 8}, {-9, 2, -2}};
    ModelPoints(points, one, params);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 3, 3}));
    ModelOutline none{};
    for (const char* keyword : {"rivestimento", "raccordo strada", "spianamento obbliquo"}) {
        SCOPED_TRACE(keyword);
        params = WithSlopes(keyword, 0, 0, 3);
        SetPlane(params, {0, 0, 0, 10, 0, 0, 0, 10, 10});
        points = DoublePoints{{5, 5, 8}, {-9, 2, -2}};
        ModelPoints(points, none, params);
        EXPECT_EQ(points.Z, (std::vector<double>{-1, 8, -2}));
    }
}

// Open outline (0,0), (10,0), (10,10), (0,10) whose last vertex stands at 50: it has no inside.
// The point (0, 12) lies 2 from vertex 4 and sqrt(104) from vertex 3. PlaneWithSlopes and
// RoadJunctionSlopes search vertices 1..m, the other rows 1..m - 1.
struct RangeCase {
    const char* keyword;
    double z0;
    double expected;
};

const RangeCase RangeCases[] = {
    {"raccordo strada", 0, 50.0 - 2.0 * Tangent(45)},
    {"spianamento obbliquo", 0, 50.0 - 2.0 * Tangent(45)},  // plane z = 5y: Z becomes 0, 0, 50, 50
    {"rivestimento", 0, 0},                                 // within sqrt(104) of vertex 3 at 0
    {"spianamento orizzontale", 5, 5},                      // within sqrt(104) of vertex 3 at level 0
};

TEST(PointModeller, NearestVertexRanges) {
    for (const RangeCase& c : RangeCases) {
        SCOPED_TRACE(c.keyword);
        ModelOutline open{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 50}};
        ModelParams params = WithSlopes(c.keyword, 45, 0, 0);
        SetPlane(params, {0, 0, 0, 10, 0, 0, 0, 10, 50});
        DoublePoints points{{0, 12, c.z0}};
        ModelPoints(points, open, params);
        EXPECT_EQ(points.Z[1], c.expected);
    }
}

// Rim and platform at 10, angle1 45; the point lies below the fill slope at distance d of its
// nearest vertex (10, 0).
struct ReachCase {
    double reach;
    double distance;
    bool slopes;
};

const ReachCase ReachCases[] = {
    {5.0, 6.0, false}, {5.0, 4.0, true}, {4.0, 4.0, false}, {0.0, 6.0, true}, {-1.0, 0.5, false},
};

TEST(PointModeller, SlopesOfThePlatformsObeyTheReach) {
    for (const char* keyword : {"spianamento orizzontale", "spianamento obbliquo", "raccordo strada"}) {
        for (const ReachCase& c : ReachCases) {
            SCOPED_TRACE(::testing::PrintToString(keyword) + " reach " + ::testing::PrintToString(c.reach) +
                         " at " + ::testing::PrintToString(c.distance));
            ModelOutline square = Square(10);
            ModelParams params = WithSlopes(keyword, 45, 0, 10);
            params.reach = c.reach;
            SetPlane(params, {0, 0, 10, 10, 0, 10, 0, 10, 10});
            DoublePoints points{{10, -c.distance, -20}};
            ModelPoints(points, square, params);
            EXPECT_EQ(points.Z[1], c.slopes ? 10.0 - c.distance * Tangent(45) : -20.0);
        }
    }
    // The dispatcher's platform knows no reach.
    ModelOutline square = Square(10);
    ModelParams params = WithSlopes("spianamento orizzontale", 45, 0, 10);
    params.reach = 5.0;
    DoublePoints floats{{10, -6, -20}};
    ModelThroughDispatcher(floats, square, params);
    EXPECT_EQ(floats.Z[1], static_cast<double>(static_cast<float>(10.0 - 6.0f * SlopeFactor(45))));
}

TEST(PointModeller, LakeNeverAbove10000000) {
    ModelOutline high = Square(30000000);
    ModelParams params = WithSlopes("lago", 0, 0, 20000000);
    DoublePoints points{{5, 5, 0}, {5, 5, 12000000}, {15, 5, 0}};
    ModelPoints(points, high, params);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 10000000, 12000000, 0}));
    // Below the cap the lowest of the level and the rim vertices 1..m - 1 holds.
    ModelOutline rim{{0, 0, 90}, {10, 0, 95}, {10, 10, 120}, {0, 10, 100}, {0, 0, 90}};
    params = WithSlopes("lago", 0, 0, 100);
    points = DoublePoints{{5, 5, 80}};
    ModelPoints(points, rim, params);
    EXPECT_EQ(points.Z[1], 90.0);
}

TEST(PointModeller, TwentyTwoCharactersOfScavoParalleloInternoDigAPit) {
    // Rim at 10, angle1 45, level 2: at (5, 5) the pit's walls reach 10 - sqrt(50) t, the
    // parallel excavation goes 2 below the terrain at 20.
    const double pitWall = 10.0 - std::sqrt(50.0) * Tangent(45);
    for (const char* keyword : {"scavo parallelo interna", "scavo parallelo intern"}) {
        SCOPED_TRACE(keyword);
        ModelOutline square = Square(10);
        ModelParams params = WithSlopes(keyword, 45, 0, 2);
        DoublePoints points{{5, 5, 20}};
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z[1], pitWall);
        // The dispatcher compares 22 characters.
        DoublePoints floats{{5, 5, 20}};
        ModelThroughDispatcher(floats, square, params);
        EXPECT_EQ(floats.Z[1], 18.0);
    }
    ModelOutline square = Square(10);
    ModelParams params = WithSlopes("scavo parallelo interno", 45, 0, 2);
    DoublePoints points{{5, 5, 20}};
    ModelPoints(points, square, params);
    EXPECT_EQ(points.Z[1], 18.0);
}

TEST(PointModeller, EveryLiteralReachesItsOwnRow) {
    for (const KeywordRow& row : PointKeywordTable) {
        SCOPED_TRACE(row.literal);
        EXPECT_EQ(FirstMatchingRow(PointKeywordTable, row.literal), &row);
    }
}

TEST(PointModeller, PlaneRowsSettleTheOutlineInDouble) {
    // A skew plane: the double plane heights differ from the float coefficients' ones.
    for (const char* keyword : {"spianamento obbliquo", "rampa", "spianamento obbliquo in scavo", "inclinato srada"}) {
        SCOPED_TRACE(keyword);
        ModelOutline square = Square(0);
        ModelParams params = WithSlopes(keyword, 45, 0, 0);
        testing::SetSkewPlane(params);
        const DesignPlane<double> plane = std::string(keyword) == "inclinato srada" ? RoadPlaneOf(params)
                                                                                    : PlatformPlaneOf<double>(params);
        DoublePoints points{{5.1, 5.3, 100}};
        ModelPoints(points, square, params, 0);
        for (int j = 1; j <= square.M(); ++j) EXPECT_EQ(square.Z[j], plane.At(square.X[j], square.Y[j])) << j;
        EXPECT_EQ(points.Z[1], 100.0);
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z[1], plane.At(5.1, 5.3));
        // The dispatcher's plane rows settle with float coefficients, its road row in double.
        ModelOutline floats = Square(0);
        ModelThroughDispatcher(points, floats, params);
        if (std::string(keyword) == "inclinato srada")
            EXPECT_EQ(floats.Z, square.Z);
        else
            EXPECT_NE(floats.Z, square.Z);
    }
}

TEST(PointModeller, CollinearPlanePointsChangeNothing) {
    for (const char* keyword :
         {"spianamento obbliquo", "rampa", "spianamento obbliquo in scavo", "inclinato srada", "scavo obbliquo"}) {
        SCOPED_TRACE(keyword);
        ModelOutline square = Square(10);
        ModelParams params = WithSlopes(keyword, 45, 0, 0);
        SetPlane(params, {0, 0, 1, 5, 5, 2, 10, 10, 3});
        DoublePoints points{{5, 5, 20}, {12, 3, -4}};
        ModelPoints(points, square, params);
        EXPECT_EQ(points.Z, (std::vector<double>{-1, 20, -4}));
        EXPECT_EQ(square.Z, Square(10).Z);
    }
}

TEST(PointModeller, NullArraysAreNoPointsOrNoOutline) {
    ModelOutline square = Square(10);
    ModelParams params = WithSlopes("scavo parallelo interno", 45, 0, 0.0);
    ::modellatoreVekOptPunti(nullptr, nullptr, nullptr, 5, square.X.data(), square.Y.data(), square.Z.data(),
                             square.M(), &params);
    EXPECT_EQ(params.level, UnlimitedLevel);
    params = WithSlopes("rampa", 45, 0, 0.0);
    SetPlaneZEqualsX(params);
    DoublePoints points{{5, 5, 20}, {-5, 5, 3}};
    ::modellatoreVekOptPunti(points.X.data(), points.Y.data(), points.Z.data(), 2, nullptr, nullptr, nullptr, 5,
                             &params);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 20, 3}));
    ::modellatoreVekOptPunti(points.X.data(), points.Y.data(), points.Z.data(), 2, square.X.data(), square.Y.data(),
                             square.Z.data(), square.M(), nullptr);
    EXPECT_EQ(points.Z, (std::vector<double>{-1, 20, 3}));
}

// A count below 1, down to INT_MIN, is an outline without vertices, as 0 is.
TEST(PointModeller, NegativeOutlineCountsAreNoOutline) {
    ModelOutline square = Square(10);
    for (const char* keyword : {"spianamento orizzontale", "scavo parallelo interno", "vasca in scavo"}) {
        SCOPED_TRACE(keyword);
        ModelParams params = WithSlopes(keyword, 30, 30, 7.0);
        DoublePoints none{{5, 5, 20}, {-5, 5, 3}};
        ::modellatoreVekOptPunti(none.X.data(), none.Y.data(), none.Z.data(), 2, square.X.data(), square.Y.data(),
                                 square.Z.data(), 0, &params);
        for (int count : {-1, INT_MIN}) {
            ModelParams again = WithSlopes(keyword, 30, 30, 7.0);
            DoublePoints points{{5, 5, 20}, {-5, 5, 3}};
            ::modellatoreVekOptPunti(points.X.data(), points.Y.data(), points.Z.data(), 2, square.X.data(),
                                     square.Y.data(), square.Z.data(), count, &again);
            EXPECT_EQ(points.Z, none.Z) << count;
            EXPECT_EQ(again.level, params.level) << count;
        }
    }
}

}  // namespace
}  // namespace norvax
