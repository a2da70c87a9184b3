#include "grid/regridding/level_line_points.h"

#include <algorithm>
#include <cmath>

namespace norvax {

namespace {

// Relative and absolute slack of the search's stop test: a bucket is passed over only when its
// points are certainly farther than the best distance, whatever the rounding of the bounds.
constexpr double BoundSlack = 1e-9;

double Squared(double x, double y, double px, double py) { return (x - px) * (x - px) + (y - py) * (y - py); }

}  // namespace

void LevelLinePoints::Add(double level, double x, double y) {
    if (std::isnan(level) || !std::isfinite(x) || !std::isfinite(y)) return;
    byLevel[level].points.push_back(Point{x, y});
}

void LevelLinePoints::Index() {
    for (auto& entry : byLevel) entry.second.Index();
}

// The bucket of a quotient, clamped into 0..buckets - 1; a quotient that is not a number gives 0.
int LevelLinePoints::LevelPoints::BucketOf(double quotient, int buckets) {
    const double b = std::floor(quotient);
    if (!(b > 0.0)) return 0;
    return b >= buckets - 1 ? buckets - 1 : static_cast<int>(b);
}

int LevelLinePoints::LevelPoints::ColumnOf(double x) const { return BucketOf((x - west) / side, columns); }

int LevelLinePoints::LevelPoints::RowOf(double y) const { return BucketOf((y - south) / side, rows); }

void LevelLinePoints::LevelPoints::Index() {
    west = east = points.front().x;
    south = north = points.front().y;
    for (const Point& p : points) {
        west = std::min(west, p.x);
        east = std::max(east, p.x);
        south = std::min(south, p.y);
        north = std::max(north, p.y);
    }
    // About one point per bucket along the longer side's square root, so the buckets number about
    // as many as the points.
    const double extent = std::max(east - west, north - south);
    const double perSide = std::ceil(std::sqrt(static_cast<double>(points.size())));
    side = extent / perSide;
    if (std::isfinite(extent) && side > 0.0) {
        columns = static_cast<int>(std::min(perSide, std::floor((east - west) / side))) + 1;
        rows = static_cast<int>(std::min(perSide, std::floor((north - south) / side))) + 1;
    } else {
        // All points on one spot, an extent too wide for a double, or one so narrow (a denormal
        // apart) that its share per bucket rounds to 0: one bucket holds them all, and the search
        // scans it whole.
        side = 1.0;
        columns = 1;
        rows = 1;
    }
    const std::size_t buckets = static_cast<std::size_t>(columns) * rows;
    bucketStart.assign(buckets + 1, 0);
    std::vector<uint32_t> bucketOf(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        bucketOf[k] = static_cast<uint32_t>(RowOf(points[k].y)) * columns + ColumnOf(points[k].x);
        ++bucketStart[bucketOf[k] + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
    std::vector<Point> sorted(points.size());
    std::vector<uint32_t> next(bucketStart.begin(), bucketStart.end() - 1);
    for (std::size_t k = 0; k < points.size(); ++k) sorted[next[bucketOf[k]]++] = points[k];
    points.swap(sorted);
}

double LevelLinePoints::LevelPoints::NearestSquared(double x, double y, double cap) const {
    // The nearest point of the level's box to (x, y): every point of the level is at least as far
    // from (x, y) as from it, and `outside` further in the squared sense.
    const double bx = std::clamp(x, west, east);
    const double by = std::clamp(y, south, north);
    const double outside = Squared(x, y, bx, by);
    const double magnitude = std::max({1.0, std::fabs(x), std::fabs(y), std::fabs(west), std::fabs(east),
                                       std::fabs(south), std::fabs(north)});
    const double slack = BoundSlack * magnitude;
    double best = INFINITY;
    if (!(std::sqrt(outside) <= cap + slack)) return best;
    auto visit = [&](int r, int c) {
        const std::size_t bucket = static_cast<std::size_t>(r) * columns + c;
        for (uint32_t k = bucketStart[bucket]; k < bucketStart[bucket + 1]; ++k) {
            const double squared = Squared(x, y, points[k].x, points[k].y);
            if (squared < best) best = squared;
        }
    };
    const int qc = ColumnOf(bx);
    const int qr = RowOf(by);
    visit(qr, qc);
    for (int ring = 1; ring < std::max(columns, rows); ++ring) {
        // The points of this ring and beyond lie outside the square of the rings within, which
        // holds (bx, by).
        const double left = west + (qc - ring + 1) * side;
        const double right = west + (qc + ring) * side;
        const double bottom = south + (qr - ring + 1) * side;
        const double top = south + (qr + ring) * side;
        const double inside = std::max(0.0, std::min({bx - left, right - bx, by - bottom, top - by}));
        const double bound = std::min(cap, std::sqrt(best));
        if (std::sqrt(inside * inside + outside) > bound * (1.0 + BoundSlack) + slack) break;
        const int c0 = std::max(0, qc - ring), c1 = std::min(columns - 1, qc + ring);
        for (int r : {qr - ring, qr + ring}) {
            if (r < 0 || r >= rows) continue;
            for (int c = c0; c <= c1; ++c) visit(r, c);
        }
        const int r0 = std::max(0, qr - ring + 1), r1 = std::min(rows - 1, qr + ring - 1);
        for (int c : {qc - ring, qc + ring}) {
            if (c < 0 || c >= columns) continue;
            for (int r = r0; r <= r1; ++r) visit(r, c);
        }
    }
    return best;
}

double LevelLinePoints::NearestWithin(double level, double x, double y, double cap) const {
    const auto found = byLevel.find(level);
    if (found == byLevel.end() || !std::isfinite(x) || !std::isfinite(y)) return cap;
    // The nearest point by squared distance: the root is monotonic, so it gives the same minimum
    // as comparing the distances themselves.
    const double distance = std::sqrt(found->second.NearestSquared(x, y, cap));
    return distance < cap ? distance : cap;
}

double WeightBetweenLevels(double lo, double hi, double dLo, double dHi) {
    const double weights = dHi + dLo;
    if (weights == 0.0) return (lo + hi) / 2.0;
    return (lo * dHi + hi * dLo) / weights;
}

}  // namespace norvax
