#pragma once

#include <cstdint>

// The level-line tracers of the grid terrain model. The grid is a block of heights, node (i, j) at
// heights[j * stride + i] (row 1 northern, row 0 and column 0 unread), whose node (1, ny) lies at
// (x0, y0); points are written from index 1 of the caller's arrays and `count` receives their
// number. A call without a level, on a grid of fewer than two rows or columns, or whose working
// storage cannot be obtained writes count 0. A bound or a float interval that is not a finite
// number names no level; a height that is not a finite number counts as a node without data, so
// the cells around it are missing.
namespace norvax {

// Most points the double-output tracers write in one call; further points are dropped.
inline constexpr int32_t MaxTracedPoints = 99999;

// The levels interval * trunc(zFrom / interval) .. interval * trunc(zTo / interval) of a
// whole-number interval; X, Y and Z (the level) as doubles and, when ID is given, the line number
// of each point, at most MaxTracedPoints of them. Only the low 16 bits of step, read as a signed
// number, scale the output.
void ZZZtoPol(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
              const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID, int32_t* count);
// ZZZtoPol on cells three node intervals wide, whose top side is followed node by node.
void ZZZtoPolCoarse(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
                    const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID,
                    int32_t* count);
// ZZZtoPol on the current grid model. With both bounds 0 the levels come from the model's height
// range: (trunc(zMin / interval) + 1) * interval up to trunc(zMax / interval) * interval. count 0
// without a current model or, for that range, on a model without data.
void CurveDTM(double zFrom, double zTo, int interval, double* X, double* Y, double* Z, int32_t* ID, int32_t* count);

// Levels trunc((k - 1) * interval + q1 * interval) of a real interval, q1 = trunc(zFrom / interval);
// every traced point written, each coordinate and the level rounded to a 32-bit float, no line
// numbers. The caller's arrays take up to 2 * (nx - 1) * (ny - 1) * n points. The third, fifth and
// sixteenth arguments are not read.
void ContourTrace(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                  float interval, const double* heights, int stride, float* X, float* Y, float* Z, int32_t,
                  int32_t* count);
// ContourTrace with double X, Y, Z, the line number of each point in ID and at most
// MaxTracedPoints points.
void ContourTraceDouble(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                        float interval, const double* heights, int stride, double* X, double* Y, double* Z,
                        int32_t* ID, int32_t* count);
// ContourTrace on the caller's block as a grid record filled from it holds it (sizes, step and
// stride kept in 16 bits; nothing traced for a geometry the record refuses), with both bounds
// first rounded to 32-bit floats. The block is read in place.
void DTMToLivello(double x0, double y0, double, double zFrom, double, double zTo, int step, int nx, int ny,
                  float interval, const double* heights, int stride, float* X, float* Y, float* Z, int32_t,
                  int32_t* count);

}  // namespace norvax
