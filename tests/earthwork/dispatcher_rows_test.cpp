/*
 * Calls single earthwork operations directly on a list of terrain points, so neither the keyword
 * lookup nor the settle step takes part. Each operation rewrites the points' heights in place from
 * an outline and a parameter record, and points and outline vertices both count from 1. The first
 * tests compare results with heights worked out by hand; the last runs four operations over the
 * same points in two orders and expects equal heights.
 */
#include "earthwork/dispatcher_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::PointList;
using testing::Record;
using testing::Square;

TEST(LayCover, PointOutsideIsBroughtIntoTheBandAroundTheLayer) {
    // (12, 0) is 2 from vertex 2: the band runs from 10.5 - 2t to 10.5 + 2t, t = tan(45 degrees
    // with pi as 3.141592) = 0.99999967, rounded to floats.
    const ModelOutline square = Square(10);
    ModelParams params = Record("rivestimento");
    params.angle1 = 45;
    params.level = 0.5;
    PointList points{{12, 0, 20}, {12, 0, 0}, {12, 0, 11}, {5, 5, 20}};
    // Point 1 is cut to the band's top, point 2 is raised to its bottom and point 3 already lies
    // within it. Point 4 is inside the outline, so it takes its own height plus the layer: 20 +
    // 0.5.
    LayCover(points.Data(), 4, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(points.Z(1), 12.4999990f);
    EXPECT_EQ(points.Z(2), 8.5000010f);
    EXPECT_EQ(points.Z(3), 11.0f);
    EXPECT_EQ(points.Z(4), 20.5f);
}

TEST(LayCover, WithoutRimVerticesOutsidePointsStay) {
    // A single vertex encloses nothing, so the point gets no layer: 20, not 20.5.
    const ModelOutline one{{0, 0, 10}};
    ModelParams params = Record("rivestimento");
    params.angle1 = 45;
    params.level = 0.5;
    PointList points{{12, 0, 20}};
    LayCover(points.Data(), 1, one.X.data(), one.Y.data(), one.Z.data(), one.M(), params);
    EXPECT_EQ(points.Z(1), 20.0f);
}

TEST(DigObliquePlane, PlaneAboveTheTerrainKeepsTheHeight) {
    const ModelOutline square = Square(10);
    ModelParams params = Record("scavo obbliquo");
    params.angle1 = 45;
    testing::SetFlatPlaneAt5(params);
    // At (5, 5) the plane's 5 lies above the terrain's 3, and digging never raises a point.
    PointList points{{5, 5, 3}, {9, 9, 20}};
    DigObliquePlane(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
    EXPECT_EQ(points.Z(1), 3.0f);
    // The wall 10 - sqrt(2) t from vertex 3 at (10, 10).
    EXPECT_EQ(points.Z(2), 8.585787f);
}

// The dispatcher's own rows test each point by itself: any order gives the heights of row order.
TEST(DispatcherRows, PointOrderDoesNotMatter) {
    using Operation = bool (*)(Vec3f*, int, const double*, const double*, const double*, int, const ModelParams&);
    const Operation operations[] = {DigObliquePlane, LayCover, LevelRoadBed, InclineRoadBed};
    // A C shape: the notch from x = 10 to 20 between y = 4 and 8 makes rows there leave the
    // outline earlier than the rows above and below.
    const ModelOutline outline{{0, 0, 10}, {20, 0, 8}, {20, 4, 9}, {10, 4, 11}, {10, 8, 7},
                               {20, 8, 9}, {20, 12, 10}, {0, 12, 12}, {0, 0, 10}};
    ModelParams params = Record("");
    params.angle1 = 40;
    params.level = 6;
    testing::SetPlaneZEqualsX(params);
    PointList rowOrder;
    // The half unit in y keeps every point off the horizontal edges at 0, 4, 8 and 12.
    for (int j = 14; j >= -2; --j)
        for (int i = -2; i <= 22; ++i) rowOrder.Add(static_cast<float>(i), j + 0.5f, 9.0f + 0.25f * j);
    PointList reversed;
    // Point k of one list is point count + 1 - k of the other, which the comparison below relies
    // on.
    for (int k = rowOrder.Count(); k >= 1; --k) reversed.records.push_back(rowOrder.records[k]);
    for (Operation operation : operations) {
        PointList forward = rowOrder;
        PointList backward = reversed;
        operation(forward.Data(), forward.Count(), outline.X.data(), outline.Y.data(), outline.Z.data(),
                  outline.M(), params);
        operation(backward.Data(), backward.Count(), outline.X.data(), outline.Y.data(), outline.Z.data(),
                  outline.M(), params);
        const int count = forward.Count();
        for (int k = 1; k <= count; ++k) ASSERT_EQ(forward.Z(k), backward.Z(count + 1 - k)) << k;
    }
}

}  // namespace
}  // namespace norvax
