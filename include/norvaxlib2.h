/*
 * NorvaxLib2: terrain computations for design hosts.
 *
 * Flat C entry points. Conventions shared by every export:
 *  - most arrays are 1-based: element 0 is present and never read;
 *  - 16-bit and 8-bit arguments travel as int and are truncated inside, except grid sizes, steps
 *    and strides, which are refused (see each export) when they do not fit 16 bits;
 *  - file paths are UTF-16 (const char16_t*);
 *  - window, device-context and GL-context handles are opaque pointers.
 *
 * Threads
 *  - The library keeps process-wide state without locks: the current and the .NET grid model,
 *    the memory slots, the bucket layout of triangolazione5, the viewer and the photo layers. The
 *    host makes its calls one at a time; each runs to completion on the calling thread. A host
 *    that calls from several threads holds one lock of its own around every call.
 *  - Of the library's own code only the modeller starts threads, all ended when its export returns:
 *    modellatoreVekOptDTMMT and modellatoreVekOptDTMMT_Net run each pass on four workers,
 *    modellatoreVekOptPunti_NET runs one. The host does not touch the arrays and the record it
 *    passed until the call returns.
 *  - A render call makes the viewer's GL context current on the calling thread. The later viewer
 *    calls (RefrOGL, SetWF, ReLight, ResetOGL, the navigation and camera calls, ChiudiOGL) come
 *    from that same thread.
 *
 * Units
 *  - Coordinates, heights, distances, offsets and reaches are the host's ground units: x east,
 *    y north, z height. A grid step is a whole number of ground units (the cell of the
 *    interpolation exports' rotated grid and of "rilievo" is real).
 *  - Angles in degrees: the modeller's angle1 and angle2 (from the horizontal), the hue of
 *    PH_Set_hue, the 5-degree steps of the pan calls. In radians: the turn of RuotaOGL.
 *  - Photo layers: pixels, colour bytes 0..255, saturation 0..1.
 *
 * Arrays
 *  - 1-based: element 0 is present and never read, so an array of n values has n + 1 elements.
 *    This holds for point lists (Vec3f), outlines, survey points, the triangulators' tables and
 *    the level-line outputs.
 *  - From element 0: the triangle list and the streams of the mesh renders (RendVekOGL,
 *    RendVekOGLStr, RendVekOGLTexture, RendVekOGLTexture2), the palette arrays, the photo slots,
 *    pixels and seeds. The overlay points and stream of RendIllo, RendIllo2 and RendIlloNET start
 *    at element 1. modellatoreVekOptPunti_NET reads elements 0..n and writes heights 0..n.
 *  - Grid blocks are stride x stride heights with stride at least nx + 1 and ny + 1, row-major
 *    (node (i, j) at element j * stride + i, row 1 northern, node (1, ny) at (x0, y0)); the .NET
 *    calls take them column-major (element i * stride + j).
 *
 * Memory
 *  - What the host passes stays the host's: the library frees none of it and keeps none of it
 *    beyond the call, except that the render calls keep drawing from the caller's arrays until the
 *    next render call or ChiudiOGL (the mesh renders: positions, list or stream and texture
 *    coordinates; the grid renders: the overlay stream only). The host keeps those alive as long.
 *  - The block that ApriDTM returns belongs to the library. It stays valid for the life of the
 *    process, through ChiudiIlDTM and later ApriDTM calls, and the host never frees it.
 *  - Window surfaces and memory device contexts live until NvxHostDestroyWindow and
 *    NvxHostDeleteMemoryDC.
 *
 * Output bounds: the host's arrays give room for what a call may write.
 *  - ZZZtoPol, CurveDTM: indexes 1..NORVAX_MAX_TRACED_POINTS of X, Y, Z and ID.
 *  - DTMToLivello: 2 * (nx - 1) * (ny - 1) points per level, from index 1.
 *  - PrendiDTM, GetDTM_Net: stride x stride heights; CaricaDTM, TrovaECaricaDTM: n x n.
 *  - triangolazione0, triangolazione4, triangolazione4b: at most 2 * npts triangles of 4 numbers
 *    from out[1]; triangolazione4 first clears out[1..5000], triangolazione4b out[1..25000]. The
 *    list forms of TestTriangolazione write list[1..npts] at most.
 *  - polygonsplit: 3 * (N - 2) entries of each output array from position pos.
 *  - PH_GetRGBA_fromLayer: width x height x 4 bytes; NvxHostReadPixels: never beyond capacity.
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

/* The library's version, kept equal to the build's; the shared object's SONAME carries the major
 * version. */
