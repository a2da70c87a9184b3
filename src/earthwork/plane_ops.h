#pragma once

#include "norvaxlib2.h"

// The inclined platform and ramp, and the drape onto a relief grid. Per-point steps in the call
// form of platform_ops.h.
namespace norvax {

// Settle step of PlaneWithSlopes: Z[1..m] (vertex m included) := the design plane's heights, from
// the float coefficients and the double coordinates. Three plane points in one line in plan
// define no plane: Z is left as it is.
void SettlePlaneWithSlopes(const double* X, const double* Y, double* Z, int m, const ModelParams& params);

// Inside: the design plane through the record's three plane points. Outside: slopes hung from the
// height Z (the settled plane height) of the nearest vertex, cut at angle1, fill at angle2 (0: as
// angle1). excavationOnly: no point rises. Without a plane nothing changes.
bool PlaneWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params, bool excavationOnly, int preceding);
inline bool PlaneWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                            const ModelParams& params, bool excavationOnly) {
    return PlaneWithSlopes(points, count, X, Y, Z, m, params, excavationOnly, 0);
}

// "rilievo": every point takes the height of the rotated relief grid the record carries, where that
// grid has one above -8000; the outline is not used. A record without a usable relief grid (no
// heights, a size or stride of 0 or less, a cell of 0 or less) changes nothing.
bool DrapeOnReliefGrid(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                       const ModelParams& params);

}  // namespace norvax
