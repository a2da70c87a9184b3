#pragma once

// Regridding from level lines: heights of a grid recomputed between the two levels that bracket
// them, weighted by the distances to the nearest level lines of those levels. The grid is a caller
// block g of heights, node (i, j) at g[j * gStride + i] (row 1 northern), lying at
// x0 + (i - 1) * cell, y0 + (ny - j) * cell. Level lines are polyline tables with one column per
// polyline: vertex v of polyline k (1-based) is (PX[v * pStride + k], PY[v * pStride + k]) and
// nvert[k] is its vertex count.
namespace norvax {

// Rewrites every node in place. A node at or below -8888 (or not a finite number) becomes
// NoDataHeight; any other node of height m lies in the bracket lo..hi of two levels one interval
// apart (lo = interval * trunc(m / interval) for m >= 0, hi = that multiple for m < 0) and takes
// WeightBetweenLevels of its distances to the lines of those levels, each capped at
// (cell * nx) / 4. A line's level is the z of its first vertex, PZ[pStride + k]; its points are the
// vertices of segments shorter than one cell and, on longer segments, the points one cell apart
// from each segment's first vertex. With a cell or interval of 0 or less the grid is unchanged.
void GridPlus3(int cell, int interval, int nx, int ny, double x0, double y0, int npoly, const int* nvert,
               const double* PX, const double* PY, const double* PZ, double* g, int gStride, int pStride);

// Truncation toward zero that rounds halves up: 3 for 2.5, 2 for 2.49, -2 for -2.5. Meant for the
// 16-bit range (x is compared with its 16-bit truncation); arguments beyond the 32-bit range give 0.
int RoundHalfUp(double x);

// Fills each grid row from the points where level lines (one level per polyline in levels[1..npoly])
// and single points (XP, YP, ZP, 1..nPoints) lie on it, within 1e-6 of its y. Between two such
// crossings a node is bracketed by their levels (a flat pair on a multiple of the interval reads as
// a summit or a hollow, up to half an interval above or below, by the gap before it) and weighted
// by its distances to the vertices of the lines of its two levels, as GridPlus3 does; a node on a
// crossing takes its level and one outside every gap keeps its height; a node of exactly -1.0
// becomes NoDataHeight. With a cell or interval of 0 or less the grid is unchanged.
void ContourRowsToGrid(int npoly, const int* nvert, const double* PX, const double* PY, const double* levels,
                       int interval, int pStride, int nPoints, const double* XP, const double* YP, const double* ZP,
                       double* g, double x0, double y0, int nx, int ny, int cell, int gStride);

}  // namespace norvax
