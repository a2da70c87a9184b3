#include "earthwork/excavation_ops.h"

#include "earthwork/nearest_vertex.h"
#include "earthwork/row_cache.h"
#include "earthwork/slope_factors.h"
#include "grid/heights.h"

namespace norvax {
namespace {

// Running heights the rim loops start from; they also bound the result where no wall or slope
// is lower (or higher).
constexpr float ParallelWallStart = -10000.0f;
constexpr float MoundSlopeStart = 100000000.0f;
constexpr float ParallelSlopeStart = 10000000.0f;

// Calls shape(point, z0) -> new z for every point that the row cache finds inside.
template <typename Shape>
void ShapeInside(Vec3f* points, int count, const double* X, const double* Y, int m, Shape shape) {
    RowCache rows(X, Y, m, RowBand);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        if (rows.Inside(p.x, p.y)) p.z = shape(p, p.z);
    }
}

}  // namespace

void SettleUnlimitedLevel(ModelParams& params) {
    if (params.level == 0.0 || params.level == NoDataHeight) params.level = UnlimitedLevel;
}

float HighestWall(float x, float y, const double* X, const double* Y, const double* Z, int m, float t,
                  const WallRule& rule) {
    float z = rule.start;
    for (int j = 1; j <= m - 1; ++j) {
        float drop = PlanDistanceF(x, y, X[j], Y[j]) * t;
        if (rule.clampDrop && drop < 0.0f) drop = 0.0f;
        const float wall = static_cast<float>(Z[j] - drop);
        if (wall > z) z = wall;
        if (z > rule.stopAbove) return rule.stopAbove;
    }
    return z;
}

float LowestSlope(float x, float y, const double* X, const double* Y, const double* Z, int m, float t,
                  float start) {
    float z = start;
    for (int j = 1; j <= m - 1; ++j) {
        const float slope = static_cast<float>(PlanDistanceF(x, y, X[j], Y[j]) * t + Z[j]);
        if (z > slope) z = slope;
    }
    return z;
}

bool DigPit(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
            const ModelParams& params) {
    const float t1 = SlopeFactor(params.angle1);
    ShapeInside(points, count, X, Y, m, [&](const Vec3f& p, float z0) {
        // Once a wall stands above the terrain the result is z0, so the rim loop may stop there.
        float z = HighestWall(p.x, p.y, X, Y, Z, m, t1, WallRule{PitWallStart, true, z0});
        if (params.level > z) z = static_cast<float>(params.level);
        if (z > z0) z = z0;
        return z;
    });
    return true;
}

bool DigParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                 const ModelParams& params) {
    const float t1 = SlopeFactor(params.angle1);
    const double depth = params.level;
    ShapeInside(points, count, X, Y, m, [&](const Vec3f& p, float z0) {
        float z = HighestWall(p.x, p.y, X, Y, Z, m, t1, WallRule{ParallelWallStart, false});
        if (z0 - depth > z) z = static_cast<float>(z0 - depth);
        if (z > z0) z = z0;
        return z;
    });
    return true;
}

bool RaiseMound(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                const ModelParams& params) {
    const float t1 = SlopeFactor(params.angle1);
    // The top has no unlimited value: a level of 0.0 caps the mound at 0.
    const double top = params.level;
    ShapeInside(points, count, X, Y, m, [&](const Vec3f& p, float z0) {
        float z = LowestSlope(p.x, p.y, X, Y, Z, m, t1, MoundSlopeStart);
        if (z > top) z = static_cast<float>(top);
        if (z0 > z) z = z0;
        return z;
    });
    return true;
}

bool FillParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                  const ModelParams& params) {
    const float t1 = SlopeFactor(params.angle1);
    const double thickness = params.level;
    ShapeInside(points, count, X, Y, m, [&](const Vec3f& p, float z0) {
        float z = LowestSlope(p.x, p.y, X, Y, Z, m, t1, ParallelSlopeStart);
        if (z > z0 + thickness) z = static_cast<float>(z0 + thickness);
        if (z0 > z) z = z0;
        return z;
    });
    return true;
}

bool FillLake(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params) {
    float water = static_cast<float>(params.level);
    for (int j = 1; j <= m - 1; ++j)
        if (Z[j] < water) water = static_cast<float>(Z[j]);
    ShapeInside(points, count, X, Y, m, [water](const Vec3f&, float z0) { return water > z0 ? water : z0; });
    return true;
}

}  // namespace norvax
