#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "grid/exchange_order.h"
#include "grid/geometry.h"
#include "grid/heights.h"
#include "grid/regridding/level_line_points.h"
#include "grid/regridding/regridding.h"

namespace norvax {

namespace {

// How close a y must be to a row's, and two levels to each other, to count as equal.
constexpr double RowTolerance = 1e-6;
// A node holding exactly this has no data; it becomes NoDataHeight.
constexpr double RowNoDataMark = -1.0;

struct RowCrossing {
    double x;
    double level;
};

enum class GapKind { Rising, Falling, Summit, Hollow, Plain };

// The kind of the gap from a to b given the kind of the gap before it. A flat gap on a multiple of
// the interval turns the way the ground went before it; with nothing before it, or after a plain
// gap, nothing tells which way the ground turns, so it is plain and gives its level.
GapKind KindOf(const RowCrossing& a, const RowCrossing& b, int interval, const GapKind* before) {
    if (!NearlyEqual(a.level, b.level, RowTolerance)) return b.level > a.level ? GapKind::Rising : GapKind::Falling;
    const double multiples = a.level / interval;
    if (before == nullptr || std::trunc(multiples) != multiples) return GapKind::Plain;
    switch (*before) {
        case GapKind::Rising:
        case GapKind::Hollow:
            return GapKind::Summit;
        case GapKind::Falling:
        case GapKind::Summit:
            return GapKind::Hollow;
        case GapKind::Plain:
            break;
    }
    return GapKind::Plain;
}

// Working arrays of CollectRow, kept from row to row.
struct RowScratch {
    std::vector<RowCrossing> collected;
    std::vector<double> xs;
    std::vector<int> order;
};

// The crossings of the row at y: line vertices on it, then single points on it, sorted by x in
// the order of the routine's exchange pass (exchange_order.h), which settles crossings of equal x.
void CollectRow(double y, int npoly, const int* nvert, const double* PX, const double* PY, const double* levels,
                int pStride, int nPoints, const double* XP, const double* YP, const double* ZP,
                std::vector<RowCrossing>& row, RowScratch& scratch) {
    std::vector<RowCrossing>& collected = scratch.collected;
    collected.clear();
    for (int k = 1; k <= npoly; ++k) {
        for (int v = 1; v <= nvert[k]; ++v) {
            const int64_t at = static_cast<int64_t>(v) * pStride + k;
            if (NearlyEqual(PY[at], y, RowTolerance)) collected.push_back(RowCrossing{PX[at], levels[k]});
        }
    }
    for (int l = 1; l <= nPoints; ++l)
        if (NearlyEqual(YP[l], y, RowTolerance)) collected.push_back(RowCrossing{XP[l], ZP[l]});
    const int count = static_cast<int>(collected.size());
    scratch.xs.resize(collected.size());
    scratch.order.resize(collected.size());
    for (int c = 0; c < count; ++c) scratch.xs[c] = collected[c].x;
    ExchangeSortOrder(scratch.xs.data(), count, scratch.order.data());
    row.clear();
    for (int c = 0; c < count; ++c) row.push_back(collected[scratch.order[c]]);
}

}  // namespace

void ContourRowsToGrid(int npoly, const int* nvert, const double* PX, const double* PY, const double* levels,
                       int interval, int pStride, int nPoints, const double* XP, const double* YP, const double* ZP,
                       double* g, double x0, double y0, int nx, int ny, int cell, int gStride) {
    if (g == nullptr || cell <= 0 || interval <= 0 || nx < 1 || ny < 1) return;
    if (nvert == nullptr || PX == nullptr || PY == nullptr || levels == nullptr) npoly = 0;
    if (XP == nullptr || YP == nullptr || ZP == nullptr) nPoints = 0;
    const double cap = static_cast<double>(static_cast<int64_t>(nx) * cell / 4);
    const int halfInterval = interval / 2;
    LevelLinePoints vertices;
    std::vector<RowCrossing> row;
    RowScratch scratch;
    std::vector<GapKind> kinds;
    try {
        // Distances are taken to the vertices of each line but its last.
        for (int k = 1; k <= npoly; ++k) {
            for (int v = 1; v < nvert[k]; ++v) {
                const int64_t at = static_cast<int64_t>(v) * pStride + k;
                vertices.Add(levels[k], PX[at], PY[at]);
            }
        }
        vertices.Index();
        // The routine's working rows hold 2 * gStride crossings; they grow past that.
        row.reserve(2 * static_cast<std::size_t>(gStride > 0 ? gStride : 0));
    } catch (const std::bad_alloc&) {
        return;
    }
    for (int j = 1; j <= ny; ++j) {
        const double y = y0 + static_cast<double>(ny - j) * cell;
        try {
            CollectRow(y, npoly, nvert, PX, PY, levels, pStride, nPoints, XP, YP, ZP, row, scratch);
            kinds.clear();
            for (std::size_t l = 0; l + 1 < row.size(); ++l)
                kinds.push_back(KindOf(row[l], row[l + 1], interval, l == 0 ? nullptr : &kinds[l - 1]));
        } catch (const std::bad_alloc&) {
            return;
        }
        for (int i = 1; i <= nx; ++i) {
            double& node = g[static_cast<int64_t>(j) * gStride + i];
            if (node == RowNoDataMark) {
                node = NoDataHeight;
                continue;
            }
            const double x = x0 + static_cast<double>(i - 1) * cell;
            for (std::size_t l = 0; l < kinds.size(); ++l) {
                const RowCrossing& left = row[l];
                const RowCrossing& right = row[l + 1];
                if (x == left.x) {
                    node = left.level;
                } else if (x == right.x) {
                    node = right.level;
                } else if (left.x < x && x < right.x) {
                    double lo = left.level;
                    double hi = right.level;
                    switch (kinds[l]) {
                        case GapKind::Rising:
                        case GapKind::Falling:
                            if (hi < lo) std::swap(lo, hi);
                            break;
                        case GapKind::Summit:
                            hi = left.level + halfInterval;
                            break;
                        case GapKind::Hollow:
                            lo = left.level - halfInterval;
                            hi = left.level;
                            break;
                        case GapKind::Plain:
                            node = left.level;
                            continue;
                    }
                    node = WeightBetweenLevels(lo, hi, vertices.NearestWithin(lo, x, y, cap),
                                               vertices.NearestWithin(hi, x, y, cap));
                }
            }
        }
    }
}

}  // namespace norvax
