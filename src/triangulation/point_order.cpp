/*
 * Counts the points of each cell, turns the counts into offsets, then deals the points out in
 * ascending number, filling two mutually inverse tables and a coordinate copy. When the number of
 * points is unknown, the given points stay in use.
 */
#include "triangulation/point_order.h"

#include <algorithm>
#include <limits>

namespace norvax {

PointOrder::PointOrder(const SurveyPoints& points, const SurveyGrid& grid) : placed_(points) {
    if (points.last == std::numeric_limits<int32_t>::max()) {
        identity_ = true;
        return;
    }
    const int32_t n = std::max(points.last, 0);
    // A counting sort by cell; a point whose coordinates are not finite goes with cell 0.
    std::vector<int32_t> start(static_cast<size_t>(grid.Cells()) + 1, 0);
    std::vector<int32_t> cellOf(static_cast<size_t>(n) + 1, 0);
    for (int32_t p = 1; p <= n; ++p) {
        cellOf[static_cast<size_t>(p)] = grid.CellOf(points.X[p], points.Y[p]);
        ++start[static_cast<size_t>(cellOf[static_cast<size_t>(p)]) + 1];
    }
    // Counts sit one entry up, so the sums give each cell's first offset: counts 2, 0, 3 become 0,
    // 2, 2, 5.
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    placeOf_.assign(static_cast<size_t>(n) + 1, 0);
    numberAt_.assign(static_cast<size_t>(n) + 1, 0);
    x_.assign(static_cast<size_t>(n) + 1, 0.0);
    y_.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t p = 1; p <= n; ++p) {
        const int32_t place = 1 + start[static_cast<size_t>(cellOf[static_cast<size_t>(p)])]++;
        placeOf_[static_cast<size_t>(p)] = place;
        numberAt_[static_cast<size_t>(place)] = p;
        x_[static_cast<size_t>(place)] = points.X[p];
        y_[static_cast<size_t>(place)] = points.Y[p];
    }
    // This refers to the storage of x_ and y_, which must not be reallocated afterwards.
    placed_ = SurveyPoints{x_.data(), y_.data(), n};
}

}  // namespace norvax
