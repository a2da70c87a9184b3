#include "earthwork/demo_drivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "grid/grid_state.h"
#include "grid/heights.h"
#include "norvaxlib2.h"
#include "support/gl_window.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

// The demonstrations' slope: 25 degrees. The operations round it through floats, far inside the
// tolerance below.
const double Slope25 = std::tan(25.0 * 3.14159265358979 / 180.0);
constexpr double DemoFloor = -500.0;
// The heights outside a platform follow distances rounded to floats.
constexpr double SlopeTolerance = 1e-3;

struct Point {
    double x, y;
};

// Distance from (x, y) to the nearest of `vertices`.
double NearestDistance(const std::vector<Point>& vertices, double x, double y) {
    double best = std::numeric_limits<double>::infinity();
    for (const Point& v : vertices) best = std::min(best, std::hypot(x - v.x, y - v.y));
    return best;
}

bool FrameShowsSomething(platform::HWND window) {
    const std::vector<uint8_t> pixels = testing::SurfacePixels(window);
    for (size_t k = 0; k + 2 < pixels.size(); k += 4)
        if (pixels[k] != 0 || pixels[k + 1] != 0 || pixels[k + 2] != 0) return true;
    return false;
}

// Checks every node of `grid` against `expected`(x, y), which gives no height where a node is not
// checked.
void ExpectNodes(const DtmGrid& grid, const std::function<std::optional<double>(double, double)>& expected,
                 double tolerance) {
    for (int j = 1; j <= grid.Ny(); ++j)
        for (int i = 1; i <= grid.Nx(); ++i) {
            const double x = grid.x0 + (i - 1) * grid.Step(), y = grid.y0 + (grid.Ny() - j) * grid.Step();
            const std::optional<double> z = expected(x, y);
            if (!z) continue;
            SCOPED_TRACE(::testing::Message() << "node (" << x << ", " << y << ")");
            EXPECT_NEAR(grid.GetNode(static_cast<short>(i), static_cast<short>(j)), *z, tolerance);
        }
}

class DemoDrivers : public testing::ViewerWindowTest {
protected:
    void SetUp() override {
        ResetGridState();
        ViewerWindowTest::SetUp();
    }
    void TearDown() override {
        ViewerWindowTest::TearDown();
        ResetGridState();
    }
};

struct SuperCase {
    const char* name;
    double x0, y0;
    int stride;
};

TEST_F(DemoDrivers, RendSuperDtmLevelsTheInsetRectangleDensifiedAtTheGridStep) {
    for (const SuperCase& c : {SuperCase{"origin", 0.0, 0.0, 51}, SuperCase{"placed", 1000.0, -300.0, 64}}) {
        SCOPED_TRACE(c.name);
        // 50 x 50 nodes of step 2: margin (50 * 2) / 10 = 10, the rectangle (10, 10)..(90, 90).
        ::RendSuperDTM(window, 12345, 50, 50, 2, c.x0, c.y0, c.stride);
        const DtmGrid* grid = SharedGridState().CurrentDtm.get();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(grid->Heights(), nullptr);
        EXPECT_EQ(grid->Nx(), 50);
        EXPECT_EQ(grid->Stride(), c.stride);
        EXPECT_EQ(grid->X1(), c.x0 + 100.0);
        EXPECT_EQ(grid->Y1(), c.y0 + 100.0);

        // The densified outline: a vertex every 2 units along each side.
        std::vector<Point> outline;
        for (double t = 10.0; t <= 90.0; t += 2.0) {
            for (const Point& p : {Point{t, 10.0}, Point{t, 90.0}, Point{10.0, t}, Point{90.0, t}})
                outline.push_back({c.x0 + p.x, c.y0 + p.y});
        }
        const auto levelled = [&](double x, double y) -> std::optional<double> {
            const double u = x - c.x0, v = y - c.y0;
            // Inside, and on the rim where every node is an outline vertex: the platform.
            if (u >= 10.0 && u <= 90.0 && v >= 10.0 && v <= 90.0) return DemoFloor;
            return DemoFloor + NearestDistance(outline, x, y) * Slope25;
        };
        ExpectNodes(*grid, levelled, SlopeTolerance);
        for (int j = 1; j <= 50; ++j)
            for (int i = 1; i <= 50; ++i) EXPECT_LT(grid->GetNode(static_cast<short>(i), static_cast<short>(j)), 100.0);
    }
}

TEST_F(DemoDrivers, RendSuperDtmDrawsTheNewModelInTheWindow) {
    ::RendSuperDTM(window, 0, 50, 50, 2, 0.0, 0.0, 51);
    EXPECT_EQ(Viewer().DrawMode, 6);
    EXPECT_EQ(Viewer().VertexCount, 2500);
    EXPECT_EQ(Viewer().ViewerDtm, nullptr);  // the current model is drawn, not a viewer grid
    EXPECT_TRUE(FrameShowsSomething(window));
}

TEST_F(DemoDrivers, RendSuperDtmEmptiesTheNumberedSlotsAndKeepsSlotZero) {
    const std::vector<double> saved{1.5, 2.5, 3.5, 4.5};
    ::SalvaDTM(saved.data(), 0, 2, 0);
    ::SalvaDTM(saved.data(), 3, 2, 0);
    ::SalvaDTM(saved.data(), 899, 2, 0);
    ::RendSuperDTM(window, 0, 10, 10, 5, 0.0, 0.0, 11);

    const std::vector<double> untouched(4, -7.0);
    std::vector<double> slot3 = untouched, slot0 = untouched;
    ::CaricaDTM(slot3.data(), 3, 2, 0);
    ::CaricaDTM(slot0.data(), 0, 2, 0);
    EXPECT_EQ(slot3, untouched);  // slot 3 is empty: nothing is copied
    EXPECT_EQ(slot0, saved);
    EXPECT_TRUE(SharedGridState().DtmSlots[3].empty());
    EXPECT_TRUE(SharedGridState().DtmSlots[899].empty());
}

