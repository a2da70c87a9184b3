/*
 * NorvaxLib2: terrain computations for design hosts.
 *
 * Flat C entry points. Conventions shared by every export:
 *  - most arrays are 1-based: element 0 is present and never read;
 *  - 16-bit and 8-bit arguments travel as int and are truncated inside;
 *  - file paths are UTF-16 (const char16_t*);
 *  - window, device-context and GL-context handles are opaque pointers.
 */
#ifndef NORVAXLIB2_H
#define NORVAXLIB2_H

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#include <uchar.h>
#endif

#if defined(__GNUC__)
#define NORVAX_API __attribute__((visibility("default")))
#else
#define NORVAX_API
#endif

/* ---------------------------------------------------------------- shared records */

/* Three packed 32-bit floats: the layout of every vertex array a host passes. */
typedef struct Vec3f {
    float x, y, z;
} Vec3f;

/* ---------------------------------------------------------------- grid terrain model */

/* Height of the plane through three corners of the cell holding (x, y), on a row-major
 * block (node (i, j) at element j * stride + i). Answers -234864.0 outside the cells or
 * on a corner below -80000.0. */
NORVAX_API double interpolzPlusGen(double x, double y, const double* block, int nx, int ny, int cell,
                                   double x0, double y0, int stride);
/* As interpolzPlusGen on a column-major block (node (i, j) at element i * stride + j);
 * a corner below -234864.0 answers -23486400.0. */
NORVAX_API double interpolzPlusGenNet(double x, double y, const double* block, int nx, int ny, int cell,
                                      double x0, double y0, int stride);
/* Cell interpolation on a grid turned in the plane: origin (X0, Y0) at node (1, ny),
 * columns running towards the axis point (Xa, Ya). The four unused values are ignored. */
NORVAX_API double InterpolzInregolareNorvax(double x, double y, const double* block, int nx, int ny,
                                            double cell, double X0, double Y0, double unused1,
                                            double unused2, double unused3, double unused4, double Xa,
                                            double Ya, int stride);

/* ---------------------------------------------------------------- grid model API */

/* The current grid model: a row-major block of stride x stride heights, node (i, j) at element
 * j * stride + i (i = 1..nx west to east, j = 1..ny north to south). */

/* Makes a new current model of the given geometry and returns its block of stride x stride
 * heights, all 0.0 (null when the geometry describes no block: a size or step below 1, or a
 * stride below nx + 1 or ny + 1). Blocks of earlier models stay valid. */
NORVAX_API double* ApriDTM(int nx, int ny, int step, double x0, double y0, int stride);
/* Releases the current model; its block stays valid. */
NORVAX_API void ChiudiIlDTM(void);
/* Node (i, j) of the current model = z (i, j: low 16 bits); nothing outside the block. */
NORVAX_API void SettaDTM(int i, int j, double z);
/* Node (i, j) of the current model; -23486400.0 outside 1..nx, 1..ny or without a model. */
NORVAX_API double LeggiDTM(int i, int j);
/* Copies the current block (stride x stride heights) into dst. */
NORVAX_API void PrendiDTM(double* dst);
/* Returns its argument: the address under which the library sees a host array. */
NORVAX_API void* PuntatoreD(void* pointer);
/* Terrain height at (x, y) on the current model: -23486400.0 outside x0..x1, y0..y1 or without a
 * model, -234864.0 outside the cells or on a cell with a corner below -80000.0. */
NORVAX_API double InterpolaDTM(double x, double y);
/* Replaces the .NET grid model by one filled from the column-major src (node (i, j) at element
 * i * stride + j). */
NORVAX_API void SetDTM_Net(double x0, double y0, const double* src, int nx, int ny, int step, int stride);
/* Writes the .NET model into dst column-major (rows 0..ny, columns 0..nx) and releases it. */
NORVAX_API void GetDTM_Net(double* dst);

/* ---------------------------------------------------------------- memory slots */

/* Square grids of n x n heights kept in slots 0..899 or in slot files "Vek/TEMPDTM<slot>.DTM"
 * under the current directory (raw little-endian doubles, n * n * 8 bytes). A slot number outside
 * 0..899 or an n below 1 stores and reads nothing; a read leaves the caller's grid unchanged where
 * nothing is stored. */

/* Side of the grids of SalvaDtmDovePuoi and TrovaECaricaDTM (low 16 bits; 351 at load); returns it. */
NORVAX_API int SetSize(int n);
NORVAX_API int SetDMSize(int n);
/* mode 0: stores a copy of the n x n heights in the slot; mode 1: writes them to its slot file;
 * other modes: nothing (mode: low 8 bits). */
NORVAX_API void SalvaDTM(const double* grid, int slot, int n, int mode);
/* SalvaDTM(grid, slot, size, 0) with the size set by SetSize. */
NORVAX_API void SalvaDtmDovePuoi(const double* grid, int slot);
/* mode 0: copies n x n heights from the slot (no more than it holds); other modes: reads them
 * from its slot file (no more than the file holds). */
