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

/* ---------------------------------------------------------------- host window surfaces */

/* ---------------------------------------------------------------- photo layers */

/*
 * 100 image layers in slots 0..99; PH_Init empties them all and puts the work layer, which every
 * selection export also resets, in slot 99. Pixels are R, G, B bytes, rows from the top.
 * Results: 0 done;
 *   -1  empty slot, or a slot number outside 0..99;
 *   -2  a negative size, a size whose ARGB byte count (width x height x 4) passes 2^31 - 1, a
 *       missing buffer, or no memory; the layer is unchanged;
 *   -3  the JPEG file did not open (after the "Unable to load JPG File!" box) or did not decode
 *       (libjpeg's message on standard error), or it is not a colour or greyscale image; the layer
 *       is unchanged;
 *   -4  nothing was written: the layer has no pixels, the path does not open, or a write error;
 *   -5  the UTF-16 path holds an unpaired surrogate;
 *   -10 the seed lies outside the layer.
 * Replacing a layer's image drops its selection and HSV copy.
 */

/* Empties every slot; a new empty work layer goes in slot 99. */
NORVAX_API void PH_Init(void);
/* A black width x height image in the slot (made on first use). */
NORVAX_API int PH_SetLayer(int slot, int width, int height);
/* The slot's image from width x height x 3 bytes; every pixel usable. */
NORVAX_API int PH_SetLayer_fromRGB(int slot, const uint8_t* rgb, int width, int height);
/* The slot's image from a colour or greyscale JPEG file; the layer is made before the file is read. */
NORVAX_API int PH_SetLayer_fromFile(int slot, const char16_t* path);
/* Writes width x height x 4 bytes in the order A, R, G, B: A is 255 on usable pixels, 0 elsewhere. */
NORVAX_API int PH_GetRGBA_fromLayer(int slot, uint8_t* out);
/* Saves the layer's whole image as a baseline JPEG of quality 75. */
NORVAX_API int PH_SaveJpg(int slot, const char16_t* path);
/* Slot dst becomes newWidth x newHeight pixels sampled from the area (x0, y0)-(x1, y1) of slot src
 * (nearest pixel, positions clamped to the source); dst may be src. */
NORVAX_API int PH_CreateFromArea(int dst, int src, int newWidth, int newHeight, float x0, float y0, float x1,
                                 float y1);
/* Selects the pixels 4-connected to the seed whose colour distance to the seed is below tolerance.
 * mode: 1 red, 2 green, 3 blue, 9 (or any other) the sum of the three differences. */
NORVAX_API int PH_MagicWand(int slot, int x, int y, int tolerance, int mode);
/* As PH_MagicWand, each pixel compared with the neighbour it is reached from. */
NORVAX_API int PH_Seleziona(int slot, int x, int y, int tolerance, int mode);
/* As PH_Seleziona from count seeds xs[k], ys[k]; seeds outside the layer are skipped. */
NORVAX_API int PH_Seleziona_multi(int slot, const int* xs, const int* ys, int count, int tolerance, int mode);
/* HSV work: Start makes the copy from the pixels, the corrections change the copy (making it first
 * when there is none) on usable pixels, End writes it back and drops it. An empty slot does nothing. */
NORVAX_API void PH_Start_HSV_Elab(int slot);
NORVAX_API void PH_End_HSV_Elab(int slot);
/* Value times factor, at most 255. */
NORVAX_API void PH_Correggi_lum(int slot, float factor);
/* Saturation times factor, at most 1. */
NORVAX_API void PH_Correggi_sat(int slot, float factor);
/* Hue set to degrees; 360 and above read as 0. */
NORVAX_API void PH_Set_hue(int slot, int degrees);
/* Saturation set. */
NORVAX_API void PH_Set_sat(int slot, float saturation);

#ifdef __cplusplus
}
#endif

#endif /* NORVAXLIB2_H */
