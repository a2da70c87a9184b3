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

/* Parameter record of one modelling operation, native layout: 232 bytes, natural alignment.
 * `keyword` selects the operation (NUL-terminated when shorter than 30 characters); angles are
 * degrees from the horizontal. For "rilievo" the nine plane fields place the relief grid:
 * origin corner (planeZ1, planeZ2), cell size planeZ3, a point on its x axis (planeX3, planeY3). */
typedef struct ModelParams {
    char name[30];               /* free text, never read */
    char keyword[30];
    int32_t reliefNx;            /* "rilievo": relief grid columns, rows and row stride */
    int32_t reliefNy;
    int32_t reliefStride;
    double angle1;               /* cut slopes, walls */
    double angle2;               /* fill slopes; basins: walls of the inner pit */
    double level;                /* platform, road or water level, pit floor, mound top, depth or thickness */
    double bottom;               /* basins: floor of the inner pit */
    double innerOffset;          /* basins: distance of the inner outline */
    double planeX1, planeX2, planeX3;
    double planeY1, planeY2, planeY3;
    double planeZ1, planeZ2, planeZ3;
    const double* reliefHeights; /* "rilievo": the relief grid's heights */
    double reach;                /* "raccordo strada": horizontal reach of the slopes */
    char name2[30];              /* free text, never read */
} ModelParams;

/* The same parameters as a .NET host marshals them: numbers first, then three fixed texts of 30
 * eight-bit characters (not necessarily NUL-terminated). The fields end at byte 233; the library
 * reads nothing beyond them and never writes the record. */
typedef struct ModelParamsNet {
    int32_t reserved;            /* never read */
    int32_t reliefNx;
    int32_t reliefNy;
    int32_t reliefStride;
    double angle1;
    double angle2;
    double level;
    double bottom;
    double innerOffset;
    double planeX1, planeX2, planeX3;
    double planeY1, planeY2, planeY3;
    double planeZ1, planeZ2, planeZ3;
    const double* reliefHeights;
    double reach;
    char name2[30];
    char keyword[30];
    char name[30];
} ModelParamsNet;

/* Applies the operation named by the record's keyword to the heights of points[1..count], with
 * the outline X, Y, Z[1..m]. The host's record is never written; the plane keywords ("spianamento
 * obbliquo", "rampa", "spianamento obbliquo in scavo", "inclinato srada") replace Z[1..m] by the
 * design plane's heights. An unknown keyword changes nothing. */
NORVAX_API void modellatoreVekOptVertici2Net(Vec3f* points, int count, double* X, double* Y, double* Z, int m,
                                             const ModelParamsNet* params);
/* Height at (x, y) of the plane through (x1, y1, z1), (x2, y2, z2), (x3, y3, z3); three points in
 * one line in plan answer the division by zero (an infinity or not-a-number). */
NORVAX_API double ZPuntoSuPiano(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                                double y3, double z3, double x, double y);

/* ---------------------------------------------------------------- triangulation */

/* ---------------------------------------------------------------- 3D viewer */

/* ---------------------------------------------------------------- host window surfaces */

/* ---------------------------------------------------------------- photo layers */

#ifdef __cplusplus
}
#endif

#endif /* NORVAXLIB2_H */
