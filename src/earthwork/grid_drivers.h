#pragma once

#include "earthwork/grid_pass.h"
#include "grid/dtm_grid.h"
#include "norvaxlib2.h"

// The grid drivers: one modelling operation applied to a height grid. A driver loads the host's
// heights into a working grid, builds the outline the operation receives, runs one pass, for the
// basin keywords a second pass that digs a pit inside the inner outline, and copies the heights
// back. Every driver is the one procedure ModelGrid with the options of its own.
namespace norvax {

// Keywords whose second pass digs the pit.
enum class BasinKeywords {
    None,
    RaisedOnly,    // "vasca in rilevato"
    RaisedAndDug,  // "vasca in rilevato" and "vasca in scavo"
};

// What tells one driver from another; the defaults are the procedure of modellatoreVekOptDTM2.
struct GridDriverOptions {
    // A keyword beginning with "terrazzamento" runs no pass.
    bool terraceTest = true;
    // The first pass gets the working outline (densified; the host's vertices for "rilievo");
    // false: the host's own arrays, which then receive the operation's settle writes.
    bool workingOutline = true;
    // "rilievo": the working outline is the host's vertices, not densified.
    bool reliefTest = true;
    // "raccordo strada": the working outline's heights run along the host's edges.
    bool roadEdgeHeights = true;
    // The outlines are densified in parts of at least one whole grid step, each edge followed by
    // its end vertex; false: parts of at least 0.8 grid steps (held as a 32-bit float), then the
    // last vertex once.
    bool atWholeStep = false;
    // A working-outline vertex outside the usable cells takes the height along its edge.
    bool edgeHeightOffTerrain = false;
    BasinKeywords basin = BasinKeywords::RaisedAndDug;
    // The inner outline is offset from a copy of the outline simplified at 1 degree.
    bool simplifyBeforeOffset = false;
    // Who runs the first pass; a threaded driver's pit pass runs on four native workers.
    PassWorkers workers = PassWorkers::CallingThread;
};

// The driver procedure on a loaded grid whose spacing derives from `step`. X, Y, Z[1..n] is the
// host's outline (OffsetPolyline may nudge X; see options.workingOutline for Z); params receives
// the settle writes of the first pass. netParams is the record of a FourNetWorkers first pass.
// Nothing happens on a grid without a block.
void ModelGrid(DtmGrid& grid, double step, double* X, double* Y, double* Z, int n, ModelParams& params,
               const ModelParamsNet* netParams, const GridDriverOptions& options);

// The cell size as a grid step: truncated toward zero; 0 (no grid) when it is not a number or
// passes what an int holds.
int CellToStep(double cell);

// The drivers on a host's row-major block of stride x stride heights, all copied back.
void modellatoreVekOptDTM2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                           double* X, double* Y, double* Z, int n, ModelParams* params);
void modellatoreVekOptDTMMT(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                            double* X, double* Y, double* Z, int n, ModelParams* params);
void modellatoreVekOptDTM(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                          double* X, double* Y, double* Z, int n, ModelParams* params);
// One pass on CurrentDtm in place with the host's outline; nothing without a current model.
void ModellaDTM(double* X, double* Y, double* Z, int n, ModelParams* params);

// Drivers that no export reaches, in the same arguments.
void ModelGridPlain(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                    double* Y, double* Z, int n, ModelParams* params);
void ModelGridDensifiedCopy(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                            double* X, double* Y, double* Z, int n, ModelParams* params);
void ModelGridAtStep(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                     double* Y, double* Z, int n, ModelParams* params);
void ModelGridSimplifiedBasin(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                              double* X, double* Y, double* Z, int n, ModelParams* params);
void ModelGridSimplifiedBasin2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                               double* X, double* Y, double* Z, int n, ModelParams* params);
// modellatoreVekOptDTM with the outline densified at the whole grid step, each vertex at the
// height of the host's block there.
void ModelGridCellHeights(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                          double* X, double* Y, double* Z, int n, ModelParams* params);

}  // namespace norvax
