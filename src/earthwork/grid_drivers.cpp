#include "earthwork/grid_drivers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "earthwork/model_params.h"
#include "earthwork/working_outline.h"
#include "grid/cell_interpolation.h"
#include "grid/geometry.h"
#include "grid/grid_state.h"
#include "grid/offset_polyline.h"

namespace norvax {
namespace {

// A keyword the drivers test themselves: its literal and the leading characters compared.
struct DriverKeyword {
    const char* literal;
    int compared;
};

constexpr DriverKeyword Terraces{"terrazzamento", 13};
constexpr DriverKeyword RoadJunction{"raccordo strada", 15};
constexpr DriverKeyword Relief{"rilievo", 7};
constexpr DriverKeyword RaisedBasin{"vasca in rilevato", 17};
constexpr DriverKeyword DugBasin{"vasca in scavo", 14};
// The operation of the pit pass.
constexpr char PitKeyword[] = "scavo";
// Parts of a densified edge are at least this many grid steps long.
constexpr double DensifyFactor = 0.8;
// Tolerance, in degrees, of the simplification before the inner outline is offset.
constexpr int8_t SimplifyDegrees = 1;
// The inner outline lies on the right of the outline's direction of travel.
constexpr char InnerSide = 'd';

bool Begins(const ModelParams& params, const DriverKeyword& keyword) {
    return KeywordDiffers(params.keyword, keyword.literal, keyword.compared) == 0;
}

void Report(const char* text) { std::fprintf(stderr, "earthwork modeller: %s\n", text); }

void RunPass(DtmGrid& grid, const double* X, const double* Y, double* Z, int m, ModelParams& params,
             const ModelParamsNet* netParams, PassWorkers workers) {
    switch (workers) {
        case PassWorkers::CallingThread:
            grid.RunModel(X, Y, Z, m, params);
            break;
        case PassWorkers::FourWorkers:
            grid.RunModelMT(X, Y, Z, m, params);
            break;
        case PassWorkers::FourNetWorkers:
            if (netParams != nullptr)
                grid.RunModelMTNet(X, Y, Z, m, *netParams);
            else
                grid.RunModelMT(X, Y, Z, m, params);
            break;
    }
}

// Keyword "scavo", the walls at the caller's angle2, the floor at its bottom, every other field 0.
ModelParams PitRecord(const ModelParams& params) {
    ModelParams pit{};
    std::memcpy(pit.keyword, PitKeyword, sizeof PitKeyword);
    pit.angle1 = params.angle2;
    pit.level = params.bottom;
    return pit;
}

void RunBasinPass(DtmGrid& grid, double* X, double* Y, int n, const ModelParams& params,
                  const OutlineSpacing& spacing, const GridDriverOptions& options) {
    std::vector<double> rimX, rimY;
    if (options.simplifyBeforeOffset) {
        // A copy: the host's outline keeps its vertices (and the offset's nudges stay in the copy).
        rimX.assign(X, X + n + 1);
        rimY.assign(Y, Y + n + 1);
        SimplifyPolylineByAngle(n, rimX.data(), rimY.data(), SimplifyDegrees);
        X = rimX.data();
        Y = rimY.data();
    }
    std::vector<double> innerX(static_cast<size_t>(n) + 1, 0.0), innerY(static_cast<size_t>(n) + 1, 0.0);
    OffsetPolyline(InnerSide, params.innerOffset, n, X, Y, innerX.data(), innerY.data());
    // Below two vertices the offset has shown its message and there is no inner outline.
    if (n < 2) return;
    WorkingOutline inner;
    const double level = params.level;
    // Every inner vertex stands at the level: there are no edge heights to fall back on.
    const OutlineSpacing innerSpacing{spacing.spacing, spacing.endVertexPerEdge};
    if (!DensifyOutline(innerX.data(), innerY.data(), nullptr, n, innerSpacing,
                        [level](double, double) { return level; }, inner, DensifiedVertexLimit(grid.nx, grid.ny))) {
        Report("inner outline too long to densify; no pit dug");
        return;
    }
    ModelParams pit = PitRecord(params);
    const PassWorkers workers =
        options.workers == PassWorkers::CallingThread ? PassWorkers::CallingThread : PassWorkers::FourWorkers;
    RunPass(grid, inner.X.data(), inner.Y.data(), inner.Z.data(), inner.Count(), pit, nullptr, workers);
}

bool IsBasin(const ModelParams& params, BasinKeywords basin) {
    switch (basin) {
        case BasinKeywords::None:
            return false;
        case BasinKeywords::RaisedOnly:
            return Begins(params, RaisedBasin);
        case BasinKeywords::RaisedAndDug:
            return Begins(params, RaisedBasin) || Begins(params, DugBasin);
    }
    return false;
}

// Loads the host's block into a working grid, runs the procedure and copies the whole block back.
void ModelHostBlock(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                    double* Y, double* Z, int n, ModelParams* params, const GridDriverOptions& options) {
    if (params == nullptr || heights == nullptr) return;
    DtmGrid grid;
    grid.Fill(heights, nx, ny, CellToStep(cell), x0, y0, stride);
    ModelGrid(grid, grid.Step(), X, Y, Z, n, *params, nullptr, options);
    grid.CopyOut(heights);
}

constexpr GridDriverOptions DensifiedDriver{};
constexpr GridDriverOptions DensifiedDriverMT{.workers = PassWorkers::FourWorkers};
constexpr GridDriverOptions HostOutlineDriver{.workingOutline = false, .basin = BasinKeywords::RaisedOnly};
constexpr GridDriverOptions PlainDriver{.terraceTest = false, .workingOutline = false, .basin = BasinKeywords::None};
constexpr GridDriverOptions AtStepDriver{.roadEdgeHeights = false,
                                         .atWholeStep = true,
                                         .basin = BasinKeywords::RaisedOnly};
constexpr GridDriverOptions SimplifiedBasinDriver{.workingOutline = false,
                                                  .atWholeStep = true,
                                                  .basin = BasinKeywords::RaisedOnly,
                                                  .simplifyBeforeOffset = true};

}  // namespace

int CellToStep(double cell) {
    const double whole = std::trunc(cell);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(whole);
}

void ModelGrid(DtmGrid& grid, double step, double* X, double* Y, double* Z, int n, ModelParams& params,
               const ModelParamsNet* netParams, const GridDriverOptions& options) {
    // No block, as a cell size below 1 (grid step 0) leaves it: nothing to model, and the densifying
    // would divide by a spacing of 0.
    if (grid.Heights() == nullptr) return;
    if (options.terraceTest && Begins(params, Terraces)) return;
    WorkingOutline noOutline;
    if (X == nullptr || Y == nullptr || Z == nullptr || n < 0) {
        X = noOutline.X.data();
        Y = noOutline.Y.data();
        Z = noOutline.Z.data();
        n = 0;
    }
    const OutlineSpacing spacing{
        options.atWholeStep ? step : static_cast<double>(static_cast<float>(DensifyFactor * step)),
        options.atWholeStep, options.edgeHeightOffTerrain};
    try {
        if (options.workingOutline) {
            // The working outline keeps the operation's settle writes: the host never sees them.
            WorkingOutline working;
            if (options.reliefTest && Begins(params, Relief)) {
                // The relief operation drapes every point and does not use the outline.
                for (int i = 1; i <= n; ++i) working.Add(X[i], Y[i], grid.HeightAt(X[i], Y[i]));
            } else {
                const bool alongEdges = options.roadEdgeHeights && Begins(params, RoadJunction);
                const VertexHeight terrain = [&grid](double x, double y) { return grid.HeightAt(x, y); };
                if (!DensifyOutline(X, Y, Z, n, spacing, alongEdges ? VertexHeight{} : terrain, working,
                                    DensifiedVertexLimit(grid.nx, grid.ny))) {
                    Report("outline too long to densify; the grid is left as it was");
                    return;
                }
            }
            RunPass(grid, working.X.data(), working.Y.data(), working.Z.data(), working.Count(), params, netParams,
                    options.workers);
        } else {
            // The host's own arrays: its Z receives the operation's settle writes.
            RunPass(grid, X, Y, Z, n, params, netParams, options.workers);
        }
        if (IsBasin(params, options.basin)) RunBasinPass(grid, X, Y, n, params, spacing, options);
    } catch (const std::bad_alloc&) {
        Report("not enough memory for the outline or the point list; a pass was left out");
    }
}

void modellatoreVekOptDTM2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                           double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, DensifiedDriver);
}