#define NORVAXLIB2_VERSION_MAJOR 2
#define NORVAXLIB2_VERSION_MINOR 0
#define NORVAXLIB2_VERSION_PATCH 0

/* ---------------------------------------------------------------- named constants */

/* Heights that the library answers and thresholds it compares with. */
/* Cell interpolation outside its cells or on a cell with a missing corner (InterpolaDTM,
 * interpolzPlusGen, InterpolzInregolareNorvax); GridPlus3 writes it into nodes without data. */
#define NORVAX_NO_DATA_HEIGHT (-234864.0)
/* Node reads and height queries outside the grid or without a model (LeggiDTM, InterpolaDTM);
 * interpolzPlusGenNet on a missing corner. */
#define NORVAX_OFF_GRID_HEIGHT (-23486400.0)
/* A node has data only when its height is strictly above this (modeller, viewer, height range). */
#define NORVAX_NO_DATA_THRESHOLD (-8000.0)
/* Cell interpolation takes a corner below this as missing; the level-line tracers skip a cell
 * with a corner at or below it (DTMToLivello: below it). */
#define NORVAX_MISSING_CORNER_THRESHOLD (-80000.0)
/* What a level of 0.0 or NORVAX_NO_DATA_HEIGHT becomes in the modeller's unlimited rows (see the
 * keyword catalogue); a host reading its record back finds it there. */
#define NORVAX_UNLIMITED_LEVEL 10000000.0

/* Capacities. */
#define NORVAX_MAX_TRACED_POINTS 99999  /* ZZZtoPol, CurveDTM: points beyond are dropped */
#define NORVAX_SLOT_COUNT 900           /* memory slots 0..899 */
#define NORVAX_PH_SLOT_COUNT 100        /* photo-layer slots 0..99 */
#define NORVAX_PH_WORK_SLOT 99          /* the slot of the work layer after PH_Init */
#define NORVAX_MAX_SURFACE_SIDE 16384   /* largest side of a window surface or memory DC */

/* What RendVekOGL, RendVekOGLStr, RendVekOGLTexture and RendVekOGLTexture2 return once the mesh is
 * installed (the grid renders return 1, the result of their redraw). */
#define NORVAX_MESH_RENDER_RESULT 4

/* Results of the photo-layer exports (see "photo layers" below). */
#define NORVAX_PH_OK 0
#define NORVAX_PH_EMPTY_SLOT (-1)
#define NORVAX_PH_SIZE_REFUSED (-2)
#define NORVAX_PH_FILE_NOT_READ (-3)
#define NORVAX_PH_FILE_NOT_WRITTEN (-4)
#define NORVAX_PH_INVALID_PATH (-5)
#define NORVAX_PH_SEED_OUTSIDE (-10)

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
 * heights, all 0.0 (null when the geometry describes no block: a size or step below 1, a stride
 * below nx + 1 or ny + 1, or any of them outside the 16 bits -32768..32767, never wrapped). Blocks
 * of earlier models stay valid. */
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
 * i * stride + j). A geometry that describes no block (as for ApriDTM) gives a model without nodes:
 * nothing is read, and GetDTM_Net writes nothing. */
NORVAX_API void SetDTM_Net(double x0, double y0, const double* src, int nx, int ny, int step, int stride);
/* Writes the .NET model into dst column-major (rows 0..ny, columns 0..nx) and releases it. */
NORVAX_API void GetDTM_Net(double* dst);

