#include "earthwork/alternative_forms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/platform_walk.h"
#include "grid/geometry.h"
#include "grid/offset_polyline.h"

namespace norvax {
namespace {

// Slope given to a segment without x extent.
constexpr float VerticalSegmentSlope = -123456792.0f;
// Largest change of slope that still extends a straight run.
constexpr double StraightRunTolerance = 0.01;

float SegmentSlope(const double* X, const double* Y, int a, int b) {
    const double dx = X[b] - X[a];
    if (dx == 0.0) return VerticalSegmentSlope;
    return static_cast<float>((Y[b] - Y[a]) / dx);
}

}  // namespace

bool SightLineBlocked(double x, double y, const double* X, const double* Y, int k, int m) {
    int firstEdgeEnd = 2;
    int lastEdgeEnd = m;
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
            const float d = PlanDistanceF(p.x, p.y, X[j], Y[j]);
            const float fall = static_cast<float>(Z[j] - d * t.fill);
            const float rise = static_cast<float>(Z[j] + d * t.cut);
            const float c = std::min(std::max(z, fall), rise);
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
        float z = HighestWall(p.x, p.y, X, Y, Z, m, t1, WallRule{PitWallStart, true});
        if (terrace > z) z = terrace;
        if (params.level > z) z = static_cast<float>(params.level);
        if (z > z0) z = z0;
        p.z = z;
    }
    return true;
}

bool BasinWithPit(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                  const ModelParams& params, bool excavationOnly) {
    const size_t size = static_cast<size_t>(std::max(m, 0)) + 1;
    // The offset nudges vertical segments of its input, so it works on copies.
    std::vector<double> outlineX(X, X + size);
    std::vector<double> outlineY(Y, Y + size);
    std::vector<double> innerX(size, 0.0);
    std::vector<double> innerY(size, 0.0);
    OffsetPolyline('d', params.innerOffset, m, outlineX.data(), outlineY.data(), innerX.data(), innerY.data());
    // The pit walls fall from the platform level at every inner vertex.
    const std::vector<double> innerZ(size, params.level);

    const SlopeFactors t = SlopeFactorsOf(params);
    const SlopeFactors cutBothSides{t.cut, t.cut};
    RowCache innerRows(innerX.data(), innerY.data(), m, RowBand);
    WalkPlatform(
        points, count, outlineX.data(), outlineY.data(), m, RowBand, cutBothSides, excavationOnly,
        [&](const Vec3f& p) {
            if (!innerRows.Inside(p.x, p.y)) return static_cast<float>(params.level);
            float z = HighestWall(p.x, p.y, innerX.data(), innerY.data(), innerZ.data(), m, t.fill,
                                  WallRule{PitWallStart, false});
            if (params.bottom > z) z = static_cast<float>(params.bottom);
            if (z > params.level) z = static_cast<float>(params.level);
            return z;
        },
        [&params](int) { return params.level; });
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
