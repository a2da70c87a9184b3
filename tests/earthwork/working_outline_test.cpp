#include "earthwork/working_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "grid/heights.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;

// The drivers' spacing at grid step 1: 0.8 held as a float.
const double FloatSpacing = static_cast<double>(0.8f);

// A height that tells the vertex apart from its neighbours.
double TerrainAt(double x, double y) { return 1000.0 + x + 0.5 * y; }

struct Vertex {
    double x, y, z;
};

void ExpectVertices(const WorkingOutline& outline, const std::vector<Vertex>& expected) {
    ASSERT_EQ(outline.Count(), static_cast<int>(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(outline.X[k + 1], expected[k].x);
        EXPECT_EQ(outline.Y[k + 1], expected[k].y);
        EXPECT_EQ(outline.Z[k + 1], expected[k].z);
    }
}

TEST(DensifyOutline, EdgeOfTwoAndAHalfStepsGivesThreeVerticesThenTheLastVertex) {
    // Edges of 2.5 steps (k = 3) and of 0.5 steps (shorter than 0.8: its start only).
    const ModelOutline host{{0, 0}, {2.5, 0}, {2.5, 0.5}};
    WorkingOutline out;
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {FloatSpacing, false}, TerrainAt,
                               out));
    ExpectVertices(out, {{0, 0, 1000},
                         {(1 * 2.5) / 3, 0, TerrainAt((1 * 2.5) / 3, 0)},
                         {(2 * 2.5) / 3, 0, TerrainAt((2 * 2.5) / 3, 0)},
                         {2.5, 0, TerrainAt(2.5, 0)},
                         {2.5, 0.5, TerrainAt(2.5, 0.5)}});
}

TEST(DensifyOutline, HeightsAlongTheEdgesWithoutAHeightFunction) {
    const ModelOutline host{{0, 0, 10}, {0, 2.5, 13}, {1, 2.5, 7}};
    WorkingOutline out;
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {FloatSpacing, false}, {}, out));
    // Edge 2 is 1 step long: k = trunc(1 / 0.8) = 1.
    ExpectVertices(out, {{0, 0, 10},
                         {0, (1 * 2.5) / 3, 10 + (1 * 3.0) / 3},
                         {0, (2 * 2.5) / 3, 10 + (2 * 3.0) / 3},
                         {0, 2.5, 13},
                         {1, 2.5, 7}});
}

TEST(DensifyOutline, EndVertexPerEdgeRepeatsEveryInnerCorner) {
    const ModelOutline host{{0, 0, 4}, {2.5, 0, 8}, {2.5, 1, 2}};
    WorkingOutline out;
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {1.0, true}, {}, out));
    ExpectVertices(out, {{0, 0, 4}, {(1 * 2.5) / 2, 0, 4 + (1 * 4.0) / 2}, {2.5, 0, 8}, {2.5, 0, 8}, {2.5, 1, 2}});
}

TEST(DensifyOutline, PartsOffTheUsableCellsFallBackToTheEdgeHeight) {
    // x = 1: no usable cell; x = 2: exactly the threshold, a usable answer; x = 3 and x = 4 (the
    // end vertex): outside the grid.
    const auto terrain = [](double x, double) {
        if (x == 1.0) return NoDataHeight;
        if (x == 2.0) return MissingCornerThreshold;
        if (x >= 3.0) return OffGridHeight;
        return 7.0;
    };
    const ModelOutline host{{0, 0, 10}, {4, 0, 30}};
    WorkingOutline fallBack, terrainOnly;
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {1.0, true, true}, terrain,
                               fallBack));
    // The end vertex keeps the terrain's answer.
    ExpectVertices(fallBack, {{0, 0, 7}, {1, 0, 10 + (1 * 20.0) / 4}, {2, 0, MissingCornerThreshold},
                              {3, 0, 10 + (3 * 20.0) / 4}, {4, 0, OffGridHeight}});
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {1.0, true}, terrain,
                               terrainOnly));
    ExpectVertices(terrainOnly, {{0, 0, 7}, {1, 0, NoDataHeight}, {2, 0, MissingCornerThreshold},
                                 {3, 0, OffGridHeight}, {4, 0, OffGridHeight}});
}

TEST(DensifyOutline, OneVertexAndNoVertex) {
    const ModelOutline single{{3, 4, 5}};
    WorkingOutline plain, perEdge, none;
    ASSERT_TRUE(DensifyOutline(single.X.data(), single.Y.data(), single.Z.data(), 1, {1.0, false}, {}, plain));
    ExpectVertices(plain, {{3, 4, 5}});
    // Without edges there is no end vertex either.
    ASSERT_TRUE(DensifyOutline(single.X.data(), single.Y.data(), single.Z.data(), 1, {1.0, true}, {}, perEdge));
    EXPECT_EQ(perEdge.Count(), 0);
    ASSERT_TRUE(DensifyOutline(single.X.data(), single.Y.data(), single.Z.data(), 0, {1.0, false}, {}, none));
    EXPECT_EQ(none.Count(), 0);
}

TEST(DensifyOutline, GrowsPastTheOldCapacitiesAndStopsBeforeTheIntRange) {
    // 120,000 parts on one edge: more than the 99,999 vertices of a fixed working outline.
    const ModelOutline longEdge{{0, 0}, {120000, 0}};
    WorkingOutline out;
    ASSERT_TRUE(DensifyOutline(longEdge.X.data(), longEdge.Y.data(), longEdge.Z.data(), 2, {1.0, false}, {}, out));
    EXPECT_EQ(out.Count(), 120001);
    EXPECT_EQ(out.X[99999], 99998.0);
    EXPECT_EQ(out.X[120001], 120000.0);

    // Parts beyond an int's range: refused, and the outline keeps what it held.
    const ModelOutline huge{{0, 0}, {1e18, 0}};
    EXPECT_FALSE(DensifyOutline(huge.X.data(), huge.Y.data(), huge.Z.data(), 2, {1.0, false}, {}, out));
    EXPECT_EQ(out.Count(), 120001);
}

TEST(DensifyOutline, EdgeWithoutALengthStaysWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ModelOutline host{{0, 0}, {nan, 0}, {3, 0}};
    WorkingOutline out;
    ASSERT_TRUE(DensifyOutline(host.X.data(), host.Y.data(), host.Z.data(), host.M(), {1.0, false}, {}, out));
    EXPECT_EQ(out.Count(), 3);
}

}  // namespace
}  // namespace norvax