/* ---------------------------------------------------------------- memory slots */

/* Square grids of n x n heights kept in slots 0..899 or in slot files "Vek/TEMPDTM<slot>.DTM"
 * under the current directory (raw little-endian doubles, n * n * 8 bytes). A slot number outside
 * 0..899 or an n below 1 stores and reads nothing; a read leaves the caller's grid unchanged where
 * nothing is stored. */

/* Side of the grids of SalvaDtmDovePuoi and TrovaECaricaDTM (351 at load); returns it. An n outside
 * the 16 bits -32768..32767 sets no size (0), with which nothing is stored or read. */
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
 * cannot be obtained (as for a cell where more than 4194304 crossings share one level value, which
 * a real interval far below 1 gives). */

/* The levels interval * trunc(zFrom / interval) .. interval * trunc(zTo / interval) of a whole
 * interval, at X = x0 + step * gx, Y = y0 + step * gy (step: low 16 bits), Z the level and ID the
 * line number (from 1) of each point; at most 99999 points, the rest are dropped. A cell with a
 * corner at or below -80000.0 is not traced. X, Y, Z and ID need room for indexes 1..99999.
 * A bound that is not finite gives count 0; a node whose height is not finite has no data. */
NORVAX_API void ZZZtoPol(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
                         const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID,
                         int32_t* count);
/* ZZZtoPol on the current grid model; with both bounds 0 the levels run from
 * (trunc(zMin / interval) + 1) * interval to trunc(zMax / interval) * interval of the model's
 * height range. count 0 without a current model or, for that range, on a model without data; a
 * bound that is not finite gives count 0 and a node whose height is not finite has no data. */
NORVAX_API void CurveDTM(double zFrom, double zTo, int interval, double* X, double* Y, double* Z, int32_t* ID,
                         int32_t* count);
/* Level lines of a real interval: the levels trunc((k - 1) * interval + q1 * interval),
 * q1 = trunc(zFrom / interval), k = 1 .. trunc(zTo / interval) - q1 + 1, with both bounds first
 * rounded to 32-bit floats. Every point is written as 32-bit floats X, Y, Z (the level), without line
 * numbers: the arrays need room for up to 2 * (nx - 1) * (ny - 1) * n points. A cell with a corner
 * below -80000.0 is not traced. Sizes, step and stride are kept in 16 bits; the block holds
 * stride x stride heights. The unused arguments are not read. count is 0 for sizes, a step or a
 * stride that describe no block or do not fit 16 bits, and for a bound or an interval that is not
 * finite; a node whose height is not finite has no data. */
NORVAX_API void DTMToLivello(double x0, double y0, double unused1, double zFrom, double unused2, double zTo,
                             int step, int nx, int ny, float interval, const double* heights, int stride,
                             float* X, float* Y, float* Z, int unused3, int32_t* count);
/* Rewrites the grid g (node (i, j) at element j * gStride + i, at x0 + (i - 1) * cell,
 * y0 + (ny - j) * cell) from level lines: polyline k (1..npoly) has nvert[k] vertices
 * (PX[v * pStride + k], PY[v * pStride + k]), v = 1..nvert[k], and the level PZ[pStride + k]. A node
 * at or below -8888.0 (or not a finite number) becomes -234864.0; any other node is placed between
 * the two levels one interval apart that bracket it, weighted by its distances to the nearest lines
 * of those levels (capped at (cell * nx) / 4). With a cell or interval of 0 or less the grid is
 * unchanged. Lines whose vertices coincide or lie a denormal apart are measured like any others;
 * a vertex that is not finite is left out. */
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

