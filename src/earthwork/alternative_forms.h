#pragma once

#include <cstdint>

#include "norvaxlib2.h"

// Forms of the platform, slope and pit operations that the library carries beside the ones the
// dispatcher runs; no entry point reaches them. The operation forms are per-point steps in the
// call form of platform_ops.h, with the row cache's wide band.
namespace norvax {

// As RoadJunctionSlopes, but outside the outline every rim vertex j = 1..m - 1 acts in turn:
// z := min(max(z, Z[j] - d_j * t2), Z[j] + d_j * t1) whenever that changes z and the sight line
// to vertex j crosses no outline edge. No reach rule.
bool RoadJunctionSlopesSighted(Vec3f* points, int count, const double* X, const double* Y, const double* Z,
                               int m, const ModelParams& params);

// Whether the segment from (x, y) to vertex k crosses an outline edge (i - 1, i), i = 2..m, that
// does not end at vertex k; for k = 1 or m (one vertex of a closed outline) the edges i = 3..m - 1.
bool SightLineBlocked(double x, double y, const double* X, const double* Y, int k, int m);

// As DigPit, with every wall raised to the terrace below the terrain: trunc((z0 - bottom) /
// innerOffset) * innerOffset + bottom. No early end of the rim loop.
bool DigPitTerraced(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                    const ModelParams& params);

// A basin in one pass: the platform at `level` inside the outline, a pit inside the inner outline
// (OffsetPolyline to the right at innerOffset) with walls falling from `level` at angle2 down to
// `bottom`, slopes at angle1 on both sides outside. excavationOnly: no point rises.
bool BasinWithPit(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                  const ModelParams& params, bool excavationOnly);

// The vertices of the polyline X, Y[1..n] at which it bends by more than 0.01 in slope from the
// start of the current straight run, written into runs[1..] (runs[1] = 1); returns how many
// entries were written.
int SplitIntoStraightRuns(int n, const double* X, const double* Y, int32_t* runs);

}  // namespace norvax
