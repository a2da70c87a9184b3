#include "earthwork/platform_ops.h"

#include "earthwork/platform_walk.h"

namespace norvax {

bool LevelWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                     const ModelParams& params, bool excavationOnly) {
    const double level = params.level;
    WalkPlatform(
        points, count, X, Y, m, LevelRowBand, SlopeFactorsOf(params), excavationOnly,
        [level](const Vec3f&) { return static_cast<float>(level); }, [level](int) { return level; });
    return true;
}

bool WithinReach(double reach, float d) {
    if (reach == 0.0) return true;
    return reach > 0.0 && d < reach;
}

bool RoadJunctionSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                        const ModelParams& params) {
    const SlopeFactors t = SlopeFactorsOf(params);
    RowCache rows(X, Y, m, RowBand);
    NearestVertexSearch search(X, Y, m);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        if (rows.Inside(p.x, p.y)) continue;
        const NearestVertex nearest = search.Find(p.x, p.y);
        if (nearest.index == 0 || !WithinReach(params.reach, nearest.distance)) continue;
        p.z = HangSlopes(p.z, nearest.distance, Z[nearest.index], t);
    }
    return true;
}

}  // namespace norvax
