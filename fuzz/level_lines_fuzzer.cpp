// Level lines of host blocks and of the current grid model: ZZZtoPol, DTMToLivello, CurveDTM with
// the grid-model API, and the double-output tracers of the core.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "grid/dtm_grid.h"
#include "grid/grid_state.h"
#include "grid/level_lines/level_lines.h"
#include "grid/level_lines/level_series.h"
#include "norvaxlib2.h"

namespace {

using norvax::fuzz::HostileInput;
using norvax::fuzz::Small;

// Room for indexes 1..99999 of the double-output tracers, exactly, so a write past it is seen;
// made once, as clearing it for every input would cost more than most calls.
constexpr size_t TracedRoom = norvax::MaxTracedPoints + 1;
struct TracedArrays {
    std::vector<double> X = std::vector<double>(TracedRoom), Y = X, Z = X;
    std::vector<int32_t> ID = std::vector<int32_t>(TracedRoom);
};
// Most points DTMToLivello may be given room for: a cell crossed by 40,000 levels fits.
constexpr size_t MaxLevelPoints = 1 << 18;
TracedArrays& Traced() {
    static TracedArrays arrays;
    return arrays;
}

using Grid = norvax::fuzz::HostGrid;

Grid DrawGrid(HostileInput& in) { return norvax::fuzz::DrawHostGrid(in, 12, 50, 16, 1000.0); }

// Most nodes a traced grid may have: with a stride below nx + 1 the rows overlap and a small
// block can name many nodes.
constexpr int64_t MaxTracedNodes = 4096;

// Elements of the grid's block (norvax::fuzz::BlockElements); a grid of more than MaxTracedNodes
// nodes is not asked for (-1).
int64_t BlockElements(const Grid& grid) {
    if (grid.nx < 0 || grid.ny < 0 || grid.stride < 0) return 0;
    if (static_cast<int64_t>(grid.nx) * grid.ny > MaxTracedNodes) return -1;
    return norvax::fuzz::BlockElements(grid.nx, grid.ny, grid.stride);
}

std::vector<double> DrawHeights(HostileInput& in, size_t elements) {
    const double range = in.Pick({10.0, 100.0, 5000.0});
    return in.Heights(elements, range);
}

// A trace costs about its points: one per level that crosses a cell. Traces of up to UsualPoints are
// always made; longer ones, up to a cut of 99,999 points or DTMToLivello's MaxLevelPoints, for a
// share of the inputs only (HostileInput::Affords), so that most runs stay fast.
constexpr double UsualPoints = 256;

// Points of a trace of `levels` on nodes (i, j) = heights[j * stride + i], i = 1..nx, j = 1..ny,
// about: the levels within each cell's corners, cells with a corner that is not finite left out.
double TracedPoints(const double* heights, int nx, int ny, int stride, const norvax::LevelSeries& levels) {
    if (heights == nullptr || nx < 2 || ny < 2 || stride < 1 || levels.Count() <= 0) return 0.0;
    double points = 0.0;
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i) {
            const size_t top = static_cast<size_t>(j) * stride + i, bottom = top + stride;
            const double corners[] = {heights[top], heights[top + 1], heights[bottom], heights[bottom + 1]};
            if (!std::all_of(std::begin(corners), std::end(corners), [](double h) { return std::isfinite(h); }))
                continue;
            const auto [low, high] = std::minmax_element(std::begin(corners), std::end(corners));
            points += static_cast<double>(levels.FirstAbove(*high) - levels.FirstAtOrAbove(*low));
        }
    return points;
}

// The points of a trace cut at MaxTracedPoints.
double CutPoints(double points) { return std::min(points, static_cast<double>(norvax::MaxTracedPoints)); }

void CheckCount(int32_t count, int32_t limit) {
    if (count < 0 || count > limit) std::abort();
}

// The tracers of a host block: ZZZtoPol and its coarse form take a whole interval, the
// double-output form a float one and its truncated multiples.
enum class BlockTracer { Whole, Coarse, Double };

void TraceHostBlock(HostileInput& in, BlockTracer tracer) {
    const Grid grid = DrawGrid(in);
    const int64_t elements = BlockElements(grid);
    if (!Small(elements)) return;
    const double zFrom = in.Value(200.0), zTo = in.Value(200.0);
    // Either drawn interval passes through a double unchanged (a float would round large ints).
    const bool floatInterval = tracer == BlockTracer::Double;
    const double interval =
        floatInterval ? static_cast<double>(in.FloatValue(20.0)) : static_cast<double>(in.Size(20));
    const std::vector<double> heights = DrawHeights(in, static_cast<size_t>(elements));
    const norvax::LevelSeries levels =
        floatInterval ? norvax::LevelSeries::TruncatedMultiples(zFrom, zTo, static_cast<float>(interval))
                      : norvax::LevelSeries::WholeMultiples(zFrom, zTo, static_cast<int>(interval));
    const double points = TracedPoints(heights.data(), grid.nx, grid.ny, grid.stride, levels);
    if (!in.Affords(CutPoints(points), UsualPoints, norvax::MaxTracedPoints)) return;
    TracedArrays& out = Traced();
    int32_t count = -1;
    switch (tracer) {
        case BlockTracer::Whole:
            ZZZtoPol(grid.x0, grid.y0, zFrom, zTo, grid.step, grid.nx, grid.ny, static_cast<int>(interval),
                     heights.data(), grid.stride, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &count);
            break;
        case BlockTracer::Coarse:
            norvax::ZZZtoPolCoarse(grid.x0, grid.y0, zFrom, zTo, grid.step, grid.nx, grid.ny,
                                   static_cast<int>(interval), heights.data(), grid.stride, out.X.data(),
                                   out.Y.data(), out.Z.data(), out.ID.data(), &count);
            break;
        case BlockTracer::Double:
            norvax::ContourTraceDouble(grid.x0, grid.y0, 0.0, zFrom, 0.0, zTo, grid.step, grid.nx, grid.ny,
                                       static_cast<float>(interval), heights.data(), grid.stride, out.X.data(),
                                       out.Y.data(), out.Z.data(), out.ID.data(), &count);
            break;
    }
    CheckCount(count, norvax::MaxTracedPoints);
}