NORVAX_API void CaricaDTM(double* grid, int slot, int n, int mode);
/* Copies size x size heights from the slot (no more than it holds); returns 1 when the slot held a
 * grid, 0 when nothing was copied. */
NORVAX_API int TrovaECaricaDTM(double* grid, int slot);
/* Releases slots 1..899; slot 0 keeps its grid. */
NORVAX_API void ChiudiDTM(void);

/* ---------------------------------------------------------------- level lines */

/* Level lines of a row-major grid block (node (i, j) at element j * stride + i, row 1 northern),
 * node (1, ny) at (x0, y0). Points are written from index 1 of the caller's arrays and count
 * receives their number; count is 0 when there is no level (an interval of 0 or less, or the upper
 * bound below the lower one), the grid has fewer than two rows or columns, or the working storage
 * cannot be obtained. */

/* The levels interval * trunc(zFrom / interval) .. interval * trunc(zTo / interval) of a whole
 * interval, at X = x0 + step * gx, Y = y0 + step * gy (step: low 16 bits), Z the level and ID the
 * line number (from 1) of each point; at most 99999 points, the rest are dropped. A cell with a
 * corner at or below -80000.0 is not traced. X, Y, Z and ID need room for indexes 1..99999. */
NORVAX_API void ZZZtoPol(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
                         const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID,
                         int32_t* count);
/* ZZZtoPol on the current grid model; with both bounds 0 the levels run from
 * (trunc(zMin / interval) + 1) * interval to trunc(zMax / interval) * interval of the model's
 * height range. count 0 without a current model or, for that range, on a model without data. */
NORVAX_API void CurveDTM(double zFrom, double zTo, int interval, double* X, double* Y, double* Z, int32_t* ID,
                         int32_t* count);
/* Level lines of a real interval: the levels trunc((k - 1) * interval + q1 * interval),
 * q1 = trunc(zFrom / interval), k = 1 .. trunc(zTo / interval) - q1 + 1, with both bounds first
 * rounded to 32-bit floats. Every point is written as 32-bit floats X, Y, Z (the level), without line
 * numbers: the arrays need room for up to 2 * (nx - 1) * (ny - 1) * n points. A cell with a corner
 * below -80000.0 is not traced. Sizes, step and stride are read in 16 bits; the block holds
 * stride x stride heights. The unused arguments are not read. */
NORVAX_API void DTMToLivello(double x0, double y0, double unused1, double zFrom, double unused2, double zTo,
                             int step, int nx, int ny, float interval, const double* heights, int stride,
                             float* X, float* Y, float* Z, int unused3, int32_t* count);
/* Rewrites the grid g (node (i, j) at element j * gStride + i, at x0 + (i - 1) * cell,
 * y0 + (ny - j) * cell) from level lines: polyline k (1..npoly) has nvert[k] vertices
 * (PX[v * pStride + k], PY[v * pStride + k]), v = 1..nvert[k], and the level PZ[pStride + k]. A node
 * at or below -8888.0 becomes -234864.0; any other node is placed between the two levels one
 * interval apart that bracket it, weighted by its distances to the nearest lines of those levels
 * (capped at (cell * nx) / 4). With a cell or interval of 0 or less the grid is unchanged. */
NORVAX_API void GridPlus3(int cell, int interval, int nx, int ny, double x0, double y0, int npoly,
                          const int* nvert, const double* PX, const double* PY, const double* PZ, double* g,
                          int gStride, int pStride);

/* ---------------------------------------------------------------- interop test exports */

/* A record as a host builds it: number at byte 0, text1 at byte 8, text2 at byte 38; each text
 * is 30 single-byte characters, ended by a NUL when shorter. */
typedef struct InteropTestRecord {
    int64_t number;
    char text1[30];
    char text2[30];
} InteropTestRecord;

/* Writes text to standard output unchanged, without a line end; returns the number of characters
 * written, negative on an output error or a null text. */
NORVAX_API int ProvaNet(const char* text);
/* Writes text1, text2, "prova" and number (decimal) to standard output, each followed by a line feed. */
NORVAX_API void ProvaNet2(const InteropTestRecord* record);

/* ---------------------------------------------------------------- earthwork modeller */

/* Inside test of a point against the outline X, Y[first..last] (1-based, edges (j, j + 1), closed
 * outlines repeat their first vertex): 1 inside, 0 outside. A vertex level with the point and to
 * its left counts as a crossing. first and last are used whole (no 16-bit limit). */
NORVAX_API int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last);
/* As Check_Punti_Interni, with y raised by 0.001 whenever it lies within 0.001 of an edge end's
 * height (the raises add up over the edges). */
NORVAX_API int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last);

/* ---------------------------------------------------------------- triangulation */

/* ---------------------------------------------------------------- 3D viewer */

/* ---------------------------------------------------------------- host window surfaces */

/* ---------------------------------------------------------------- photo layers */

#ifdef __cplusplus
}
#endif

#endif /* NORVAXLIB2_H */
