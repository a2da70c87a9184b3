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

/* ---------------------------------------------------------------- triangulation */

/* ---------------------------------------------------------------- 3D viewer */

/* Colour and depth bits of the next render call's context: 1 gives 24/24, 2 (the default) 32/32,
 * any other value 16/16. Returns quality. */
NORVAX_API int set_quality(int quality);
/* The device context that the draws swap buffers on and PictureBlit copies from, until the next
 * render call replaces it with the window's own. Returns dc. */
NORVAX_API void* SetHDC(void* dc);
/* Copies width x height pixels from the origin of source (the viewer's DC when null) to the origin
 * of destination; returns 1, or 0 when a DC is unknown. */
NORVAX_API int PictureBlit(void* destination, int width, int height, void* source);
/* Back to the default view in the current context (not while a frame is being drawn). */
NORVAX_API void ResetOGL(void);
/* Ends the view: releases the viewer's context and buffers; safe at any time and twice. */
NORVAX_API void ChiudiOGL(void);
/* Unit normal of the triangle, turned up (+y); returns 1, or 0 for a degenerate triangle or a null
 * argument (out untouched). */
NORVAX_API int ComputeFaceNormal(const Vec3f* p1, const Vec3f* p2, const Vec3f* p3, Vec3f* out);
/* Shades the current mesh's vertex colours again with the light (lx, ly, lz); no redraw. */
NORVAX_API void ReLight(float lx, float ly, float lz);
/* Palette of the next stream render: entry k = (red[k], green[k], blue[k]) / 255 for k < n, at most
 * 255 entries; n <= 0 switches it off. */
NORVAX_API void OGLSetPaette(int n, const uint8_t* red, const uint8_t* green, const uint8_t* blue);

/* ---------------------------------------------------------------- host window surfaces */

/* The Linux stand-in for the host's own window: a window surface is a client area of a fixed size
 * whose pixels (4 bytes each: R, G, B, 255; top row first) are what the window shows, and whose
 * device context the viewer calls draw on. Sizes run from 1 to 16384 pixels a side. */

/* A black window surface of width x height pixels; null for a size out of range. */
NORVAX_API void* NvxHostCreateWindow(int width, int height);
/* Destroys a window surface with its device context; unknown handles are ignored. */
NORVAX_API void NvxHostDestroyWindow(void* window);
/* The window's device context, which lives as long as the window; null for an unknown window. */
NORVAX_API void* NvxHostGetWindowDC(void* window);
/* A memory device context with a black bitmap of width x height pixels; null for a size out of
 * range. */
NORVAX_API void* NvxHostCreateMemoryDC(int width, int height);
/* Deletes a memory device context; returns 1, or 0 for anything else. */
NORVAX_API int NvxHostDeleteMemoryDC(void* dc);
/* Size in pixels of a window surface or device context; returns 1, or 0 for an unknown handle. */
NORVAX_API int NvxHostGetSize(void* windowOrDc, int* width, int* height);
/* Copies the pixels of a window surface or device context into rgba (width x height x 4 bytes);
 * returns 1, or 0 for an unknown handle or a smaller capacity (in bytes). */
NORVAX_API int NvxHostReadPixels(void* windowOrDc, uint8_t* rgba, int capacity);
/* How many times the window has been asked to repaint; -1 for an unknown window. */
NORVAX_API int NvxHostInvalidationCount(void* window);

/* ---------------------------------------------------------------- photo layers */

#ifdef __cplusplus
}
#endif

#endif /* NORVAXLIB2_H */
