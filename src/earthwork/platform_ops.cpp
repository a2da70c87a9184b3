/*
 * Both operations pair a fresh nearest-vertex search with a shape and let WalkRows apply it to the
 * block, differing in the inside height, the slope base and the reach.
 */
#include "earthwork/platform_ops.h"

#include <functional>

#include "earthwork/nearest_vertex.h"
#include "earthwork/platform_walk.h"
#include "earthwork/point_walks.h"

namespace norvax {

bool LevelWithSlopes(Vec3f* points, int count, const double* X, const double* Y, const double*, int m,
                     const ModelParams& params, bool excavationOnly, int preceding) {
    NearestVertexSearch search(X, Y, m);
    // The rules leave reach at 0, so params.reach has no effect here.
    WalkRows(points, count, X, Y, m, LevelRowBand,
             LevelShape<float>(params, SlopeRules{excavationOnly}, std::ref(search)), preceding);
    return true;
}

bool RoadJunctionSlopes(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                        const ModelParams& params, int preceding) {
    NearestVertexSearch search(X, Y, m);
    // With a reach of 50, a point 49.9 from its nearest vertex gets a slope and one at exactly 50
    // keeps its height.
    WalkRows(points, count, X, Y, m, RowBand,
             RoadJunctionShape<float>(params, Z, SlopeRules{false, params.reach}, std::ref(search)), preceding);
    return true;
}

}  // namespace norvax
