/*
 * Checks the pit, parallel dig, mound, parallel fill and lake operations on small outlines whose
 * heights can be worked out by hand. Digging may only lower a point and filling may only raise it,
 * so many cases pair a point that changes with one that must stay. Most tests call the operation
 * directly with the level as given. Those that go through ApplyModelOperation also cover its
 * settle step, which can rewrite the level in the record before any point is modelled.
 */
#include "earthwork/excavation_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "earthwork/dispatch.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::PointList;
using testing::Record;
using testing::Square;

// Sets only the two values these operations vary here; everything else stays as Record leaves it.
ModelParams WithAngleAndLevel(const char* keyword, double angle1, double level) {
    ModelParams params = Record(keyword);
    params.angle1 = angle1;
    params.level = level;
    return params;
}

TEST(DigPit, FloorAboveTheTerrainKeepsEveryHeight) {
    const ModelOutline square = Square(10);
    const ModelParams params = WithAngleAndLevel("scavo", 45, 50);
    // The floor of 50 is above both points, so the pit has nothing to remove.
    PointList points{{5, 5, 20}, {1, 1, 4}};
    DigPit(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(points.Z(1), 20.0f);
    EXPECT_EQ(points.Z(2), 4.0f);
}

TEST(DigPit, NegativeSlopeTakesTheHighestRimVertex) {
    // Rim heights 3, 7, 5, 4: every drop counts as 0.
    ModelOutline outline{{0, 0, 3}, {10, 0, 7}, {10, 10, 5}, {0, 10, 4}, {0, 0, 3}};
    // With no drop, each wall stands at its vertex's own height and the highest, 7, governs: 20 is
    // cut to 7, while 6 is already lower and stays.
    PointList points{{5, 5, 20}, {1, 1, 6}};
    DigPit(points.Data(), 2, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
           WithAngleAndLevel("scavo", -30, 0));
    EXPECT_EQ(points.Z(1), 7.0f);
    EXPECT_EQ(points.Z(2), 6.0f);
    points = PointList{{5, 5, 20}};
    // A level of 9 lies above the highest wall, 7, so the floor governs instead.
    DigPit(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
           WithAngleAndLevel("scavo", -30, 9));
    EXPECT_EQ(points.Z(1), 9.0f);
}

TEST(DigPit, FloorNeverBelowTheWallStart) {
    // Walls from a rim at -200000 lie below the -100000 start: a higher level is the floor, a
    // lower one gives way to the start.
    const ModelOutline deep = Square(-200000);
    PointList points{{5, 5, 0}};
    // The highest of start, walls and level wins: of -100000, about -200007 and -50000 that is
    // -50000. With -150000 as the level below, the start is the highest.
    DigPit(points.Data(), 1, deep.X.data(), deep.Y.data(), deep.Z.data(), deep.M(),
           WithAngleAndLevel("scavo", 45, -50000));
    EXPECT_EQ(points.Z(1), -50000.0f);
    points = PointList{{5, 5, 0}};
    DigPit(points.Data(), 1, deep.X.data(), deep.Y.data(), deep.Z.data(), deep.M(),
           WithAngleAndLevel("scavo", 45, -150000));
    EXPECT_EQ(points.Z(1), -100000.0f);
}

TEST(DigParallel, UnlimitedDepthFollowsTheWallsDownToTheFloor) {
    // Rim at -9990: at (5, 5) the walls reach -9997.07, at (1, 1) -9991.41; a rim at -20000 leaves
    // the -10000 floor.
    ModelOutline low = Square(-9990);
    // Not const, because the settle step replaces the level 0 in this record; the direct call
    // further down relies on that replaced value.
    ModelParams params = WithAngleAndLevel("scavo parallelo interno", 45, 0);
    PointList points{{5, 5, 0}, {1, 1, 0}};
    ApplyModelOperation(points.Data(), 2, low.X.data(), low.Y.data(), low.Z.data(), low.M(),
                        params);
    EXPECT_EQ(params.level, UnlimitedLevel);
    EXPECT_EQ(points.Z(1), -9997.07129f);
    EXPECT_EQ(points.Z(2), -9991.41406f);
    const ModelOutline lower = Square(-20000);
    points = PointList{{5, 5, 0}};
    // No settle step runs here. The walls would reach about -20007, so the -10000 floor stops the
    // dig.
    DigParallel(points.Data(), 1, lower.X.data(), lower.Y.data(), lower.Z.data(), lower.M(), params);
    EXPECT_EQ(points.Z(1), -10000.0f);
}

TEST(RaiseMound, LevelZeroCapsTheMoundAtZero) {
    const ModelOutline square = Square(10);
    // Zero is a real top here, not a mark for unlimited. The slopes stand at 17.07 and 11.41, so
    // the top of 0 governs both points: 5 is already higher and stays, -3 is raised to 0.
    PointList points{{5, 5, 5}, {1, 1, -3}};
    RaiseMound(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(),
               WithAngleAndLevel("cumulo", 45, 0));
    EXPECT_EQ(points.Z(1), 5.0f);
    EXPECT_EQ(points.Z(2), 0.0f);
}

TEST(FillParallel, LayerOnTheTerrainBoundedByTheRimSlopes) {
    // Rim at 0: at (5, 5) the slopes stand at 7.07, at (1, 1) at 1.41.
    const ModelOutline square = Square(0);
    // The lower of layer and slope wins: 3 + 1 = 4 is below 7.07, but 1 + 1 = 2 is above 1.41 and
    // is held to the slope. The third point is outside and keeps its height.
    PointList points{{5, 5, 3}, {1, 1, 1}, {12, 0, 1}};
    FillParallel(points.Data(), 3, square.X.data(), square.Y.data(), square.Z.data(), square.M(),
                 WithAngleAndLevel("riporto parallelo interno", 45, 1));
    EXPECT_EQ(points.Z(1), 4.0f);
    EXPECT_EQ(points.Z(2), 1.41421306f);
    EXPECT_EQ(points.Z(3), 1.0f);
}

TEST(FillLake, WaterStandsAtTheLowestRimVertex) {
    // Vertex 1 is the lowest and counts like every other.
    ModelOutline outline{{0, 0, 90}, {10, 0, 95}, {10, 10, 120}, {0, 10, 100}, {0, 0, 90}};
    // The level of 100 is lowered to 90, the lowest rim height. The point at 80 is flooded up to
    // it, the one at 93 stands above the water, and the last lies outside.
    PointList points{{5, 5, 80}, {6, 5, 93}, {12, 0, 50}};
    FillLake(points.Data(), 3, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
             WithAngleAndLevel("lago", 0, 100));
    EXPECT_EQ(points.Z(1), 90.0f);
    EXPECT_EQ(points.Z(2), 93.0f);
    EXPECT_EQ(points.Z(3), 50.0f);
    // A level below every rim vertex is the water level itself.
    points = PointList{{5, 5, 80}};
    FillLake(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
             WithAngleAndLevel("lago", 0, 85.5));
    EXPECT_EQ(points.Z(1), 85.5f);
}

TEST(ExcavationOperations, CountZeroChangesNoPointButStillSettles) {
    for (const char* keyword : {"scavo", "scavo parallelo interno", "cumulo", "riporto parallelo interno", "lago"}) {
        SCOPED_TRACE(keyword);
        ModelOutline square = Square(10);
        ModelParams params = WithAngleAndLevel(keyword, 45, 0);
        PointList points{{5, 5, 20}};
        // The list holds a point, but a count of 0 keeps it from being touched. The settle step
        // does not depend on the count, so the two parallel keywords still turn level 0 into
        // UnlimitedLevel while the others keep 0.
        ApplyModelOperation(points.Data(), 0, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
        EXPECT_EQ(points.Z(1), 20.0f);
        const bool parallel = std::string(keyword).find("parallelo") != std::string::npos;
        EXPECT_EQ(params.level, parallel ? UnlimitedLevel : 0.0);
    }
}

}  // namespace
}  // namespace norvax
