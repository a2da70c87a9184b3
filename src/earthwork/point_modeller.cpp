#include "earthwork/point_modeller.h"

#include <algorithm>
#include <vector>

#include "earthwork/basin_outline.h"
#include "earthwork/design_plane.h"
#include "earthwork/dispatcher_row_shapes.h"
#include "earthwork/dispatcher_rows.h"
#include "earthwork/excavation_ops.h"
#include "earthwork/excavation_shapes.h"
#include "earthwork/inside_tests.h"
#include "earthwork/nearest_vertex.h"
#include "earthwork/platform_walk.h"
#include "earthwork/point_walks.h"
#include "grid/heights.h"

namespace norvax {
namespace {

// Running height of the basin's pit walls before the first inner vertex.
constexpr double BasinPitWallStart = -1000000.0;

// The points of one call.
struct PointArrays {
    const double* X;
    const double* Y;
    double* Z;
    int n;
};

// The nearest-vertex search of the point modeller over vertices 1..last: m - 1 as a rule, m for
// PlaneWithSlopes and RoadJunctionSlopes.
auto NearestAmong(const double* PX, const double* PY, int last) {
    return [PX, PY, last](double x, double y) { return NearestRimVertex(x, y, PX, PY, last); };
}

void SettlePointRow(const KeywordRow& row, const double* PX, const double* PY, double* PZ, int m,
                    ModelParams& params) {
    switch (row.operation) {
        case ModelOperation::DigParallel:
        case ModelOperation::FillParallel:
        case ModelOperation::RaiseMound:
            SettleUnlimitedLevel(params);
            break;
        case ModelOperation::PlaneWithSlopes:
            SetPlaneHeights(PlatformPlaneOf<double>(params), PX, PY, PZ, m);
            break;
        case ModelOperation::InclineRoadBed:
            SettleRoadBedPlane(PX, PY, PZ, m, params);
            break;
        default:
            break;
    }
}

// "vasca in scavo", "vasca in rilevato": the platform and its pit at once. Inside the outline the
// platform `level`; inside the inner outline too, the pit walls falling from `level` at angle2
// (no fallback to angle1: 0 gives flat walls), held to at most `level`, then to at least
// `bottom`. Outside, cut slopes from `level` on both sides, with no reach rule.
void DigBasin(const PointArrays& points, const double* PX, const double* PY, int m, const ModelParams& params,
              bool excavationOnly) {
    // Built also when there are no points: a short outline shows its message box.
    const BasinOutlines basin(PX, PY, m, params);
    const double t1 = SlopeTangent(params.angle1);
    const double t2 = SlopeTangent(params.angle2);
    const double level = params.level;
    const double bottom = params.bottom;
    const auto pitOrPlatform = [&](double x, double y, double) {
        if (Check_Punti_Interni(x, y, basin.innerX.data(), basin.innerY.data(), 1, m) != 1) return level;
        double z = HighestWall(x, y, basin.innerX.data(), basin.innerY.data(), basin.innerZ.data(), m, t2,
                               WallRule<double>{BasinPitWallStart, false});
        if (z > level) z = level;
        if (bottom > z) z = bottom;
        return z;
    };
    WalkPointArrays(points.X, points.Y, points.Z, points.n, basin.outlineX.data(), basin.outlineY.data(), m,
                    PlatformShape(BasicSlopeFactors<double>{t1, t1}, SlopeRules{excavationOnly, 0.0, true},
                                  pitOrPlatform, NearestAmong(basin.outlineX.data(), basin.outlineY.data(), m - 1),
                                  [level](int) { return level; }));
}

void RunPointRow(const KeywordRow& row, const PointArrays& points, const double* PX, const double* PY,
                 const double* PZ, int m, const ModelParams& params) {
    const auto walk = [&](auto shape) { WalkPointArrays(points.X, points.Y, points.Z, points.n, PX, PY, m, shape); };
    // The slopes of the platforms obey the reach rule here.
    const SlopeRules slopes{row.excavationOnly, params.reach};
    switch (row.operation) {
        case ModelOperation::PlaneWithSlopes: {
            const DesignPlane<double> plane = PlatformPlaneOf<double>(params);
            if (plane.Defined()) walk(PlaneShape(plane, params, PZ, slopes, NearestAmong(PX, PY, m)));
            break;
        }
        case ModelOperation::LevelWithSlopes:
            // No vertex nearer than the search start: the slopes stand at that distance.
            walk(LevelShape<double>(params, SlopeRules{row.excavationOnly, params.reach, true},
                                    NearestAmong(PX, PY, m - 1)));
            break;
        case ModelOperation::BasinInOnePass:
            DigBasin(points, PX, PY, m, params, row.excavationOnly);
            break;
        case ModelOperation::DigObliquePlane: {
            const DesignPlane<double> plane = RoadPlaneOf(params);
            if (plane.Defined())
                walk(ObliqueDigShape<double>(PX, PY, PZ, m, plane, SlopeTangent(params.angle1)));
            break;
        }
        case ModelOperation::DigParallel:
            walk(DigShape(PX, PY, PZ, m, params, PointModellerRimRules.parallelDig));
            break;
        case ModelOperation::DigPit:
            walk(DigShape(PX, PY, PZ, m, params, PointModellerRimRules.pit));
            break;
        case ModelOperation::RaiseMound:
            walk(FillShape(PX, PY, PZ, m, params, PointModellerRimRules.mound));
            break;
        case ModelOperation::FillParallel:
            walk(FillShape(PX, PY, PZ, m, params, PointModellerRimRules.parallelFill));
            break;
        case ModelOperation::LayCover:
            walk(CoverShape<double>(PX, PY, PZ, m, params));
            break;
        case ModelOperation::RoadJunctionSlopes:
            walk(RoadJunctionShape<double>(params, PZ, slopes, NearestAmong(PX, PY, m)));
            break;
        case ModelOperation::LevelRoadBed:
            walk(RoadBedShape<double>(params.level));
            break;
        case ModelOperation::InclineRoadBed: {
            const DesignPlane<double> plane = RoadPlaneOf(params);
            if (plane.Defined()) walk(InclinedRoadBedShape<double>(plane));
            break;
        }
        case ModelOperation::FillLake: {
            // The water never stands above UnlimitedLevel, nor above `level`.
            double water = UnlimitedLevel;
            if (params.level < water) water = params.level;
            walk(LakeShape(LakeLevel(water, PZ, m)));
            break;
        }
        case ModelOperation::DrapeOnReliefGrid:  // "rilievo" has no row here
            break;
    }
}

}  // namespace

void modellatoreVekOptPunti(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                            double* PZ, int m, ModelParams& params) {
    const KeywordRow* row = FirstMatchingRow(PointKeywordTable, params.keyword);
    if (row == nullptr) return;
    m = OutlineVertexCount(m);
    SettlePointRow(*row, PX, PY, PZ, m, params);
    RunPointRow(*row, PointArrays{X, Y, Z, n}, PX, PY, PZ, m, params);
}

void modellatoreVekGen(double x, double y, double& z, const double* PX, const double* PY, double* PZ, int m,
                       ModelParams& params) {
    if (!HasData(z)) return;
    // Element 0 of the one-point arrays is never read.
    const double X[2] = {0.0, x};
    const double Y[2] = {0.0, y};
    double Z[2] = {0.0, z};
    modellatoreVekOptPunti(X, Y, Z, 1, PX, PY, PZ, m, params);
    z = Z[1];
}

void ModelDoubleArrays(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                       double* PZ, int m, ModelParams& params) {
    const int count = std::max(n, 0);
    std::vector<Vec3f> points(static_cast<size_t>(count) + 1, Vec3f{0.0f, 0.0f, 0.0f});
    for (int i = 1; i <= count; ++i)
        points[i] = Vec3f{static_cast<float>(X[i]), static_cast<float>(Y[i]), static_cast<float>(Z[i])};
    ApplyModelOperation(points.data(), count, PX, PY, PZ, m, params);
    for (int i = 1; i <= count; ++i) Z[i] = points[i].z;
}

void EmptyPointModeller() {}

}  // namespace norvax
