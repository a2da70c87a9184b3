#pragma once

#include "norvaxlib2.h"

// Platforms and slopes hung from the outline. Like every row-walking operation of the modeller,
// these are the per-point steps: they read the record and the outline X, Y, Z[1..m], rewrite the
// z of points[1..count] in list order (rows north to south, x ascending, for an exact inside
// decision) and return true. Their formulas are in platform_walk.h.
//
// Each row-walking operation also comes in a form with a last argument `preceding`: the points
// are then a worker's block of a list, after the records points[1 - preceding .. 0] that other
// workers model, and the block gets the heights one walk over the whole list gives it (WalkRows).
namespace norvax {

// Inside: the platform `level`. Outside: slopes from `level` at the nearest vertex, cut at angle1,
// fill at angle2 (0: as angle1). excavationOnly: no point rises.
bool LevelWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params, bool excavationOnly, int preceding);
inline bool LevelWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                            const ModelParams& params, bool excavationOnly) {
    return LevelWithSlopes(points, count, X, Y, Z, m, params, excavationOnly, 0);
}

// Inside: unchanged. Outside: slopes from the height Z of the nearest vertex, within `reach`
// (0: any distance; negative: none).
bool RoadJunctionSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                        const ModelParams& params, int preceding);
inline bool RoadJunctionSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                               const ModelParams& params) {
    return RoadJunctionSlopes(points, count, X, Y, Z, m, params, 0);
}

}  // namespace norvax