TEST_F(DemoDrivers, RendSuperDtmReleasesTheModelItReplacesUnlessApriDtmHandedItsBlockOut) {
    GridState& state = SharedGridState();
    double* hostBlock = ::ApriDTM(3, 3, 1, 0.0, 0.0, 4);
    ASSERT_NE(hostBlock, nullptr);
    hostBlock[5] = 7.0;

    ::RendSuperDTM(window, 0, 10, 10, 5, 0.0, 0.0, 11);
    // The host's block stays valid (AddressSanitizer sees a use after release).
    EXPECT_EQ(hostBlock[5], 7.0);
    hostBlock[6] = 8.0;
    EXPECT_EQ(state.retiredBlocks.size(), 1u);

    // A model of RendSuperDTM's own: nobody holds its block, which goes with the record.
    ::RendSuperDTM(window, 0, 10, 10, 5, 0.0, 0.0, 11);
    EXPECT_EQ(state.retiredBlocks.size(), 1u);
    ASSERT_NE(::ApriDTM(2, 2, 1, 0.0, 0.0, 3), nullptr);
    EXPECT_EQ(state.retiredBlocks.size(), 1u);
    ::ChiudiIlDTM();
    EXPECT_EQ(state.retiredBlocks.size(), 2u);  // ApriDTM's second block is the host's too
    EXPECT_EQ(hostBlock[6], 8.0);
}

TEST_F(DemoDrivers, DemoModelCurrentDtmNeedsAModelAndAnEdge) {
    ModelParams record{};
    std::snprintf(record.keyword, sizeof record.keyword, "%s", "spianamento orizzontale");
    record.angle1 = 25.0;
    record.level = DemoFloor;
    double X[] = {0.0, 2.0, 8.0}, Y[] = {0.0, 2.0, 2.0}, Z[] = {0.0, 0.0, 0.0};
    DemoModelCurrentDtm(X, Y, Z, 2, record);  // no current model: nothing
    EXPECT_EQ(SharedGridState().CurrentDtm, nullptr);

    double* block = ::ApriDTM(5, 5, 2, 0.0, 0.0, 6);
    ASSERT_NE(block, nullptr);
    std::fill(block, block + 36, 100.0);
    // One vertex: no working outline, so no node is levelled or sloped.
    DemoModelCurrentDtm(X, Y, Z, 1, record);
    EXPECT_EQ(std::count(block, block + 36, 100.0), 36);
    // One edge: parts at (2, 2), (4, 2), (6, 2) and the end vertex (8, 2), which as the last vertex
    // is taken for the repeat of the first and not measured to.
    DemoModelCurrentDtm(X, Y, Z, 2, record);
    const std::vector<Point> vertices{{2, 2}, {4, 2}, {6, 2}};
    const auto sloped = [&](double x, double y) -> std::optional<double> {
        return DemoFloor + NearestDistance(vertices, x, y) * Slope25;
    };
    ExpectNodes(*SharedGridState().CurrentDtm, sloped, SlopeTolerance);
}

struct ViewerDemoCase {
    const char* name;
    int32_t (*driver)(ViewerState&, platform::HWND, const double*, int, int, int, double, double, int);
    // Expected height of the node at (x, y) of a flat grid at 100, none where it is not checked.
    std::function<std::optional<double>(double, double)> expected;
};

// Corners of the rectangle west..east x south..north.
std::vector<Point> Corners(double west, double south, double east, double north) {
    return {{west, south}, {east, south}, {east, north}, {west, north}};
}

TEST_F(DemoDrivers, ViewerDemosShapeANewViewerGridAndDrawIt) {
    // 50 x 50 nodes of step 10 at the origin: extent 0..500, nodes at 0..490.
    const std::vector<Point> pitCorners = Corners(200, 200, 300, 300);
    const std::vector<Point> levelCorners = Corners(5, 5, 495, 495);
    const ViewerDemoCase cases[] = {
        {"pit inset by 200", DemoViewerPit,
         [&](double x, double y) -> std::optional<double> {
             if (x == 200 || x == 300 || y == 200 || y == 300) return std::nullopt;  // on the rim
             if (x < 200 || x > 300 || y < 200 || y > 300) return 100.0;              // outside: unchanged
             // Walls fall from the corners, at height 0, towards the inside.
             return std::max(DemoFloor, -NearestDistance(pitCorners, x, y) * Slope25);
         }},
        {"platform inset by a hundredth", DemoViewerLevel,
         [&](double x, double y) -> std::optional<double> {
             if (x > 5 && x < 495 && y > 5 && y < 495) return DemoFloor;
             return DemoFloor + NearestDistance(levelCorners, x, y) * Slope25;
         }},
    };
    std::vector<double> flat(51 * 51, 100.0);
    for (const ViewerDemoCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.driver(Viewer(), window, flat.data(), 50, 50, 10, 0.0, 0.0, 51), 1);
        ASSERT_NE(Viewer().ViewerDtm, nullptr);
        ExpectNodes(*Viewer().ViewerDtm, c.expected, SlopeTolerance);
        EXPECT_EQ(Viewer().VertexCount, 2500);
        EXPECT_TRUE(FrameShowsSomething(window));
        EXPECT_EQ(SharedGridState().CurrentDtm, nullptr);
        EXPECT_EQ(flat[52], 100.0);  // the host's block is read only
    }
}

}  // namespace
}  // namespace norvax
