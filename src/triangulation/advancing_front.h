#pragma once

#include <cstdint>

// The advancing-front triangulators. The front starts as the boundary's edges (boundary[1..blen],
// closed, clockwise with x east and y north); each front edge takes the nearest admissible point on
// its inner side, writes the record (3, end, start, point) at out[outCount + 1..outCount + 4] and
// appends its two new edges; passes repeat over the appended edges until a pass appends none.
// Arrays are 1-based. Breakline j of the 32-bit table has cnt[j] vertices at j * blStride + 1...
// Every form is a configuration of one pass over one front (advancing_front.cpp).
namespace norvax {

// Row stride of the breakline table in the forms that do not take one.
inline constexpr int32_t FixedBreaklineStride = 101;

// Every point is a candidate, with a side margin of 1e-7; clears out[1..5000] first.
void TriangulateFrontBasic(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                           const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t* out,
                           int32_t* outCount);
// Every point is a candidate; clears out[1..5000] first.
void triangolazione4(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                     const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t* out, int32_t* outCount);
// Points with a non-zero usable flag are candidates; clears out[1..25000] first.
void triangolazione4b(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                      const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
                      int32_t* outCount, const uint8_t* usable);
// One pass over the host's front: edge k at edges[2k + 1], edges[2k + 2]; processes the edges
// *first + 1..*count and leaves *first at the count on entry.
void Tri4(int32_t npts, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt, int32_t nbl,
          int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed, const uint8_t* usable,
          int32_t* out, int32_t* outCount);
// Tri4 with the usable points of cand[1..*ncand] as the candidates (*ncand is read at each edge).
void Tri4OPT(int32_t unused, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
             int32_t nbl, int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
             const uint8_t* usable, int32_t* out, int32_t* outCount, const int32_t* cand, const int32_t* ncand);
// Whole passes of Tri4 over a front of its own, from outCount 0.
void RunTri4(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
             const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
             int32_t* outCount, const uint8_t* usable);
// Filters the points (TestTriangolazione1, tolerance 0.05) and runs RunTri4 with the result.
void triangolazione0(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                     const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
                     int32_t* outCount);

}  // namespace norvax
