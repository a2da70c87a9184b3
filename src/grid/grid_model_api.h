#pragma once

namespace norvax {

// The grid models of the grid exports, CurrentDtm and NetDtm (grid/grid_state.h).

// A new current model of the given geometry with a zeroed block of stride x stride heights;
// returns the block (null when the geometry describes no block). The model it replaces keeps its
// block allocated when that block was handed out too, so addresses the host got before stay valid.
double* OpenCurrentDtm(int nx, int ny, int step, double x0, double y0, int stride);
// As OpenCurrentDtm with stride nx + 1 and a block of stride x (ny + 1) heights.
double* OpenCompactDtm(int nx, int ny, int step, double x0, double y0);
// Releases the current record; its block stays allocated when it was handed out.
void CloseCurrentDtm();
// Element stride * j + i of the current block = z; nothing without a block or outside it.
void SetCurrentDtmNode(short i, short j, double z);
// Node (i, j) of the current model, OffGridHeight outside 1..nx, 1..ny or without a model.
double GetCurrentDtmNode(short i, short j);
// Copies the whole current block into dst (row-major).
void CopyOutCurrentDtm(double* dst);
// Terrain height at (x, y) on the current model, OffGridHeight without one.
double CurrentDtmHeightAt(double x, double y);

// Replaces the .NET model by one filled from the column-major src.
void SetNetDtm(double x0, double y0, const double* src, int nx, int ny, int step, int stride);
// Writes the .NET model column-major into dst, then releases it: a second call finds no model.
void TakeNetDtm(double* dst);

// Flatness of a 3 x 3 block of heights given row by row from the top-left value: -1 when a value
// is below -80000, else 1 when every middle value lies within 0.2 * a of the midpoint of its line,
// 0 when one does not.
int IsBlockFlat(const float block[9], int a);
// Fills a temporary record from src and releases it; returns 0.
int LoadAndDropGrid(const double* src, int step, int nx, int ny, int stride);

}  // namespace norvax
