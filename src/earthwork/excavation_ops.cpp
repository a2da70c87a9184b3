/*
 * Pairs each operation with its entry of ListRimRules, which sets the starting height of the walls
 * or slopes and whether `level` is a height or a distance from the terrain. The resulting shape
 * goes to WalkRows together with `preceding`. The parallel operations rely on SettleUnlimitedLevel
 * having run first, as they take `level` as it stands.
 */
#include "earthwork/excavation_ops.h"

#include "earthwork/point_walks.h"
#include "earthwork/row_cache.h"
#include "grid/heights.h"

namespace norvax {

void SettleUnlimitedLevel(ModelParams& params) {
    // Both comparisons are exact: a level of 0.001 stays a real, very thin limit.
    if (params.level == 0.0 || params.level == NoDataHeight) params.level = UnlimitedLevel;
}

bool DigPit(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
            const ModelParams& params, int preceding) {
    WalkRows(points, count, X, Y, m, RowBand, DigShape(X, Y, Z, m, params, ListRimRules.pit), preceding);
    return true;
}

bool DigParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                 const ModelParams& params, int preceding) {
    WalkRows(points, count, X, Y, m, RowBand, DigShape(X, Y, Z, m, params, ListRimRules.parallelDig), preceding);
    return true;
}

bool RaiseMound(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                const ModelParams& params, int preceding) {
    // The top has no unlimited value here: a level of 0.0 caps the mound at 0.
    WalkRows(points, count, X, Y, m, RowBand, FillShape(X, Y, Z, m, params, ListRimRules.mound), preceding);
    return true;
}

bool FillParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                  const ModelParams& params, int preceding) {
    WalkRows(points, count, X, Y, m, RowBand, FillShape(X, Y, Z, m, params, ListRimRules.parallelFill), preceding);
    return true;
}

bool FillLake(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params, int preceding) {
    // Found once, as it is the same for every point: level 12 with rim heights 10 and 11 gives 10.
    // With m below 2 no rim vertex is read and the level stands.
    const float water = LakeLevel(static_cast<float>(params.level), Z, m);
    WalkRows(points, count, X, Y, m, RowBand, LakeShape(water), preceding);
    return true;
}

}  // namespace norvax