/*
 * The modeller's keyword catalogue.
 *
 * Matching: a keyword selects the first row, in the order below, whose literal's first n
 * characters it begins with (case-sensitive; the rest of the keyword is not read). A keyword that
 * matches no row changes no height: the point calls leave the points as they were, the grid
 * calls only round every node with data to single precision (modellatoreVekOptPunti_NET: Z[0..n]).
 * The grid drivers modellatoreVekOptDTM, modellatoreVekOptDTM2, modellatoreVekOptDTMMT and
 * modellatoreVekOptDTMMT_Net run no pass at all for a keyword beginning with "terrazzamento".
 *
 * Every row reads the outline X, Y; "Z" marks the rows that read its vertex heights too.
 * "level :=" marks the rows that write NORVAX_UNLIMITED_LEVEL into a `level` of 0.0 or
 * NORVAX_NO_DATA_HEIGHT (depth or thickness without limit); "Z :=" the rows that write the design
 * plane's heights into Z[1..m]. Both writes happen also when there are no points. angle2 0.0 stands
 * for angle1 in the rows that read both.
 *
 * Dispatcher (single precision): modellatoreVekOptVertici2Net, the grid drivers, ModellaDTM,
 * modellatoreVekOptPunti_NET.
 *   row keyword                          n  reads                                  writes back
 *    1  "vasca in scavo"                14  angle1, angle2, level (1) (2)          -
 *    2  "spianamento obbliquo in scavo" 29  angle1, angle2, plane points (2)       Z :=
 *    3  "spianamentoorizzontaleinscavo" 29  angle1, angle2, level (2)              -
 *    4  "scavo obbliquo"                14  angle1, plane points, Z                -
 *    5  "rilievo"                        7  reliefNx, reliefNy, reliefStride,      -
 *                                           reliefHeights, the plane fields (3)
 *    6  "scavo parallelo interno"       22  angle1, level (depth), Z               level :=
 *    7  "spianamento orizzontale"       23  angle1, angle2, level                  -
 *    8  "scavo"                          5  angle1, level (floor), Z               -
 *    9  "cumulo"                         6  angle1, level (top), Z                 -
 *   10  "riempimento"                   10  angle1, level (top), Z                 -
 *   11  "spianamento obbliquo"          20  angle1, angle2, plane points           Z :=
 *   12  "rampa"                          5  angle1, angle2, plane points           Z :=
 *   13  "vasca in rilevato"             17  angle1, angle2, level (1)              -
 *   14  "riporto parallelo interno"     24  angle1, level (thickness), Z           level :=
 *   15  "rivestimento"                  12  angle1, level (thickness), Z           -
 *   16  "raccordo strada"               15  angle1, angle2, reach, Z               -
 *   17  "spianamento strada"            18  level                                  -
 *   18  "inclinato srada"               15  plane points                           Z :=
 *   19  "lago"                           4  level (water level), Z                 -
 *  (1) The grid drivers then dig the pit ("scavo") inside the outline offset by innerOffset to
 *      the right: walls at angle2, floor at bottom. modellatoreVekOptDTM digs it for "vasca in
 *      rilevato" only, ModellaDTM for neither.
 *  (2) Excavation only: rows 1 to 3 never raise a height.
 *  (3) The relief grid: origin (planeZ1, planeZ2), cell planeZ3, a point of its x axis (planeX3,
 *      planeY3); the outline is not read. The grid drivers hand it the host's vertices.
 *  Rows 6, 10 and 14 compare one character fewer than their literal; "inclinato strada" matches
 *  no row. Only "raccordo strada" reads reach (see the reach rule below).
 *
 * Point modeller (double precision, each point tested by itself): modellatoreVekOptPunti,
 * modellatoreVekGen. Fields as in the dispatcher's row of the same keyword, unless stated.
 *   row keyword                          n  writes back
 *    1  "spianamento obbliquo in scavo" 29  Z :=
 *    2  "spianamentoorizzontaleinscavo" 29  -
 *    3  "vasca in scavo"                14  -   platform and pit at once: also bottom, innerOffset
 *    4  "scavo obbliquo"                14  -
 *    5  "scavo parallelo interno"       23  level :=
 *    6  "spianamento orizzontale"       23  -
 *    7  "scavo"                          5  -
 *    8  "cumulo"                         6  level :=
 *    9  "riempimento"                   10  level :=
 *   10  "spianamento obbliquo"          20  Z :=
 *   11  "rampa"                          5  Z :=
 *   12  "vasca in rilevato"             17  -   as row 3, without the excavation-only rule
 *   13  "riporto parallelo interno"     24  level :=
 *   14  "rivestimento"                  12  -
 *   15  "raccordo strada"               15  -
 *   16  "spianamento strada"            18  -
 *   17  "inclinato srada"               15  Z :=
 *   18  "lago"                           4  -
 *  Rows 1 to 3 never raise a height. "rilievo" matches no row here. The basin rows take angle2
 *  0.0 as flat pit walls. Rows 1, 2, 6, 10, 11 and 15, and the dispatcher's "raccordo strada",
 *  follow the reach rule: reach 0 puts the slopes at every distance, a positive reach only nearer
 *  than reach, a negative reach nowhere.
 *
 * Who sees the writes back: a ModelParams record passed by a host receives `level`; a
 * ModelParamsNet record is never written. Z[1..m] reaches the host where its own outline is handed
 * on: modellatoreVekOptVertici2Net, modellatoreVekOptDTM, ModellaDTM, modellatoreVekOptPunti_NET,
 * modellatoreVekOptPunti and modellatoreVekGen; the other grid drivers work on a copy.
 */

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

