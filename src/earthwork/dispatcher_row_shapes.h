#pragma once

#include "earthwork/design_plane.h"
#include "earthwork/excavation_shapes.h"
#include "earthwork/nearest_vertex.h"
#include "earthwork/point_walks.h"
#include "norvaxlib2.h"

// The formulas of the four rows that the dispatcher carries out itself, in the precision Real of
// the points (float on point lists, double in the point modeller). Walls, the nearest rim vertex
// and the plane are computed in double in both; the results are rounded to Real.
namespace norvax {

// Running height of the walls of "scavo obbliquo", so the lowest they take the ground.
inline constexpr double ObliqueWallStart = -10000.0;

// "scavo obbliquo": inside, the highest of the walls falling from the rim at slope t (never
// below -10000 through them) and the design plane, never above the terrain.
template <typename Real>
auto ObliqueDigShape(const double* X, const double* Y, const double* Z, int m, const DesignPlane<double>& plane,
                     double t) {
    return InsideOnly([=](Real x, Real y, Real z0) {
        // Rounding the highest double wall once gives what rounding each new highest wall gives.
        Real z = static_cast<Real>(HighestWall<double>(x, y, X, Y, Z, m, t, WallRule<double>{ObliqueWallStart, false}));
        const Real floor = static_cast<Real>(plane.At(static_cast<double>(x), static_cast<double>(y)));
        if (floor > z) z = floor;
        if (z > z0) z = z0;
        return z;
    });
}

// "rivestimento": inside, a layer of thickness `level` on the terrain; outside, the terrain is
// kept within slopes at angle1 above and below the layer's top at the nearest rim vertex (none
// nearer than RimSearchStart: unchanged).
template <typename Real>
auto CoverShape(const double* X, const double* Y, const double* Z, int m, const ModelParams& params) {
    const double t = SlopeTangent(params.angle1);
    const double thickness = params.level;
    return [=](Real x, Real y, Real z0, bool inside) {
        if (inside) return static_cast<Real>(z0 + thickness);
        const BasicNearestVertex<double> nearest = NearestRimVertex(x, y, X, Y, m - 1);
        if (nearest.index == 0) return z0;
        const double top = Z[nearest.index] + thickness;
        const double band = nearest.distance * t;
        Real z = z0;
        if (z > top + band) z = static_cast<Real>(top + band);
        if (z < top - band) z = static_cast<Real>(top - band);
        return z;
    };
}

// "spianamento strada": inside, `level`; no slopes.
template <typename Real>
auto RoadBedShape(double level) {
    return InsideOnly([level](Real, Real, Real) { return static_cast<Real>(level); });
}

// "inclinato srada": inside, the design plane; no slopes.
template <typename Real>
auto InclinedRoadBedShape(const DesignPlane<double>& plane) {
    return InsideOnly([plane](Real x, Real y, Real) {
        return static_cast<Real>(plane.At(static_cast<double>(x), static_cast<double>(y)));
    });
}

}  // namespace norvax
