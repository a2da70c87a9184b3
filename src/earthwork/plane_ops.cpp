/*
 * The plane operation works in two steps that derive the same float plane from the record: the
 * settle step writes its heights into Z, and the point step uses the plane inside the outline and
 * those Z values as slope bases outside. The relief drape is independent of both and samples a
 * rotated grid point by point.
 */
#include "earthwork/plane_ops.h"

#include <functional>

#include "earthwork/design_plane.h"
#include "earthwork/nearest_vertex.h"
#include "earthwork/platform_walk.h"
#include "earthwork/point_walks.h"
#include "grid/cell_interpolation.h"
#include "grid/heights.h"

namespace norvax {

void SettlePlaneWithSlopes(const double* X, const double* Y, double* Z, int m, const ModelParams& params) {
    SetPlaneHeights(PlatformPlaneOf<float>(params), X, Y, Z, m);
}

bool PlaneWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params, bool excavationOnly, int preceding) {
    const DesignPlane<float> plane = PlatformPlaneOf<float>(params);
    if (!plane.Defined()) return true;
    // Passed by std::ref because the shape captures by value and Find changes the search: the runs
    // gathered at one point thus serve the next. The search must outlive the walk.
    NearestVertexSearch search(X, Y, m);
    WalkRows(points, count, X, Y, m, RowBand,
             PlaneShape(plane, params, Z, SlopeRules{excavationOnly}, std::ref(search)), preceding);
    return true;
}

bool DrapeOnReliefGrid(Vec3f* points, int count, const double*, const double*, const double*, int,
                       const ModelParams& params) {
    // The plane fields are reused here, with planeZ3 as the relief grid's cell size; the negated
    // test below also rejects a NaN.
    const double cell = params.planeZ3;
    if (params.reliefHeights == nullptr || params.reliefNx <= 0 || params.reliefNy <= 0 ||
        params.reliefStride <= 0 || !(cell > 0.0))
        return true;
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        // Origin corner (planeZ1, planeZ2) and axis point (planeX3, planeY3); the other four plane
        // fields travel with the record unused.
        const double v = InterpolateRotatedGrid(p.x, p.y, params.reliefHeights, params.reliefNx, params.reliefNy,
                                                cell, params.planeZ1, params.planeZ2, params.planeX3,
                                                params.planeY3, params.reliefStride);
        if (HasData(v)) p.z = static_cast<float>(v);
    }
    return true;
}

}  // namespace norvax
