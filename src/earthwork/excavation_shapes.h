#pragma once

#include <limits>

#include "earthwork/nearest_vertex.h"
#include "earthwork/point_walks.h"
#include "earthwork/slope_factors.h"
#include "norvaxlib2.h"

// The formulas of the excavations, fills and the lake, in the precision Real of the points:
// float for the operations on point lists, double for the point modeller. Walls and slopes are
// measured from the rim vertices j = 1..m - 1 of the outline X, Y, Z (vertex m repeats vertex
// 1); each shape changes only points inside.
namespace norvax {

// Running height of the pit walls of the operations on point lists before the first rim vertex,
// and so the lowest such a pit goes.
inline constexpr float PitWallStart = -100000.0f;

// Where the floor of an excavation or the top of a fill stands: at `level` itself, or `level`
// below (above) the terrain.
enum class LevelFrom { Datum, Terrain };

// An excavation: walls falling from the rim, from a running height that also bounds the floor.
template <typename Real>
struct DigRule {
    Real wallStart;
    bool clampDrop;  // a negative drop (negative slope) counts as 0
    LevelFrom floorFrom;
};

// A fill: slopes rising from the rim, from a running height that also bounds the top.
template <typename Real>
struct FillRule {
    Real slopeStart;
    LevelFrom topFrom;
};

// The four rim operations. The operations on point lists and the point modeller start their
// running heights from different values, and only the former clamp the drops of a pit.
template <typename Real>
struct RimRules {
    DigRule<Real> pit;            // "scavo"
    DigRule<Real> parallelDig;    // "scavo parallelo interno"
    FillRule<Real> mound;         // "cumulo", "riempimento"
    FillRule<Real> parallelFill;  // "riporto parallelo interno"
};
inline constexpr RimRules<float> ListRimRules{{PitWallStart, true, LevelFrom::Datum},
                                              {-10000.0f, false, LevelFrom::Terrain},
                                              {100000000.0f, LevelFrom::Datum},
                                              {10000000.0f, LevelFrom::Terrain}};
inline constexpr RimRules<double> PointModellerRimRules{{-10000.0, false, LevelFrom::Datum},
                                                        {-10000.0, false, LevelFrom::Terrain},
                                                        {10000.0, LevelFrom::Datum},
                                                        {10000.0, LevelFrom::Terrain}};

// How walls fall from the rim towards the inside.
template <typename Real>
struct WallRule {
    Real start;      // running height before the first vertex
    bool clampDrop;  // a negative drop (negative slope factor) counts as 0
    Real stopAbove = std::numeric_limits<Real>::infinity();  // the loop may end once above this
};

// Highest of the walls Z[j] - d_j * t falling from the rim vertices at (x, y), each rounded to
// Real; once the running height passes rule.stopAbove the answer is stopAbove.
template <typename Real>
Real HighestWall(Real x, Real y, const double* X, const double* Y, const double* Z, int m, Real t,
                 const WallRule<Real>& rule) {
    Real z = rule.start;
    for (int j = 1; j <= m - 1; ++j) {
        Real drop = PlanDistance(x, y, X[j], Y[j]) * t;
        if (rule.clampDrop && drop < 0) drop = 0;
        const Real wall = static_cast<Real>(Z[j] - drop);
        if (wall > z) z = wall;
        if (z > rule.stopAbove) return rule.stopAbove;
    }
    return z;
}

// Lowest of the slopes d_j * t + Z[j] rising from the rim vertices, each rounded to Real,
// starting at `start`.
template <typename Real>
Real LowestSlope(Real x, Real y, const double* X, const double* Y, const double* Z, int m, Real t, Real start) {
    Real z = start;
    for (int j = 1; j <= m - 1; ++j) {
        const Real slope = static_cast<Real>(PlanDistance(x, y, X[j], Y[j]) * t + Z[j]);
        if (z > slope) z = slope;
    }
    return z;
}

// "scavo" and "scavo parallelo interno": z = min(z0, max(wallStart, walls Z[j] - d_j * t1,
// floor)), the floor being `level` or, for a floor from the terrain, z0 - `level` (a depth; 0 or
// NoDataHeight settled to unlimited).
template <typename Real>
auto DigShape(const double* X, const double* Y, const double* Z, int m, const ModelParams& params,
              const DigRule<Real>& rule) {
    const Real t1 = SlopeOf<Real>(params.angle1);
    const double level = params.level;
    return InsideOnly([=](Real x, Real y, Real z0) {
        // Once a wall stands above the terrain the result is z0, so the rim loop may stop there.
        Real z = HighestWall(x, y, X, Y, Z, m, t1, WallRule<Real>{rule.wallStart, rule.clampDrop, z0});
        const double floor = rule.floorFrom == LevelFrom::Terrain ? z0 - level : level;
        if (floor > z) z = static_cast<Real>(floor);
        if (z > z0) z = z0;
        return z;
    });
}

// "cumulo", "riempimento" and "riporto parallelo interno": z = max(z0, min(slopeStart, slopes
// Z[j] + d_j * t1, top)), the top being `level` or, for a top from the terrain, z0 + `level` (a
// thickness; 0 or NoDataHeight settled to unlimited).
template <typename Real>
auto FillShape(const double* X, const double* Y, const double* Z, int m, const ModelParams& params,
               const FillRule<Real>& rule) {
    const Real t1 = SlopeOf<Real>(params.angle1);
    const double level = params.level;
    return InsideOnly([=](Real x, Real y, Real z0) {
        Real z = LowestSlope(x, y, X, Y, Z, m, t1, rule.slopeStart);
        const double top = rule.topFrom == LevelFrom::Terrain ? z0 + level : level;
        if (z > top) z = static_cast<Real>(top);
        if (z0 > z) z = z0;
        return z;
    });
}

// Water level of "lago": `start` lowered to the height of any rim vertex below it, so that the
// water never stands above the lowest rim vertex.
template <typename Real>
Real LakeLevel(Real start, const double* Z, int m) {
    Real water = start;
    for (int j = 1; j <= m - 1; ++j)
        if (Z[j] < water) water = static_cast<Real>(Z[j]);
    return water;
}

// "lago": ground below the water level rises to it.
template <typename Real>
auto LakeShape(Real water) {
    return InsideOnly([water](Real, Real, Real z0) { return water > z0 ? water : z0; });
}

}  // namespace norvax
