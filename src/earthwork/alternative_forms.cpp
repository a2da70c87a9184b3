/*
 * Reshapes terrain points in place against an outline, and splits polylines into straight runs.
 * The road and pit forms ask a RowCache whether a point lies inside and then bound its height by
 * the rim; the basin form builds both its outlines first and hands its height rule to WalkRows.
 * Points, vertices and runs all count from 1.
 */
#include "earthwork/alternative_forms.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "earthwork/basin_outline.h"
#include "earthwork/excavation_shapes.h"
#include "earthwork/nearest_vertex.h"
#include "earthwork/platform_walk.h"
#include "earthwork/point_walks.h"
#include "earthwork/row_cache.h"
#include "grid/geometry.h"

namespace norvax {
namespace {

// Slope given to a segment without x extent.
constexpr float VerticalSegmentSlope = -123456792.0f;
// Largest change of slope that still extends a straight run.
constexpr double StraightRunTolerance = 0.01;

float SegmentSlope(const double* X, const double* Y, int a, int b) {
    const double dx = X[b] - X[a];
    // Two vertical segments both get this value, so they compare as equal slopes and stay in one
    // run.
    if (dx == 0.0) return VerticalSegmentSlope;
    return static_cast<float>((Y[b] - Y[a]) / dx);
}

}  // namespace

bool SightLineBlocked(double x, double y, const double* X, const double* Y, int k, int m) {
    int firstEdgeEnd = 2;
    int lastEdgeEnd = m;
    // Vertices 1 and m coincide, so both end edges touch the target and would count as hits. With
    // m = 5 and k = 1, only edges (2, 3) and (3, 4) are tested.
    if (k == 1 || k == m) {
        firstEdgeEnd = 3;
        lastEdgeEnd = m - 1;
    }
    for (int i = firstEdgeEnd; i <= lastEdgeEnd; ++i) {
        if (i - 1 == k || i == k) continue;
        double crossX = 0.0;
        double crossY = 0.0;
        int hit = 0;
        SegmentsCross(x, y, X[k], Y[k], X[i - 1], Y[i - 1], X[i], Y[i], crossX, crossY, hit);
        if (hit != 0) return true;
    }
    return false;
}

bool RoadJunctionSlopesSighted(Vec3f* points, int count, const double* X, const double* Y, const double* Z,
                               int m, const ModelParams& params) {
    const SlopeFactors t = SlopeFactorsOf(params);
    RowCache rows(X, Y, m, RowBand);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        if (rows.Inside(p.x, p.y)) continue;
        float z = p.z;
        for (int j = 1; j <= m - 1; ++j) {
            const float d = PlanDistance(p.x, p.y, X[j], Y[j]);
            const float fall = static_cast<float>(Z[j] - d * t.fill);
            const float rise = static_cast<float>(Z[j] + d * t.cut);
            const float c = std::min(std::max(z, fall), rise);
            // Each vertex bounds the height left by the earlier ones, so vertex order matters.
            // With Z[j] = 10, d = 4, fill 0.5 and cut 1 the bounds are 8 and 14: z = 6 becomes 8,
            // z = 20 becomes 14. Testing c != z first saves the scan over the edges when nothing
            // would change.
            if (c != z && !SightLineBlocked(p.x, p.y, X, Y, j, m)) z = c;
        }
        p.z = z;
    }
    return true;
}

bool DigPitTerraced(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                    const ModelParams& params) {
    const float t1 = SlopeFactor(params.angle1);
    RowCache rows(X, Y, m, RowBand);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        if (!rows.Inside(p.x, p.y)) continue;
        const float z0 = p.z;
        // std::trunc, not an integer cast: an innerOffset of 0 gives an infinite or undefined quotient.
        const float terrace = static_cast<float>(
            std::trunc((z0 - params.bottom) / params.innerOffset) * params.innerOffset + params.bottom);
        float z = HighestWall(p.x, p.y, X, Y, Z, m, t1, WallRule<float>{PitWallStart, true});
        // With bottom 100 and innerOffset 2, z0 = 107 gives trunc(3.5) * 2 + 100 = 106. An
        // innerOffset of 0 makes the terrace NaN, which fails this comparison and leaves the wall
        // height.
        if (terrace > z) z = terrace;
        if (params.level > z) z = static_cast<float>(params.level);
        // This cap must come last: terrace and level can both exceed the terrain, and digging may
        // not raise a point.
        if (z > z0) z = z0;
        p.z = z;
    }
    return true;
}

bool BasinWithPit(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                  const ModelParams& params, bool excavationOnly) {
    const BasinOutlines basin(X, Y, m, params);
    const SlopeFactors t = SlopeFactorsOf(params);
    RowCache innerRows(basin.innerX.data(), basin.innerY.data(), m, RowBand);
    const auto pitOrPlatform = [&](float x, float y, float) {
        if (!innerRows.Inside(x, y)) return static_cast<float>(params.level);
        float z = HighestWall(x, y, basin.innerX.data(), basin.innerY.data(), basin.innerZ.data(), m, t.fill,
                              WallRule<float>{PitWallStart, false});
        if (params.bottom > z) z = static_cast<float>(params.bottom);
        // Applied after the floor, so level wins if bottom lies above it.
        if (z > params.level) z = static_cast<float>(params.level);
        return z;
    };
    NearestVertexSearch search(basin.outlineX.data(), basin.outlineY.data(), m);
    WalkRows(points, count, basin.outlineX.data(), basin.outlineY.data(), m, RowBand,
             PlatformShape(SlopeFactors{t.cut, t.cut}, SlopeRules{excavationOnly}, pitOrPlatform, std::ref(search),
                           [&params](int) { return params.level; }));
    return true;
}

int SplitIntoStraightRuns(int n, const double* X, const double* Y, int32_t* runs) {
    runs[1] = 1;
    if (n < 3) return 1;
    // runs[end - 1] starts the current run, runs[end] is its last vertex so far.
    int end = 2;
    float runSlope = SegmentSlope(X, Y, 1, 2);
    for (int i = 2; i <= n - 1; ++i) {
        const float slope = SegmentSlope(X, Y, runs[end - 1], i);
        // The slope is measured from the run's start, not from the previous vertex, so a gentle
        // curve still ends the run once its drift adds up. For (0,0), (1,0), (2,0), (3,1), (4,2),
        // vertex 4 gives 1/3 against 0, and runs becomes 1, 3, 4. The array needs indexes up to n
        // - 1 when n is at least 3.
        if (std::fabs(slope - runSlope) > StraightRunTolerance) {
            // The vertex before i ends this run and starts the next, whose slope is that of its
            // first segment.
            runs[end + 1] = i;
            ++end;
            runSlope = SegmentSlope(X, Y, runs[end - 1], runs[end - 1] + 1);
        } else {
            runs[end] = i;
        }
    }
    return end;
}

}  // namespace norvax