/* The double-precision point modeller: the record's operation applied to the heights Z[1..n] of
 * the points X, Y[1..n] (element 0 never read), with the outline PX, PY, PZ[1..m], every quantity
 * in double and each point tested by itself. It has its own keyword order and does not know
 * "rilievo". The record and the outline are written as the operation settles them: "scavo
 * parallelo interno", "riporto parallelo interno", "cumulo" and "riempimento" store 10000000.0
 * into a level of 0.0 or -234864.0; the plane keywords replace PZ[1..m] by the plane's heights. */
NORVAX_API void modellatoreVekOptPunti(const double* X, const double* Y, double* Z, int n, const double* PX,
                                       const double* PY, double* PZ, int m, ModelParams* params);
/* The single point (x, y, *z), when *z > -8000.0; *z takes its new height. */
NORVAX_API void modellatoreVekGen(double x, double y, double* z, const double* PX, const double* PY, double* PZ,
                                  int m, ModelParams* params);

/* Grid drivers: one operation over the valid nodes (height above -8000.0) of a host's row-major
 * block of stride x stride heights (node (i, j) at element j * stride + i), placed at (x0, y0) with
 * the cell size truncated to a whole grid step. X, Y, Z[1..n] is the host's outline. Every valid
 * node comes back rounded to single precision; the other nodes and elements come back as sent; a
 * keyword beginning with "terrazzamento" and a cell size below 1 return the block unchanged, and so
 * do sizes, a step or a stride that describe no block or do not fit 16 bits (nothing is read). The
 * record receives the operation's writes (an unlimited depth of 10000000.0 in `level`). */

/* The outline densified into parts of at least 0.8 grid steps, with terrain heights ("raccordo
 * strada": heights along its edges; "rilievo": the host's vertices); "vasca in rilevato" and
 * "vasca in scavo" then dig a pit ("scavo", walls at angle2, floor at bottom) inside the outline
 * offset by innerOffset to the right of its direction of travel. X may come back nudged by
 * 0.0001 where two consecutive vertices share it. An outline (or inner outline) that would densify
 * into more than 16 vertices per grid node and more than 4,194,304 vertices is refused with a
 * message on standard error: the block comes back as sent (for the pit: no pit is dug). */
NORVAX_API void modellatoreVekOptDTM2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                                      double* X, double* Y, double* Z, int n, ModelParams* params);
/* The same with each pass on four worker threads; the same heights and records. */
NORVAX_API void modellatoreVekOptDTMMT(double x0, double y0, double* heights, int nx, int ny, double cell,
                                       int stride, double* X, double* Y, double* Z, int n, ModelParams* params);
/* The host's outline as it is (the plane keywords replace Z[1..n] by the plane's heights); the pit
 * only for "vasca in rilevato". */