// DTMToLivello writes every point: 2 * (nx - 1) * (ny - 1) per level. The call is made only where
// that room (at most MaxLevelPoints) can be given; with a bound or an interval that is not a
// number nothing is written.
void TraceToLevels(HostileInput& in) {
    const Grid grid = DrawGrid(in);
    const double zFrom = in.Value(200.0), zTo = in.Value(200.0);
    const float interval = in.FloatValue(20.0);
    const bool describes = norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, grid.step, grid.stride);
    const int64_t elements = describes ? static_cast<int64_t>(grid.stride) * grid.stride : 1;
    if (!Small(elements)) return;
    const float from = static_cast<float>(zFrom), to = static_cast<float>(zTo);
    int64_t points = 1;
    if (describes && std::isfinite(from) && std::isfinite(to) && std::isfinite(interval) && interval > 0.0f) {
        const double levels = std::trunc(to / interval) - std::trunc(from / interval) + 2.0;
        const double cells = 2.0 * std::max(grid.nx - 1, 0) * std::max(grid.ny - 1, 0);
        if (!(levels * cells <= static_cast<double>(MaxLevelPoints))) return;
        points = static_cast<int64_t>(std::max(levels, 1.0) * cells) + 1;
    }
    const std::vector<double> heights = DrawHeights(in, static_cast<size_t>(elements));
    const double unused1 = in.Value(10.0), unused2 = in.Value(10.0);
    const int32_t unused3 = in.AnyInt();
    if (describes && !in.Affords(TracedPoints(heights.data(), grid.nx, grid.ny, grid.stride,
                                              norvax::LevelSeries::TruncatedMultiples(from, to, interval)),
                                 UsualPoints, MaxLevelPoints))
        return;
    std::vector<float> X(points), Y(points), Z(points);
    int32_t count = -1;
    DTMToLivello(grid.x0, grid.y0, unused1, zFrom, unused2, zTo, grid.step, grid.nx, grid.ny, interval, heights.data(),
                 grid.stride, X.data(), Y.data(), Z.data(), unused3, &count);
    CheckCount(count, static_cast<int32_t>(points - 1));
}

// The current model through the grid-model API, then its level lines.
void TraceCurrentModel(HostileInput& in) {
    const Grid grid = DrawGrid(in);
    const bool describes = norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, grid.step, grid.stride);
    if (describes && !Small(static_cast<int64_t>(grid.stride) * grid.stride)) return;
    double* block = ApriDTM(grid.nx, grid.ny, grid.step, grid.x0, grid.y0, grid.stride);
    if ((block != nullptr) != describes) std::abort();
    const double range = in.Pick({10.0, 100.0, 5000.0});
    if (block != nullptr && in.Flag())
        for (int k = 0; k < grid.stride * grid.stride && !in.Empty(); ++k) block[k] = in.Value(range);
    for (int writes = in.Between(0, 8); writes > 0; --writes) {
        const int i = in.Size(14), j = in.Size(14);
        SettaDTM(i, j, in.Value(range));
    }
    const double zFrom = in.Flag() ? 0.0 : in.Value(200.0);
    const double zTo = in.Flag() ? 0.0 : in.Value(200.0);
    const int interval = in.Size(20);
    if (block != nullptr) {
        // The levels of the model's own range, when CurveDTM takes them, lie within its heights.
        double low = zFrom, high = zTo;
        if (zFrom == 0.0 && zTo == 0.0) {
            low = HUGE_VAL, high = -HUGE_VAL;
            for (int k = 0; k < grid.stride * grid.stride; ++k)
                if (std::isfinite(block[k])) low = std::min(low, block[k]), high = std::max(high, block[k]);
        }
        const double points = TracedPoints(block, grid.nx, grid.ny, grid.stride,
                                           norvax::LevelSeries::WholeMultiples(low, high, interval));
        if (!in.Affords(CutPoints(points), UsualPoints, norvax::MaxTracedPoints)) return;
    }
    TracedArrays& out = Traced();
    int32_t count = -1;
    CurveDTM(zFrom, zTo, interval, out.X.data(), out.Y.data(), out.Z.data(), out.ID.data(), &count);
    CheckCount(count, norvax::MaxTracedPoints);
    const int i = in.Size(14), j = in.Size(14);
    LeggiDTM(i, j);
    const double x = in.Value(1000.0), y = in.Value(1000.0);
    InterpolaDTM(x, y);
    ChiudiIlDTM();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    switch (in.Between(0, 4)) {
        case 0:
            TraceHostBlock(in, BlockTracer::Whole);
            break;
        case 1:
            TraceHostBlock(in, BlockTracer::Coarse);
            break;
        case 2:
            TraceHostBlock(in, BlockTracer::Double);
            break;
        case 3:
            TraceToLevels(in);
            break;
        case 4:
            TraceCurrentModel(in);
            break;
    }
    // Blocks that ApriDTM handed out stay allocated for the host; one input's host is gone now.
    norvax::ResetGridState();
    return 0;
}
