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

/* ---------------------------------------------------------------- memory slots */

/* ---------------------------------------------------------------- level lines */

/* ---------------------------------------------------------------- interop test exports */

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