NORVAX_API void modellatoreVekOptDTM(double x0, double y0, double* heights, int nx, int ny, double cell, int stride,
                                     double* X, double* Y, double* Z, int n, ModelParams* params);
/* One pass on the current grid model in place with the host's outline as it is, no keyword test
 * and no pit; nothing without a current model. */
NORVAX_API void ModellaDTM(double* X, double* Y, double* Z, int n, ModelParams* params);
/* modellatoreVekOptDTMMT for a .NET host: a column-major grid (node (i, j) at element
 * i * stride + j), a whole cell size and a .NET record, which is never written. Rows 0..ny and
 * columns 0..nx of the grid are written back (nothing for a geometry that describes no block or does
 * not fit 16 bits); the .NET grid model is replaced and released. */
NORVAX_API void modellatoreVekOptDTMMT_Net(double x0, double y0, double* grid, int nx, int ny, int cell, int stride,
                                           double* X, double* Y, double* Z, int n, const ModelParamsNet* params);
/* One operation on the points (X[i], Y[i], Z[i]), i = 1..n, with the outline PX, PY, PZ[1..m], on
 * one worker thread. Z[0..n] come back rounded to single precision (Z[0] too, though it is not
 * modelled); the plane keywords replace PZ[1..m] by the plane's heights. */
NORVAX_API void modellatoreVekOptPunti_NET(const double* X, const double* Y, double* Z, int n, const double* PX,
                                           const double* PY, double* PZ, int m, const ModelParamsNet* params);

/* Demonstration: a new current grid model of nx x ny nodes at height 100 (without nodes for sizes,
 * step or stride that describe no block or do not fit 16 bits), levelled at -500 by
 * "spianamento orizzontale" with 25-degree slopes inside the rectangle inset on both axes by
 * (nx * step) / 10, and drawn in the window (RenderDTM, every vertex class 6); then memory slots
 * 1..899 are emptied (slot 0 is kept). The second argument is not read. The model replaced is
 * released; a block whose address ApriDTM gave stays valid. */
NORVAX_API void RendSuperDTM(void* window, int ignored, int nx, int ny, int step, double x0, double y0, int stride);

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
 * grows by 4; no terminator. The one-call forms start from *outCount = 0. A triangle whose inside
 * would meet the inside of one already written is never laid, so every run ends by itself, with
 * fewer than 2 * npts triangles. */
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
 * The records in out[1..*outCount] are the run's triangles, which no new one overlaps: the passes
 * end. */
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
 * else the list holds entries 1..*deferredCount - 1). No triangle is laid over one of the records
 * in out[1..*outCount]. Does nothing while edgeColumn is 0 or less. */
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

/* Draws the installed mesh again into the window (not while a frame is being drawn; nothing
 * before any render call or after ChiudiOGL). */
NORVAX_API void RefrOGL(void);
/* Wireframe on (on != 0) or off for stream meshes, then a redraw. */
NORVAX_API void SetWF(int on);

/* Render calls. Vertex numbers run from 1: positions, classes (one byte per vertex, colours of the
 * class table) and texture coordinates (u, v) are indexed by vertex number, element 0 never read.
 * A triangle list is records {tag, a, b, c} ended by a tag of 0 (tag -3: flat shading); a stream
 * is entries {count, vertex numbers} ended by a count of 0 (count > 3 a strip, < -3 a fan, 3 or -3
 * one triangle). Each call makes a new GL context on the window and replaces the mesh.
 * The mesh renders keep using the caller's positions, list or stream (and texture coordinates)
 * until the next render call or ChiudiOGL; they draw nothing and return 4 (the host's repaint calls
 * RefrOGL). The grid renders draw at once and return 1. */
NORVAX_API int RendVekOGL(void* window, int n, const Vec3f* positions, const int* list, const uint8_t* classes);
NORVAX_API int RendVekOGLStr(void* window, int n, const Vec3f* positions, const int* stream, const uint8_t* classes);
/* Textured with "Grass.jpg" of the current folder at (x + 5, z + 5) of each position. */
NORVAX_API int RendVekOGLTexture(void* window, int n, const Vec3f* positions, const int* stream,
                                 const uint8_t* classes);
