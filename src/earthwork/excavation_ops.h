#pragma once

#include "earthwork/excavation_shapes.h"
#include "norvaxlib2.h"

// Excavations, fills and the lake: they change the ground only inside the outline. Per-point
// steps in the call form of platform_ops.h, each also in its `preceding` form; none of them uses
// angle2. Their formulas are in excavation_shapes.h.
namespace norvax {

// A depth or thickness that stands for "no limit".
inline constexpr double UnlimitedLevel = 10000000.0;

// Settle step of DigParallel and FillParallel: a `level` of 0.0 or NoDataHeight becomes
// UnlimitedLevel in the record, where the caller sees it.
void SettleUnlimitedLevel(ModelParams& params);

// "scavo": z = min(z0, max(level, -100000, walls Z[j] - max(0, d_j * t1) from the rim)).
bool DigPit(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
            const ModelParams& params, int preceding);
inline bool DigPit(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                   const ModelParams& params) {
    return DigPit(points, count, X, Y, Z, m, params, 0);
}
// "scavo parallelo interno": z = min(z0, max(-10000, walls Z[j] - d_j * t1, z0 - level)).
bool DigParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                 const ModelParams& params, int preceding);
inline bool DigParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                        const ModelParams& params) {
    return DigParallel(points, count, X, Y, Z, m, params, 0);
}
// "cumulo", "riempimento": z = max(z0, min(100000000, slopes Z[j] + d_j * t1, level)).
bool RaiseMound(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                const ModelParams& params, int preceding);
inline bool RaiseMound(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                       const ModelParams& params) {
    return RaiseMound(points, count, X, Y, Z, m, params, 0);
}
// "riporto parallelo interno": z = max(z0, min(10000000, slopes Z[j] + d_j * t1, z0 + level)).
bool FillParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                  const ModelParams& params, int preceding);
inline bool FillParallel(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                         const ModelParams& params) {
    return FillParallel(points, count, X, Y, Z, m, params, 0);
}
// "lago": ground below the water level rises to it; the water never stands above the lowest rim
// vertex.
bool FillLake(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
              const ModelParams& params, int preceding);
inline bool FillLake(Vec3f* points, int count, const double* X, const double* Y, const double* Z, int m,
                     const ModelParams& params) {
    return FillLake(points, count, X, Y, Z, m, params, 0);
}

}  // namespace norvax
