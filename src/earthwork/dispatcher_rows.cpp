#include "earthwork/dispatcher_rows.h"

#include <cmath>

#include "earthwork/design_plane.h"
#include "earthwork/inside_tests.h"
#include "earthwork/slope_factors.h"

namespace norvax {
namespace {

// Floor of the walls of "scavo obbliquo".
constexpr float ObliqueWallStart = -10000.0f;
// Starting nearest distance of "rivestimento"; a rim vertex this far or farther is never taken.
constexpr double CoverSearchStart = 1.0e9;

DesignPlane<double> RoadPlaneOf(const ModelParams& params) {
    return PlaneThrough<double>(PlanePointsOf(params), NumeratorOrder::ThirdPointFirst);
}

double PlanDistance(const Vec3f& p, double vx, double vy) {
    const double dx = p.x - vx;
    const double dy = p.y - vy;
    return std::sqrt(dx * dx + dy * dy);
}

// Calls shape(point) for every point of the list with whether it lies inside.
template <typename Shape>
void ForEachPoint(Vec3f* points, int count, const double* X, const double* Y, int m, Shape shape) {
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        shape(p, InsideOutlineF(p.x, p.y, X, Y, 1, m) != 0);
    }
}

}  // namespace

bool DigObliquePlane(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params) {
    const DesignPlane<double> plane = RoadPlaneOf(params);
    if (!plane.Defined()) return true;
    const double t = SlopeTangent(params.angle1);
    ForEachPoint(points, count, X, Y, m, [&](Vec3f& p, bool inside) {
        if (!inside) return;
        float z = ObliqueWallStart;
        for (int j = 1; j <= m - 1; ++j) {
            const double wall = Z[j] - t * PlanDistance(p, X[j], Y[j]);
            if (wall > z) z = static_cast<float>(wall);
        }
        const float floor = static_cast<float>(plane.At(static_cast<double>(p.x), static_cast<double>(p.y)));
        if (floor > z) z = floor;
        if (z > p.z) z = p.z;
        p.z = z;
    });
    return true;
}

bool LayCover(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params) {
    const double t = SlopeTangent(params.angle1);
    const double thickness = params.level;
    ForEachPoint(points, count, X, Y, m, [&](Vec3f& p, bool inside) {
        if (inside) {
            p.z = static_cast<float>(p.z + thickness);
            return;
        }
        double best = CoverSearchStart;
        int nearest = 0;
        for (int j = 1; j <= m - 1; ++j) {
            const double d = PlanDistance(p, X[j], Y[j]);
            if (d < best) {
                best = d;
                nearest = j;
            }
        }
        if (nearest == 0) return;
        const double top = Z[nearest] + thickness;
        const double band = best * t;
        if (p.z > top + band) p.z = static_cast<float>(top + band);
        if (p.z < top - band) p.z = static_cast<float>(top - band);
    });
    return true;
}

bool LevelRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                  const ModelParams& params) {
    const float level = static_cast<float>(params.level);
    ForEachPoint(points, count, X, Y, m, [level](Vec3f& p, bool inside) {
        if (inside) p.z = level;
    });
    return true;
}

bool InclineRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                    const ModelParams& params) {
    const DesignPlane<double> plane = RoadPlaneOf(params);
    if (!plane.Defined()) return true;
    ForEachPoint(points, count, X, Y, m, [&plane](Vec3f& p, bool inside) {
        if (inside) p.z = static_cast<float>(plane.At(static_cast<double>(p.x), static_cast<double>(p.y)));
    });
    return true;
}

void SettleRoadBedPlane(const double* X, const double* Y, double* Z, int m, const ModelParams& params) {
    const DesignPlane<double> plane = RoadPlaneOf(params);
    if (!plane.Defined()) return;
    for (int j = 1; j <= m; ++j) Z[j] = plane.At(X[j], Y[j]);
}

}  // namespace norvax