/* Textured with "Textures/Grass.jpg" at the caller's coordinates; every later shading keeps an
 * ambient term of 0.5. */
NORVAX_API int RendVekOGLTexture2(void* window, int n, const Vec3f* positions, const int* stream,
                                  const uint8_t* classes, const float* textureCoords);

/* Grid renders: heights and class grid (one byte per node) row-major, node (i, j) at
 * j * stride + i, i = 1..nx, j = 1..ny from the north (column-major, i * stride + j, for
 * RendIlloNET); sizes, step and stride are kept in 16 bits: a grid that describes no block or has a
 * value that does not fit draws no terrain. Overlay: points 1..m in ground
 * coordinates, and a stream of entries {count, point numbers} from element 1, ended by a count of
 * 0, whose count-3 entries are the triangles drawn over the terrain; the caller keeps the overlay
 * stream alive until a render call replaces or drops it (Rend, RendIllo, RendIllo2, RendIlloNET with
 * m <= 0 drop it) or ChiudiOGL. A light of (0, 0, 0) means (-0.5, 0.5, 0.5); the terrain is lit
 * from (-lx, ly, lz). */
/* The current grid model, classes by vertex number (j - 1) * nx + i; returns 1 and does nothing
 * without a current model. */
NORVAX_API int RenderDTM(void* window, const uint8_t* classes);
/* Every vertex class 6; the overlay is kept. */
NORVAX_API int TestRend(void* window, const double* heights, int nx, int ny, int step, double x0, double y0,
                        int stride);
/* The overlay is dropped. */
NORVAX_API int Rend(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride,
                    const uint8_t* classGrid);
NORVAX_API int RendIllo(void* window, const double* heights, int nx, int ny, int step, double x0, double y0,
                        int stride, const uint8_t* classGrid, const Vec3f* overlayPoints, int m,
                        const int* overlayStream);
NORVAX_API int RendIllo2(void* window, const double* heights, int nx, int ny, int step, double x0, double y0,
                         int stride, const uint8_t* classGrid, const Vec3f* overlayPoints, int m,
                         const int* overlayStream, double lx, double ly, double lz);
/* Overlay entries other than triangles (count 4 included) are not drawn. */
NORVAX_API int RendIlloNET(void* window, const double* heights, int nx, int ny, int step, double x0, double y0,
                           int stride, const uint8_t* classGrid, const Vec3f* overlayPoints, int m,
                           const int* overlayStream, double lx, double ly, double lz);

/* Navigation of the current view, each followed by a redraw; nothing while a frame is being
 * drawn. A render call or ResetOGL brings the default view back. */
/* Turns the model about its vertical axis by angle (radians). */
NORVAX_API void RuotaOGL(float angle);
/* The scene one unit nearer, one unit farther. */
NORVAX_API void AvantiOGL(void);
NORVAX_API void IndietroOGL(void);
/* The view turned 5 degrees right, left, up, down. */
NORVAX_API void PanDXOGL(void);
NORVAX_API void PanSXOGL(void);
NORVAX_API void PanAltoOGL(void);
NORVAX_API void PanBassoOGL(void);
/* Do nothing. */
NORVAX_API void PanAvantiOGL(void);
NORVAX_API void PanIndietroOGL(void);
/* A camera at eye looking at centre, in model space (the grid renders' largest extent is 10 units,
 * centred on 0, height on the second axis); shows at the next redraw. */
NORVAX_API void SetCamera(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                          double upX, double upY, double upZ);
/* As SetCamera with eye and centre in ground coordinates (x east, y north, z height) of the last
 * grid render; the view comes out mirrored north-south. Nothing without a grid render. */
NORVAX_API void SetCameraRealCoord(double eyeX, double eyeY, double eyeZ, double centreX, double centreY,
                                   double centreZ, double upX, double upY, double upZ);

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
