#include "grid/regridding/level_line_points.h"

#include <cmath>

namespace norvax {

void LevelLinePoints::Add(double level, double x, double y) {
    if (std::isnan(level)) return;  // equal to no level
    byLevel[level].push_back(Point{x, y});
}

double LevelLinePoints::NearestWithin(double level, double x, double y, double cap) const {
    const auto found = byLevel.find(level);
    if (found == byLevel.end()) return cap;
    // The nearest point by squared distance: the root is monotonic, so it gives the same minimum
    // as comparing the distances themselves.
    double nearest = INFINITY;
    for (const Point& point : found->second) {
        const double squared = (x - point.x) * (x - point.x) + (y - point.y) * (y - point.y);
        if (squared < nearest) nearest = squared;
    }
    const double distance = std::sqrt(nearest);
    return distance < cap ? distance : cap;
}

double WeightBetweenLevels(double lo, double hi, double dLo, double dHi) {
    const double weights = dHi + dLo;
    if (weights == 0.0) return (lo + hi) / 2.0;
    return (lo * dHi + hi * dLo) / weights;
}

}  // namespace norvax
