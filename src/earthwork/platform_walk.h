#pragma once

#include "earthwork/design_plane.h"
#include "earthwork/slope_factors.h"
#include "norvaxlib2.h"

// The formulas of the platforms, in the precision Real of the points: float for the operations on
// point lists, double for the point modeller. A shape answers shape(x, y, z0, inside) -> z (see
// point_walks.h); the nearest-vertex search of each precision comes as findNearest(x, y) ->
// BasicNearestVertex.
namespace norvax {

// Whether a nearest-vertex distance d is within the reach of the slopes: a reach of 0 admits
// every distance, a positive one only d < reach, a negative one none.
inline bool WithinReach(double reach, double d) {
    if (reach == 0.0) return true;
    return reach > 0.0 && d < reach;
}

// What the slopes outside a platform obey.
struct SlopeRules {
    bool excavationOnly = false;       // no point rises above its height on entry
    double reach = 0.0;                // see WithinReach; 0: slopes at every distance
    bool slopesWithoutVertex = false;  // no vertex found: slopes at the search's starting distance
                                       // (otherwise the point keeps its height)
};

// A point inside takes insideHeight(x, y, z0); a point outside takes the slopes hung from
// slopeBase(k) at its nearest vertex k, where the rules admit them.
template <typename Real, typename InsideHeight, typename FindNearest, typename SlopeBase>
auto PlatformShape(const BasicSlopeFactors<Real>& t, const SlopeRules& rules, InsideHeight insideHeight,
                   FindNearest findNearest, SlopeBase slopeBase) {
    return [=](Real x, Real y, Real z0, bool inside) {
        Real z = z0;
        if (inside) {
            z = insideHeight(x, y, z0);
        } else {
            const auto nearest = findNearest(x, y);
            if ((nearest.index != 0 || rules.slopesWithoutVertex) && WithinReach(rules.reach, nearest.distance))
                z = HangSlopes<Real>(z0, nearest.distance, slopeBase(nearest.index), t);
        }
        if (rules.excavationOnly && z > z0) z = z0;
        return z;
    };
}

// LevelWithSlopes: inside, the platform `level`; outside, slopes from `level`, cut at angle1, fill
// at angle2 (0: as angle1).
template <typename Real, typename FindNearest>
auto LevelShape(const ModelParams& params, const SlopeRules& rules, FindNearest findNearest) {
    const double level = params.level;
    return PlatformShape(
        SlopeFactorsOf<Real>(params), rules, [level](Real, Real, Real) { return static_cast<Real>(level); },
        findNearest, [level](int) { return level; });
}

// PlaneWithSlopes: inside, the design plane; outside, slopes from the height Z (the settled plane
// height) of the nearest vertex.
template <typename Real, typename FindNearest>
auto PlaneShape(const DesignPlane<Real>& plane, const ModelParams& params, const double* Z, const SlopeRules& rules,
                FindNearest findNearest) {
    return PlatformShape(
        SlopeFactorsOf<Real>(params), rules,
        [plane](Real x, Real y, Real) { return static_cast<Real>(plane.At(x, y)); }, findNearest,
        [Z](int k) { return Z[k]; });
}

// RoadJunctionSlopes: inside, unchanged; outside, slopes from the height Z of the nearest vertex.
template <typename Real, typename FindNearest>
auto RoadJunctionShape(const ModelParams& params, const double* Z, const SlopeRules& rules, FindNearest findNearest) {
    return PlatformShape(
        SlopeFactorsOf<Real>(params), rules, [](Real, Real, Real z0) { return z0; }, findNearest,
        [Z](int k) { return Z[k]; });
}

}  // namespace norvax
