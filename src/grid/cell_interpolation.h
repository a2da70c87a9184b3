#pragma once

namespace norvax {

// Height at (x, y) of the plane through three corners of the cell that holds the point, on a
// row-major 1-based block (node (i, j) at element j * stride + i, at x0 + (i - 1) * cell,
// y0 + (ny - j) * cell). NoDataHeight outside the cells or on a corner below -80000.
double InterpolateCell(double x, double y, const double* block, int nx, int ny, double cell, double x0,
                       double y0, int stride);

// The same with an integer cell size (edges formed from integer products).
double InterpolateCellIntStep(double x, double y, const double* block, int nx, int ny, int cell, double x0,
                              double y0, int stride);

// The same with an integer cell size on a column-major block (node (i, j) at i * stride + j); a
// corner below NoDataHeight answers OffGridHeight.
double InterpolateCellColumnMajor(double x, double y, const double* block, int nx, int ny, int cell,
                                  double x0, double y0, int stride);

// Cell interpolation on a grid turned in the plane: its node (1, ny) lies at (X0, Y0), its columns
// run towards (Xa, Ya) and its rows lie to the left of that direction.
double InterpolateRotatedGrid(double x, double y, const double* block, int nx, int ny, double cell, double X0,
                              double Y0, double Xa, double Ya, int stride);

}  // namespace norvax
