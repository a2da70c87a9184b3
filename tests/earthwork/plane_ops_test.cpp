/*
 * Exercises the sloping plane operations and the draping of points on a relief grid. For a plane,
 * the outline heights are settled first and the points are then modelled against that outline; the
 * keyword test runs both steps through the dispatcher in a single call. Draping needs no outline
 * and takes null arrays with a count of 0. Points that an operation must leave alone start at a
 * height the surface would not give, so an unwanted write is visible.
 */
#include "earthwork/plane_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "earthwork/dispatch.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::PointList;
using testing::Record;
using testing::Square;

TEST(PlaneWithSlopes, RampNearAVertexHangsFromItsPlaneHeight) {
    // Plane z = x; (10.6, 10.3) is 0.67 from vertex 3, whose plane height is 10; angle2 0 makes
    // the fill slope as steep as the cut.
    ModelOutline square = Square(-7);
    ModelParams params = Record("rampa");
    params.angle1 = 45;
    testing::SetPlaneZEqualsX(params);
    // Settling replaces the -7 of every vertex by its plane height, and must precede the point
    // calls, which receive these heights.
    SettlePlaneWithSlopes(square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(square.Z, (std::vector<double>{0, 0, 10, 10, 0, 0}));
    // The same place from above and from below: the cut comes down to 10 + 0.67 and the fill rises
    // to 10 - 0.67.
    PointList points{{10.6f, 10.3f, 20}, {10.6f, 10.3f, 0}};
    PlaneWithSlopes(points.Data(), 1, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, false);
    // Moving the pointer on by one makes record 2 the record 1 of this call, so each point is
    // modelled in a call of its own.
    PlaneWithSlopes(points.Data() + 1, 1, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params,
                    false);
    EXPECT_EQ(points.Z(1), 10.6708202f);
    EXPECT_EQ(points.Z(2), 9.32917976f);
}

TEST(PlaneWithSlopes, ExcavationOnlyKeepsPointsBelowThePlane) {
    ModelOutline square = Square(0);
    ModelParams params = Record("spianamento obbliquo in scavo");
    testing::SetPlaneZEqualsX(params);
    SettlePlaneWithSlopes(square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    // The plane is 2 high at the first point, which is cut from 7; it is 8 high at the second,
    // which stays at 3 since reaching it would need fill.
    PointList points{{2, 5, 7}, {8, 5, 3}};
    PlaneWithSlopes(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, true);
    EXPECT_EQ(points.Z(1), 2.0f);
    EXPECT_EQ(points.Z(2), 3.0f);
}

struct SkewPlaneCase {
    const char* keyword;
    double z1, z2;  // outline heights of vertices 1 and 2
    float at8x8, at3x7;
};

// The plane operations compute their plane from float coefficients: in float at the points, in
// double with the rounded coefficients at the vertices. "inclinato srada" computes it in double
// and rounds a point's height once.
TEST(DesignPlane, FloatAndDoublePlanesOfTheKeywords) {
    // The two keywords differ by about 2e-8 at vertex 1 and by a single float step at both points,
    // so a tolerance would hide the difference.
    const SkewPlaneCase cases[] = {
        {"spianamento obbliquo", 0.9505010843276978, 1.831156993694909, 3.28272104f, 2.6389308f},
        {"inclinato srada", 0.9505010628606131, 1.831156999696325, 3.2827208f, 2.63893104f},
    };
    for (const SkewPlaneCase& c : cases) {
        SCOPED_TRACE(c.keyword);
        ModelOutline square = Square(0);
        ModelParams params = Record(c.keyword);
        testing::SetSkewPlane(params);
        PointList points{{8, 8, 0}, {3, 7, 0}};
        ApplyModelOperation(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
        EXPECT_EQ(square.Z[1], c.z1);
        EXPECT_EQ(square.Z[2], c.z2);
        // Vertex 5 repeats vertex 1, so the outline must stay closed in height as well.
        EXPECT_EQ(square.Z[5], square.Z[1]);
        EXPECT_EQ(points.Z(1), c.at8x8);
        EXPECT_EQ(points.Z(2), c.at3x7);
    }
}

// The record keeps a pointer to the grid's heights, not a copy, so the grid must outlive it.
ModelParams ReliefRecord(const testing::ReliefGrid& relief, double axisX, double axisY) {
    ModelParams params = Record("rilievo");
    relief.PlaceOn(params, axisX, axisY);
    return params;
}

TEST(DrapeOnReliefGrid, TurnedGridFollowsItsAxis) {
    const testing::ReliefGrid relief = testing::ReliefPlane();
    // Axis towards (0, 10): columns run north, rows lie to the west.
    const ModelParams params = ReliefRecord(relief, 0, 10);
    // Half a cell along the axis gives 100 + 5 and one and a half cells 100 + 15. The third point
    // lies east of the grid and keeps its 42.
    PointList points{{-5, 5, 0}, {-5, 15, 0}, {5, 5, 42}};
    DrapeOnReliefGrid(points.Data(), 3, nullptr, nullptr, nullptr, 0, params);
    EXPECT_EQ(points.Z(1), 105.0f);
    EXPECT_EQ(points.Z(2), 115.0f);
    EXPECT_EQ(points.Z(3), 42.0f);
}

TEST(DrapeOnReliefGrid, MissingCornerKeepsTheHeight) {
    testing::ReliefGrid relief = testing::ReliefPlane();
    relief.Node(1, 3) = -99999.0;  // a corner of the south-western cell
    PointList points{{5, 5, 42}, {15, 5, 0}};
    DrapeOnReliefGrid(points.Data(), 2, nullptr, nullptr, nullptr, 0, ReliefRecord(relief, 10, 0));
    // The other three corners do not stand in for the missing one; averaging it in would give
    // about -24920. The neighbouring cell does not use that node and still gives 115.
    EXPECT_EQ(points.Z(1), 42.0f);
    EXPECT_EQ(points.Z(2), 115.0f);
}

TEST(DrapeOnReliefGrid, UnusableReliefGridChangesNothing) {
    const testing::ReliefGrid relief = testing::ReliefPlane();
    // Each copy has just one field spoiled. With the record intact the point would move from 42 to
    // 105, so each check depends on that field alone.
    std::vector<ModelParams> records(6, ReliefRecord(relief, 10, 0));
    records[0].reliefHeights = nullptr;
    records[1].reliefNx = 0;
    records[2].reliefNy = -3;
    records[3].reliefStride = 0;
    // planeZ3 carries the grid's cell size here, so zero and negative values are both unusable.
    records[4].planeZ3 = 0;
    records[5].planeZ3 = -10;
    for (size_t r = 0; r < records.size(); ++r) {
        PointList points{{5, 5, 42}};
        DrapeOnReliefGrid(points.Data(), 1, nullptr, nullptr, nullptr, 0, records[r]);
        EXPECT_EQ(points.Z(1), 42.0f) << "record " << r;
    }
}

}  // namespace
}  // namespace norvax
