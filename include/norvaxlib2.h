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

/* Survey points X[1..npts], Y[1..npts] (x east, y north); a boundary is a closed list of point
 * numbers boundary[1..blen] (boundary[blen] = boundary[1]) running clockwise. Usable-point flags
 * are one byte per point, flags[1..npts] (1 usable, 0 not). Boundary numbers outside 1..npts are
 * left out. */

/* Point filters: a point whose flag is set and that lies outside the boundary polygon, or within
 * tol (0 stands for 0.01) in x and in y of an earlier kept point, gets flag 0; every boundary vertex
 * gets flag 1. TestTriangolazione1 examines points with a non-zero flag, the others points with
 * flag 1. The list forms write the points with flag 1 to list[1..*n] (room for every point). */
NORVAX_API void TestTriangolazione1(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                    uint8_t* flags, double tol);
/* List in ascending point number. */
NORVAX_API void TestTriangolazione2(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                    uint8_t* flags, double tol, int32_t* list, int32_t* n);
/* List sorted by x (an exchange sort: points of equal x need not keep their order). */
NORVAX_API void TestTriangolazione3(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                    uint8_t* flags, double tol, int32_t* list, int32_t* n);
/* No polygon test: every flag is set to 1 first; list sorted by x. */
NORVAX_API void TestTriangolazioneDal(int npts, const double* X, const double* Y, const int32_t* boundary,
                                      int blen, uint8_t* flags, double tol, int32_t* list, int32_t* n);

/* Advancing-front triangulation inside the boundary with breaklines: breakline j (1..nbl) has cnt[j]
 * vertices (point numbers) at breaklines[j * blStride + 1..]. Each triangle is the record
 * (3, a, b, c), counterclockwise, written at out[*outCount + 1..*outCount + 4], after which *outCount
 * grows by 4; no terminator. The one-call forms start from *outCount = 0 and write at most 2 * npts
 * triangles: where parts of the front meet in different passes a run could go on without end, and
 * stops there. */
/* Every point is a candidate; breakline stride 101; clears out[1..5000] first. */
NORVAX_API void triangolazione4(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                const int32_t* breaklines, const int32_t* cnt, int nbl, int32_t* out,
                                int32_t* outCount);
/* Points with a non-zero usable flag are candidates; clears out[1..25000] first. */
NORVAX_API void triangolazione4b(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                 const int32_t* breaklines, const int32_t* cnt, int nbl, int blStride,
                                 int32_t* out, int32_t* outCount, const uint8_t* usable);
/* One pass over the host's front: edge k runs from edges[2k + 1] to edges[2k + 2], closed[k] = 1
 * closes it. The host fills edges 1..blen - 1 from the boundary, clears the closed flags, sets
 * *first = 0, *count = blen - 1, *outCount = 0 and calls while *count > *first. A call processes
 * edges *first + 1..*count, appends two edges per triangle and leaves *first at the count on entry.
 * On some inputs the passes never end (see above): the host bounds the calls. */
NORVAX_API void Tri4(int npts, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
                     int nbl, int blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
                     const uint8_t* usable, int32_t* out, int32_t* outCount);
/* Tri4 with the usable points of cand[1..*ncand] as candidates; the first argument is not read. */
NORVAX_API void Tri4OPT(int unused, const double* X, const double* Y, const int32_t* breaklines,
                        const int32_t* cnt, int nbl, int blStride, int32_t* edges, int32_t* first, int32_t* count,
                        uint8_t* closed, const uint8_t* usable, int32_t* out, int32_t* outCount,
                        const int32_t* cand, const int32_t* ncand);
/* Filters the points with TestTriangolazione1 (tolerance 0.05) and triangulates the usable ones. */
NORVAX_API void triangolazione0(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                                const int32_t* breaklines, const int32_t* cnt, int nbl, int blStride,
                                int32_t* out, int32_t* outCount);

/* Bucket-grid form: processes front edge d of a column-wise front whose layout SetBucketLayout sets
 * (edge k from edges[edgeColumn + k] to edges[2 * edgeColumn + k]). Candidates are the points of the
 * buckets in a window around the edge's midpoint: bucket (r, c) lists up to five point numbers at
 * buckets[c + bucketCols * (r + n * bucketRows)], n = 1..5 (0 ends it), and its value V > 0 at
 * values[c + r * valueRow]; the window's side is (bx1 - bx0) / (40 V). Columns count from bx0,
 * rows from the north of nrows rows above by0. A triangle is written as (3, end, point, start),
 * clockwise, and its edges appended at *count + 1, *count + 2 (closed[k] = 1 marks edges it
 * retraces); an edge without one is added to deferred[1..] (*deferredCount 0 is an empty list,
 * else the list holds entries 1..*deferredCount - 1). Does nothing while edgeColumn is 0 or less. */
NORVAX_API void triangolazione5(int d, const double* X, const double* Y, const int32_t* breaklines,
                                const int32_t* cnt, int nbl, int32_t* out, int32_t* edges, double bx0, double bx1,
                                double by0, double unused, double cell, int ncols, int nrows,
                                const int32_t* first, int32_t* count, int32_t* deferred, int32_t* deferredCount,
                                int32_t* outCount, int32_t* closed, const double* buckets, const double* values);
/* The process-wide layout of triangolazione5's tables (all 0 at load). blStride is the row stride
 * of its breakline table. */
NORVAX_API void SetBucketLayout(int edgeColumn, int bucketCols, int bucketRows, int blStride, int valueRow);

/* Cuts the simple polygon of entries 1..N of flags, x, y, z (16-bit flags, room for 4N entries:
 * they are rearranged as working storage) into N - 2 triangles, copied to outFlags, outX, outY, outZ
 * from position pos, three entries each, with triTag[(p + 2) / 3] = tag for the triangle at p. An
 * output flag of 1 marks an entry whose incoming edge is a diagonal. N, pos, tag: low 16 bits;
 * nothing happens with N < 3. */
NORVAX_API void polygonsplit(int N, int pos, int tag, int16_t* triTag, int16_t* flags, double* x, double* y,
                             double* z, int16_t* outFlags, double* outX, double* outY, double* outZ);

/* ---------------------------------------------------------------- 3D viewer */

/* ---------------------------------------------------------------- host window surfaces */

/* ---------------------------------------------------------------- photo layers */

#ifdef __cplusplus
}
#endif

#endif /* NORVAXLIB2_H */
