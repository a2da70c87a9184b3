#include "earthwork/alternative_forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/platform_ops.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::PointList;
using testing::Record;
using testing::Square;

// A U whose notch (x 10..20, y 3..10) lies outside; vertex 1 (and its repeat) stands at -10.
ModelOutline NotchedOutline() {
    return ModelOutline{{0, 0, -10},  {30, 0, 10}, {30, 10, 10}, {20, 10, 10}, {20, 3, 10},
                        {10, 3, 10}, {10, 10, 10}, {0, 10, 10}, {0, 0, -10}};
}

TEST(SightLineBlocked, EdgesBetweenThePointAndTheVertex) {
    const ModelOutline u = NotchedOutline();
    // From the notch, vertex 1 lies behind the edge (6, 7); vertex 4 is in sight.
    EXPECT_TRUE(SightLineBlocked(15, 8, u.X.data(), u.Y.data(), 1, u.M()));
    EXPECT_FALSE(SightLineBlocked(15, 8, u.X.data(), u.Y.data(), 4, u.M()));
    EXPECT_TRUE(SightLineBlocked(15, 8, u.X.data(), u.Y.data(), 8, u.M()));
    // The edges at vertex 9, the repeat of vertex 1, are left out like those at vertex 1.
    const ModelOutline square = Square(0);
    EXPECT_FALSE(SightLineBlocked(-3, -3, square.X.data(), square.Y.data(), 5, square.M()));
}

TEST(RoadJunctionSlopesSighted, HiddenVerticesDoNotCut) {
    // In sight, vertex 4 at 5.385 cuts to 10 + 5.385 t; vertex 1 at 17 would cut to -10 + 17 t but
    // is hidden.
    const ModelOutline u = NotchedOutline();
    ModelParams params = Record("raccordo strada");
    params.angle1 = 45;
    PointList points{{15, 8, 20}, {5, 5, 20}};
    RoadJunctionSlopesSighted(points.Data(), 2, u.X.data(), u.Y.data(), u.Z.data(), u.M(), params);
    EXPECT_EQ(points.Z(1), 15.3851633f);
    EXPECT_EQ(points.Z(2), 20.0f);
}

TEST(DigPitTerraced, WallsRaisedToTheTerraceBelowTheTerrain) {
    const ModelOutline square = Square(10);
    ModelParams params = Record("scavo");
    params.angle1 = 45;
    params.bottom = 0;
    params.innerOffset = 2;
    // trunc(7.5 / 2) * 2 = 6, above the walls' 2.93.
    PointList points{{5, 5, 7.5f}, {12, 0, 7.5f}};
    DigPitTerraced(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(points.Z(1), 6.0f);
    EXPECT_EQ(points.Z(2), 7.5f);
    // No terrace height: the walls alone, as in DigPit.
    params.innerOffset = 0;
    points = PointList{{5, 5, 7.5f}};
    DigPitTerraced(points.Data(), 1, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(points.Z(1), 2.9289341f);
}

TEST(BasinWithPit, PlatformPitAndSlopesInOnePass) {
    // Clockwise square, so the inner outline (to the right) lies 2 inside: (2, 2)-(8, 8).
    const ModelOutline square{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}};
    ModelParams params = Record("vasca in rilevato");
    params.angle1 = 45;
    params.angle2 = 45;
    params.level = 10;
    params.bottom = 0;
    params.innerOffset = 2;
    PointList points{{12, 10, 20}, {5, 5, 0}, {1, 5, 0}};
    BasinWithPit(points.Data(), 3, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, false);
    // The walls fall from the level at the inner corners, 4.24 away; the inner outline comes
    // from the offset, whose vertical edges are nudged, so its corners lie near, not at, (2, 2).
    EXPECT_NEAR(points.Z(2), 5.7573609f, 1e-3);
    EXPECT_EQ(points.Z(3), 10.0f);
    // 2 from vertex 3, which no nudge moves: cut to 10 + 2t.
    EXPECT_EQ(points.Z(1), 11.999999f);
    // The nudges land in a working copy, not in the caller's outline.
    EXPECT_EQ(square.X[2], 0.0);
    EXPECT_EQ(square.X[4], 10.0);
}

TEST(SplitIntoStraightRuns, VerticesWhereThePolylineBends) {
    const std::vector<double> X{0, 0, 1, 2, 3, 4, 5};
    const std::vector<double> Y{0, 0, 1, 2, 2, 2, 3};
    std::vector<int32_t> runs(8, -1);
    ASSERT_EQ(SplitIntoStraightRuns(6, X.data(), Y.data(), runs.data()), 3);
    EXPECT_EQ(runs[1], 1);
    EXPECT_EQ(runs[2], 3);
    EXPECT_EQ(runs[3], 5);
    // Segments without x extent share one slope value and make one run.
    const std::vector<double> VX{0, 0, 0, 0, 1};
    const std::vector<double> VY{0, 0, 1, 2, 2};
    ASSERT_EQ(SplitIntoStraightRuns(4, VX.data(), VY.data(), runs.data()), 2);
    EXPECT_EQ(runs[2], 3);
}

}  // namespace
}  // namespace norvax
