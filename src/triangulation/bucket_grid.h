#pragma once

#include <cstdint>

// The per-edge step of the advancing front on one edge of a host-held front whose points the host
// has sorted into a grid of buckets: only the points of the buckets in a square window around the
// edge's midpoint are candidates, and an edge that finds no triangle goes on the host's deferred
// list instead of closing. The layout of the host's tables is the process-wide BucketLayout.
namespace norvax {

// Index functions of the host's tables, as triangolazione5 computes them. Truncation is toward zero.
// Column of x, counted from 1 at x0.
int32_t BucketColumn(double x, double x0, double cell);
// Row of y, counted from the north: nrows - t when (y - y0) / cell is the whole number t, else
// nrows - t - 1 with t the quotient truncated.
int32_t BucketRow(double y, double y0, double cell, int32_t nrows);
int32_t ValueIndex(int32_t c, int32_t r, int32_t valueRow);
int32_t SlotIndex(int32_t c, int32_t r, int32_t n, int32_t bucketCols, int32_t bucketRows);

// Processes front edge d. Bucket (r, c) lists up to five point numbers (stored as doubles, 0 ends the
// list) at buckets[SlotIndex(c, r, n, ...)], n = 1..5; values[ValueIndex(c, r, ...)] is the bucket's
// scale V, and the window's side is (bx1 - bx0) / (40 V). The grid has ncols x nrows buckets of side
// cell from (bx0, by0). A triangle is written as (3, end, point, start) and its two edges appended
// at *count + 1 and *count + 2; the front test covers edges *first + 1..*count and the deferred
// entries 1..*deferredCount - 1 (a *deferredCount of 0 is an empty list). Does nothing while the
// layout is unset; an edge whose midpoint lies outside the grid, or whose cell or V is not positive,
// is deferred without reading the tables.
void triangolazione5(int32_t d, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
                     int32_t nbl, int32_t* out, int32_t* edges, double bx0, double bx1, double by0, double unused,
                     double cell, int32_t ncols, int32_t nrows, const int32_t* first, int32_t* count,
                     int32_t* deferred, int32_t* deferredCount, int32_t* outCount, int32_t* closed,
                     const double* buckets, const double* values);

}  // namespace norvax
