#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "grid/geometry.h"
#include "grid/heights.h"
#include "grid/regridding/level_line_points.h"
#include "grid/regridding/regridding.h"

namespace norvax {

namespace {

// A node at or below this has no data for the regridding.
constexpr double RegridNoDataBound = -8888.0;
// Segments of more cells than this are too long to sample one cell apart; they count by their
// first vertex, as a segment shorter than one cell does.
constexpr double MostCellsPerSegment = 4503599627370496.0;  // 2^52

struct Bracket {
    double lo;
    double hi;
};

// The two levels one interval apart around m: a height on a level is the bottom of its bracket
// when it is 0 or more and the top when it is negative.
bool BracketOf(double m, int interval, Bracket& bracket) {
    if (!std::isfinite(m)) return false;
    const double multiple = std::trunc(m / interval) * interval;
    if (m >= 0.0)
        bracket = Bracket{multiple, multiple + interval};
    else
        bracket = Bracket{multiple - interval, multiple};
    return true;
}

// The nodes' area grown by the distance cap and one cell: a point outside it is farther than the
// cap from every node, so it can never be a node's nearest point.
struct ReachBox {
    double west;
    double east;
    double south;
    double north;
};

// The part s0..s1 (0 <= s0 <= s1 <= 1) of the segment from (x, y) along (dx, dy) inside the box.
bool ClipToBox(double x, double y, double dx, double dy, const ReachBox& box, double& s0, double& s1) {
    s0 = 0.0;
    s1 = 1.0;
    // One side of the box: p * s <= q.
    auto clip = [&](double p, double q) {
        if (p == 0.0) return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > s1) return false;
            if (r > s0) s0 = r;
        } else {
            if (r < s0) return false;
            if (r < s1) s1 = r;
        }
        return true;
    };
    return clip(-dx, x - box.west) && clip(dx, box.east - x) && clip(-dy, y - box.south) && clip(dy, box.north - y);
}

// The points of one segment: its first vertex when it is shorter than one cell, else the points
// l * cell from it for l = 1..trunc(len / cell), of which only those that can reach a node are kept.
void SampleSegment(double level, double xv, double yv, double xw, double yw, int cell, const ReachBox& reach,
                   LevelLinePoints& points) {
    double len = 0.0;
    Distance2D(xv, yv, xw, yw, len);
    const double cells = len / cell;
    if (!(cells >= 1.0 && cells < MostCellsPerSegment)) {
        points.Add(level, xv, yv);
        return;
    }
    double s0 = 0.0;
    double s1 = 0.0;
    if (!ClipToBox(xv, yv, xw - xv, yw - yv, reach, s0, s1)) return;
    const int64_t n = static_cast<int64_t>(cells);
    // One point more on either side covers the rounding of the clip.
    const int64_t first = std::max<int64_t>(1, static_cast<int64_t>(std::floor(s0 * cells)) - 1);
    const int64_t last = std::min<int64_t>(n, static_cast<int64_t>(std::ceil(s1 * cells)) + 1);
    for (int64_t l = first; l <= last; ++l) {
        const double along = static_cast<double>(l) * cell;
        points.Add(level, xv + along * (xw - xv) / len, yv + along * (yw - yv) / len);
    }
}

}  // namespace

void GridPlus3(int cell, int interval, int nx, int ny, double x0, double y0, int npoly, const int* nvert,
               const double* PX, const double* PY, const double* PZ, double* g, int gStride, int pStride) {
    if (g == nullptr || cell <= 0 || interval <= 0 || nx < 1 || ny < 1) return;
    const double cap = static_cast<double>(static_cast<int64_t>(cell) * nx / 4);
    const double width = static_cast<double>(nx - 1) * cell;
    const double height = static_cast<double>(ny - 1) * cell;
    const ReachBox reach{x0 - cap - cell, x0 + width + cap + cell, y0 - cap - cell, y0 + height + cap + cell};
    LevelLinePoints points;
    try {
        const bool haveLines = nvert != nullptr && PX != nullptr && PY != nullptr && PZ != nullptr &&
                               std::isfinite(reach.west + reach.east + reach.south + reach.north);
        for (int k = 1; haveLines && k <= npoly; ++k) {
            const double level = PZ[static_cast<int64_t>(pStride) + k];
            for (int v = 1; v < nvert[k]; ++v) {
                const int64_t at = static_cast<int64_t>(v) * pStride + k;
                SampleSegment(level, PX[at], PY[at], PX[at + pStride], PY[at + pStride], cell, reach, points);
            }
        }
        points.Index();
    } catch (const std::bad_alloc&) {
        return;  // the grid stays as it was
    }
    for (int j = 1; j <= ny; ++j) {
        const double y = y0 + static_cast<double>(ny - j) * cell;
        for (int i = 1; i <= nx; ++i) {
            double& node = g[static_cast<int64_t>(j) * gStride + i];
            Bracket bracket;
            if (!(node > RegridNoDataBound) || !BracketOf(node, interval, bracket)) {
                node = NoDataHeight;
                continue;
            }
            const double x = x0 + static_cast<double>(i - 1) * cell;
            const double dHi = points.NearestWithin(bracket.hi, x, y, cap);
            const double dLo = points.NearestWithin(bracket.lo, x, y, cap);
            node = WeightBetweenLevels(bracket.lo, bracket.hi, dLo, dHi);
        }
    }
}

int RoundHalfUp(double x) {
    const double whole = std::trunc(x);
    if (!(std::fabs(whole) <= 2147483647.0)) return 0;
    const int truncated = static_cast<int>(whole);
    // The routine compares against its 16-bit truncation, which wraps outside -32768..32767.
    const int16_t a = static_cast<int16_t>(truncated);
    if (x - a >= 0.5) return a + 1;
    return truncated;
}

}  // namespace norvax
