/*
 * Binds the record's fields to a formula of dispatcher_row_shapes.h and lets WalkEachPoint apply
 * it to the list. The two plane rows and the settle step derive their plane from the same
 * RoadPlaneOf, so points and outline heights agree as long as the record is unchanged between
 * them. Every path returns true, so the result does not tell whether points changed.
 */
#include "earthwork/dispatcher_rows.h"

#include "earthwork/design_plane.h"
#include "earthwork/dispatcher_row_shapes.h"
#include "earthwork/point_walks.h"
#include "earthwork/slope_factors.h"

namespace norvax {

bool DigObliquePlane(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params) {
    const DesignPlane<double> plane = RoadPlaneOf(params);
    if (!plane.Defined()) return true;
    // A rim vertex at 10, 4 away with tangent 1, gives a wall at 6; over a plane at 2 and under
    // terrain at 9, the point goes to 6.
    WalkEachPoint(points, count, X, Y, m, ObliqueDigShape<float>(X, Y, Z, m, plane, SlopeTangent(params.angle1)));
    return true;
}

bool LayCover(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params) {
    WalkEachPoint(points, count, X, Y, m, CoverShape<float>(X, Y, Z, m, params));
    return true;
}

bool LevelRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                  const ModelParams& params) {
    WalkEachPoint(points, count, X, Y, m, RoadBedShape<float>(params.level));
    return true;
}

bool InclineRoadBed(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                    const ModelParams& params) {
    const DesignPlane<double> plane = RoadPlaneOf(params);
    if (!plane.Defined()) return true;
    WalkEachPoint(points, count, X, Y, m, InclinedRoadBedShape<float>(plane));
    return true;
}

void SettleRoadBedPlane(const double* X, const double* Y, double* Z, int m, const ModelParams& params) {
    // InclineRoadBed never reads Z, so these heights serve only whoever uses the outline
    // afterwards.
    SetPlaneHeights(RoadPlaneOf(params), X, Y, Z, m);
}

}  // namespace norvax
