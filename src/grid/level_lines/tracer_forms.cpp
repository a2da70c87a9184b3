// The tracer forms: each one reads its arguments into a grid, a level series and an output, and
// runs the shared tracer with its options.
#include <cmath>
#include <limits>

#include "grid/dtm_grid.h"
#include "grid/grid_state.h"
#include "grid/level_lines/level_line_tracer.h"
#include "grid/level_lines/level_lines.h"

namespace norvax {

namespace {

// A grid the tracers can read: a block, two rows and two columns at least, a stride that does not
// step backwards.
bool Traceable(const double* heights, int nx, int ny, int stride) {
    return heights != nullptr && nx >= 2 && ny >= 2 && stride >= 1;
}

// Traces into the caller's arrays, at most `limit` points; ID, when given, receives the line
// numbers.
template <typename Coordinate>
void TraceToArrays(const TracerOptions& options, const LevelSeries& levels, double x0, double y0, int step, int nx,
                   int ny, const double* heights, int stride, Coordinate* X, Coordinate* Y, Coordinate* Z,
                   int32_t* ID, int32_t limit, int32_t* count) {
    if (count == nullptr) return;
    *count = 0;
    if (!Traceable(heights, nx, ny, stride) || X == nullptr || Y == nullptr || Z == nullptr || levels.Count() <= 0)
        return;
    ArrayLineOutput<Coordinate> output(GroundPlacement{x0, y0, static_cast<int16_t>(step)}, X, Y, Z, ID, limit);
    if (TraceLevelLines(GridView{heights, stride, nx, ny}, levels, options, output)) *count = output.Count();
}

}  // namespace

void ZZZtoPol(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
              const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID, int32_t* count) {
    TraceToArrays(WholeLevelTracer, LevelSeries::WholeMultiples(zFrom, zTo, interval), x0, y0, step, nx, ny, heights,
                  stride, X, Y, Z, ID, MaxTracedPoints, count);
}

void ZZZtoPolCoarse(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
                    const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID,
                    int32_t* count) {
    TraceToArrays(CoarseWholeLevelTracer, LevelSeries::WholeMultiples(zFrom, zTo, interval), x0, y0, step, nx, ny,
                  heights, stride, X, Y, Z, ID, MaxTracedPoints, count);
}

void CurveDTM(double zFrom, double zTo, int interval, double* X, double* Y, double* Z, int32_t* ID, int32_t* count) {
    if (count == nullptr) return;
    *count = 0;
    DtmGrid* model = SharedGridState().CurrentDtm.get();
    if (model == nullptr || model->heights == nullptr) return;
    if (zFrom == 0.0 && zTo == 0.0) {
        model->UpdateZRange();
        // The range keeps its starting values (zMin above zMax) when no node has data.
        if (!(model->zMin <= model->zMax) || interval <= 0) return;
        zFrom = (std::trunc(model->zMin / interval) + 1.0) * interval;
        zTo = std::trunc(model->zMax / interval) * interval;
    }
    ZZZtoPol(model->x0, model->y0, zFrom, zTo, model->step, model->nx, model->ny, interval, model->heights,
             model->stride, X, Y, Z, ID, count);
}

void ContourTrace(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                  float interval, const double* heights, int stride, float* X, float* Y, float* Z, int32_t,
                  int32_t* count) {
    // Every point is written; only the 32-bit count bounds them.
    TraceToArrays<float>(FloatLevelTracer, LevelSeries::TruncatedMultiples(zFrom, zTo, interval), x0, y0, step, nx, ny,
                         heights, stride, X, Y, Z, nullptr, std::numeric_limits<int32_t>::max(), count);
}

void ContourTraceDouble(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                        float interval, const double* heights, int stride, double* X, double* Y, double* Z,
                        int32_t* ID, int32_t* count) {
    TraceToArrays(FloatLevelTracer, LevelSeries::TruncatedMultiples(zFrom, zTo, interval), x0, y0, step, nx, ny,
                  heights, stride, X, Y, Z, ID, MaxTracedPoints, count);
}

void DTMToLivello(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                  float interval, const double* heights, int stride, float* X, float* Y, float* Z, int32_t,
                  int32_t* count) {
    // The routine copies the block into a temporary grid record and traces the copy. It only
    // reads the copy, which holds every node the record's geometry names, so the caller's block
    // is traced in place through the geometry the record would take; a geometry the record
    // refuses gives no block there, and nothing to trace here.
    DtmGrid grid;
    const double* block = grid.SetGeometryOnly(nx, ny, step, x0, y0, stride) ? heights : nullptr;
    const double from = static_cast<float>(zFrom);
    const double to = static_cast<float>(zTo);
    ContourTrace(grid.x0, grid.y0, from, from, to, to, grid.step, grid.nx, grid.ny, interval, block, grid.stride, X, Y,
                 Z, 0, count);
}

void DtmGrid::Contour(float zFrom, float zTo, float interval, float* X, float* Y, float* Z, int32_t,
                      int32_t* count) const {
    ContourTrace(x0, y0, zFrom, zFrom, zTo, zTo, step, nx, ny, interval, heights, stride, X, Y, Z, 0, count);
}

}  // namespace norvax