void modellatoreVekOptDTMMT(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                            double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, DensifiedDriverMT);
}

void modellatoreVekOptDTM(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                          double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, HostOutlineDriver);
}

void ModellaDTM(double* X, double* Y, double* Z, int n, ModelParams* params) {
    DtmGrid* current = SharedGridState().CurrentDtm.get();
    if (current == nullptr || params == nullptr) return;
    ModelGrid(*current, current->Step(), X, Y, Z, n, *params, nullptr, PlainDriver);
}

void ModelGridPlain(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                    double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, PlainDriver);
}

void ModelGridDensifiedCopy(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                            double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, DensifiedDriver);
}

void ModelGridAtStep(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                     double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, AtStepDriver);
}

void ModelGridSimplifiedBasin(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                              double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, SimplifiedBasinDriver);
}

void ModelGridSimplifiedBasin2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                               double* X, double* Y, double* Z, int n, ModelParams* params) {
    ModelHostBlock(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params, SimplifiedBasinDriver);
}

// The host's Z is not read: every height comes from the block.
void ModelGridCellHeights(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                          double* X, double* Y, double* /*Z*/, int n, ModelParams* params) {
    if (params == nullptr || heights == nullptr) return;
    // A block the working grid cannot describe gets no pass anyway, and the interpolation below
    // must stay inside the host's block.
    const int step = CellToStep(cell);
    if (!DtmGrid::DescribesBlock(nx, ny, step, stride)) return;
    WorkingOutline outline;
    try {
        if (X != nullptr && Y != nullptr) {
            const VertexHeight cellHeight = [&](double x, double y) {
                return InterpolateCell(x, y, heights, nx, ny, cell, x0, y0, stride);
            };
            if (!DensifyOutline(X, Y, nullptr, n, OutlineSpacing{static_cast<double>(step), true}, cellHeight,
                                outline, DensifiedVertexLimit(nx, ny))) {
                Report("outline too long to densify; the grid is left as it was");
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        Report("not enough memory for the outline; the grid is left as it was");
        return;
    }
    norvax::modellatoreVekOptDTM(x0, y0, heights, nx, ny, cell, stride, outline.X.data(), outline.Y.data(),
                                 outline.Z.data(), outline.Count(), params);
}

}  // namespace norvax
