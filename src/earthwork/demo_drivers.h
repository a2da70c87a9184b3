#pragma once

#include <cstdint>

#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/viewer_state.h"

// The demonstration drivers: a grid of their own, shaped by a fixed modelling operation inside an
// inset rectangle, then drawn as RenderDTM draws the current model. They run on the calling thread
// and use the process-wide grid, slot and viewer state.
namespace norvax {

// A new CurrentDtm of nx x ny nodes at height 100 (no block for sizes that do not fit 16 bits), levelled
// by "spianamento orizzontale" at -500 with 25-degree slopes inside the rectangle inset by a tenth
// of its width, drawn with class 6 everywhere; then slots 1..899 are emptied. The model it replaces
// is released, its block kept only when ApriDTM handed it to the host.
void RendSuperDTM(ViewerState& viewer, platform::HWND window, int nx, int ny, int step, double x0, double y0,
                  int stride);

// One pass of the record's operation on CurrentDtm in place, with the outline X, Y, Z[1..n]
// densified at the whole grid step, each edge followed by its end vertex, every vertex at the
// terrain height (along its edge where it lies outside the usable cells). No keyword test, no pit;
// nothing without a current model.
void DemoModelCurrentDtm(double* X, double* Y, double* Z, int n, ModelParams& params);

// A new ViewerDtm loaded from the host's row-major block, dug by "scavo" (25 degrees, floor -500)
// inside the rectangle inset by 200 from its extent, and drawn with class 6 everywhere; returns
// what the drawing returns.
int32_t DemoViewerPit(ViewerState& viewer, platform::HWND window, const double* heights, int nx, int ny, int step,
                      double x0, double y0, int stride);
// As DemoViewerPit, levelled by "spianamento orizzontale" inside the rectangle inset by a
// hundredth of its width.
int32_t DemoViewerLevel(ViewerState& viewer, platform::HWND window, const double* heights, int nx, int ny, int step,
                        double x0, double y0, int stride);

}  // namespace norvax
