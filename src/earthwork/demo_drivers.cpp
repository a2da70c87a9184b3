#include "earthwork/demo_drivers.h"

#include <cstring>
#include <memory>
#include <vector>

#include "earthwork/grid_drivers.h"
#include "grid/dtm_grid.h"
#include "grid/grid_state.h"
#include "grid/memory_slots.h"
#include "viewer/render_calls.h"

namespace norvax {
namespace {

using platform::HWND;

constexpr char LevelKeyword[] = "spianamento orizzontale";
constexpr char PitKeyword[] = "scavo";
// Slope angle, in degrees, and platform or pit floor level of every demonstration.
constexpr double DemoAngle = 25.0;
constexpr double DemoLevel = -500.0;
// Height of every node of the grid that RendSuperDTM makes.
constexpr double DemoGroundHeight = 100.0;
// Viewer class of every vertex drawn.
constexpr uint8_t DemoClass = 6;
// RendSuperDTM insets its rectangle by the grid width over this, on both axes.
constexpr int SuperInsetDivisor = 10;
// DemoViewerPit's inset, in ground units; DemoViewerLevel's is the grid width over the divisor.
constexpr double PitInset = 200.0;
constexpr int LevelInsetDivisor = 100;
// The rectangle is closed: vertex 5 repeats vertex 1.
constexpr int RectangleVertices = 5;

// DemoModelCurrentDtm: the outline densified at the whole grid step with each edge followed by its
// end vertex, terrain heights falling back to edge heights off the usable cells; no keyword of the
// drivers is tested and no pit is dug.
constexpr GridDriverOptions DemoDriver{.terraceTest = false,
                                       .reliefTest = false,
                                       .roadEdgeHeights = false,
                                       .atWholeStep = true,
                                       .edgeHeightOffTerrain = true,
                                       .basin = BasinKeywords::None};

// A closed rectangle, 1-based X, Y, Z[1..5] from its south-west corner eastward, every z 0.
struct Rectangle {
    double X[RectangleVertices + 1] = {};
    double Y[RectangleVertices + 1] = {};
    double Z[RectangleVertices + 1] = {};

    Rectangle(double west, double south, double east, double north) {
        const double corners[RectangleVertices][2] = {
            {west, south}, {east, south}, {east, north}, {west, north}, {west, south}};
        for (int k = 0; k < RectangleVertices; ++k) {
            X[k + 1] = corners[k][0];
            Y[k + 1] = corners[k][1];
        }
    }
};

// The keyword, angle1 DemoAngle, level DemoLevel, every other field zero.
ModelParams DemoRecord(const char* keyword) {
    ModelParams record{};
    std::strncpy(record.keyword, keyword, sizeof record.keyword - 1);
    record.angle1 = DemoAngle;
    record.level = DemoLevel;
    return record;
}

// DemoClass for (nx + 1) x (ny + 1) vertex numbers, more than the grid's vertices number; one
// byte for a grid without a block, which has no vertices.
std::vector<uint8_t> DemoClasses(const DtmGrid& grid) {
    if (grid.Heights() == nullptr) return std::vector<uint8_t>(1, DemoClass);
    const std::size_t count = static_cast<std::size_t>(grid.Nx() + 1) * static_cast<std::size_t>(grid.Ny() + 1);
    return std::vector<uint8_t>(count, DemoClass);
}

// The host's block in a new ViewerDtm, one pass of the keyword's operation inside its extent
// inset by `inset`, then drawn.
int32_t ShapeAndShowViewerDtm(ViewerState& viewer, HWND window, const double* heights, int nx, int ny, int step,
                              double x0, double y0, int stride, const char* keyword, double inset) {
    viewer.ViewerDtm = std::make_unique<DtmGrid>();
    DtmGrid& grid = *viewer.ViewerDtm;
    grid.Fill(heights, nx, ny, step, x0, y0, stride);
    Rectangle outline(grid.x0 + inset, grid.y0 + inset, grid.X1() - inset, grid.Y1() - inset);
    ModelParams record = DemoRecord(keyword);
    grid.RunModel(outline.X, outline.Y, outline.Z, RectangleVertices, record);
    std::vector<uint8_t> classes = DemoClasses(grid);
    return RenderGridModel(viewer, window, grid, classes.data());
}

}  // namespace

void RendSuperDTM(ViewerState& viewer, HWND window, int nx, int ny, int step, double x0, double y0, int stride) {
    DtmGrid& grid = SharedGridState().ReplaceCurrentDtm();
    if (grid.Allocate(nx, ny, step, x0, y0, stride) != nullptr)
        for (int j = 1; j <= grid.Ny(); ++j)
            for (int i = 1; i <= grid.Nx(); ++i)
                grid.SetNode(static_cast<short>(i), static_cast<short>(j), DemoGroundHeight);
    // The rectangle follows the sizes and step as the grid stores them.
    const int width = grid.Nx() * grid.Step();
    const int height = grid.Ny() * grid.Step();
    const int margin = width / SuperInsetDivisor;  // from the width alone, for both axes
    Rectangle outline(x0 + margin, y0 + margin, x0 + (width - margin), y0 + (height - margin));
    ModelParams record = DemoRecord(LevelKeyword);
    DemoModelCurrentDtm(outline.X, outline.Y, outline.Z, RectangleVertices, record);

    std::vector<uint8_t> classes = DemoClasses(grid);
    RenderDTM(viewer, window, classes.data());
    FreeNumberedSlots();
}

void DemoModelCurrentDtm(double* X, double* Y, double* Z, int n, ModelParams& params) {
    DtmGrid* current = SharedGridState().CurrentDtm.get();
    if (current == nullptr) return;
    ModelGrid(*current, current->Step(), X, Y, Z, n, params, nullptr, DemoDriver);
}

int32_t DemoViewerPit(ViewerState& viewer, HWND window, const double* heights, int nx, int ny, int step, double x0,
                      double y0, int stride) {
    return ShapeAndShowViewerDtm(viewer, window, heights, nx, ny, step, x0, y0, stride, PitKeyword, PitInset);
}

int32_t DemoViewerLevel(ViewerState& viewer, HWND window, const double* heights, int nx, int ny, int step, double x0,
                        double y0, int stride) {
    const int width = static_cast<int16_t>(nx) * static_cast<int16_t>(step);
    return ShapeAndShowViewerDtm(viewer, window, heights, nx, ny, step, x0, y0, stride, LevelKeyword,
                                 width / LevelInsetDivisor);
}

}  // namespace norvax
