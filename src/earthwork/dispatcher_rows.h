#pragma once

#include "norvaxlib2.h"

// The four keyword rows that the dispatcher carries out itself. Each tests every point by itself
// with InsideOutlineF over the outline's edges 1..m - 1, so the order of the points does not
// matter; the walls and the nearest rim vertex are computed in double precision. Call form of
// platform_ops.h; the formulas are in dispatcher_row_shapes.h.
namespace norvax {

// "scavo obbliquo": inside, the highest of the walls falling from the rim at angle1 (never below
// -10000 through them) and the design plane, never above the terrain. No plane: nothing changes.
bool DigObliquePlane(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params);
// "rivestimento": inside, a layer of thickness `level` on the terrain; outside, the terrain is
// kept within slopes at angle1 above and below the layer's top at the nearest rim vertex.
bool LayCover(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params);
// "spianamento strada": inside, `level`; no slopes.
bool LevelRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                  const ModelParams& params);
// "inclinato srada": inside, the design plane; no slopes. No plane: nothing changes.
bool InclineRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                    const ModelParams& params);
// Settle step of "inclinato srada": Z[1..m] := the design plane's heights in double precision
// (left as they are without a plane).
void SettleRoadBedPlane(const double* X, const double* Y, double* Z, int m, const ModelParams& params);

}  // namespace norvax
