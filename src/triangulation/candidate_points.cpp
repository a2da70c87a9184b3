#include "triangulation/candidate_points.h"

#include <algorithm>
#include <cmath>

namespace norvax {
namespace {

// A point filed in column i satisfies i <= (x - x0) / side < i + 1 only up to the rounding of the
// subtraction, of the product with the inverse side and of the inverse itself: a few units of
// 2^-53 of the grid's extent and origin. Bounds allow this many times their size on top.
constexpr double FilingSlack = 1e-12;

struct EdgeEnd {
    int32_t point;
    double x, y;
};

double DistanceToBox(const PlaneBox& b, double x, double y) {
    const double dx = std::max({b.minX - x, x - b.maxX, 0.0});
    const double dy = std::max({b.minY - y, y - b.maxY, 0.0});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

CandidatePoints::CandidatePoints(const PointOrder& order, const SurveyPoints& points, const SurveyGrid& grid,
                                 const std::vector<int32_t>& scan)
    : grid_(&grid), extent_{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL} {
    const size_t cells = static_cast<size_t>(grid.Cells());
    cellStart_.assign(cells + 1, 0);
    std::vector<int32_t> cellOf;
    cellOf.reserve(scan.size());
    for (int32_t p : scan) {
        const double x = points.X[p], y = points.Y[p];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            cellOf.push_back(-1);
            continue;
        }
        cellOf.push_back(grid.CellOf(x, y));
        ++cellStart_[static_cast<size_t>(cellOf.back()) + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    std::vector<int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    entries_.resize(static_cast<size_t>(cellStart_[cells]));
    cellBox_.assign(cells, PlaneBox{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL});
    for (size_t k = 0; k < scan.size(); ++k) {
        if (cellOf[k] < 0) continue;
        const int32_t p = scan[k];
        const double x = points.X[p], y = points.Y[p];
        const size_t c = static_cast<size_t>(cellOf[k]);
        entries_[static_cast<size_t>(fill[c]++)] = {x, y, order.PlaceOf(p), static_cast<int32_t>(k)};
        cellBox_[c].Include(x, y);
    }
    for (const PlaneBox& b : cellBox_)
        if (b.minX <= b.maxX) extent_.Include(b);
    gridSlack_ = FilingSlack * (std::fabs(grid.X0()) + std::fabs(grid.Y0()) +
                                grid.Side() * (static_cast<double>(grid.Columns()) + grid.Rows()));
}

double CandidatePoints::CellBound(const EdgeFrame& edge, int32_t cell) const {
    const PlaneBox& b = cellBox_[static_cast<size_t>(cell)];
    return SafeLowerBound(DistanceToBox(b, edge.xg, edge.yg) + DistanceToBox(b, edge.xh, edge.yh));
}

// The points of ring `ring` and beyond lie outside the block of cells within ring - 1 of the
// midpoint's cell, so at least one of the block's sides separates each of them from the midpoint M;
// and |l - g| + |l - h| >= |2l - g - h| = 2 |l - M|.
double CandidatePoints::RingBound(const EdgeFrame& edge, int32_t ring) const {
    const double side = grid_->Side();
    const double slack = gridSlack_ + FilingSlack * (std::fabs(edge.mx) + std::fabs(edge.my));
    double nearest = HUGE_VAL;
    if (column_ + ring < grid_->Columns())
        nearest = std::min(nearest, grid_->X0() + (column_ + ring) * side - edge.mx);
    if (column_ - ring >= 0) nearest = std::min(nearest, edge.mx - (grid_->X0() + (column_ - ring + 1) * side));
    if (row_ + ring < grid_->Rows()) nearest = std::min(nearest, grid_->Y0() + (row_ + ring) * side - edge.my);
    if (row_ - ring >= 0) nearest = std::min(nearest, edge.my - (grid_->Y0() + (row_ - ring + 1) * side));
    return std::max(SafeLowerBound(edge.length), SafeLowerBound(2.0 * std::max(nearest - slack, 0.0)));
}

void CandidatePoints::QueueEntries(const EdgeFrame& edge, double sideMargin, int32_t first, int32_t end,
                                   bool heap) const {
    for (int32_t k = first; k < end; ++k) {
        const Entry& e = entries_[static_cast<size_t>(k)];
        if (e.point == edge.g || e.point == edge.h) continue;
        if (!(edge.Side(e.x, e.y) > sideMargin)) continue;
        const double cost = edge.Cost(e.x, e.y);
        if (!(cost < NoCandidateCost)) continue;
        if (heap)
            Push(cost, e.position, k);
        else
            queue_.push_back({cost, e.position, k});
    }
}

int32_t CandidatePoints::Nearest(const EdgeFrame& edge, double sideMargin, FreeWedge& wedge,
                                 const CandidateTests& tests) const {
    if (entries_.empty() || !edge.Finite() || wedge.Closed()) return 0;
    // Every candidate the wedge admits costs no more than its bound.
    double costLimit = std::min(wedge.CostBound(), NoCandidateCost);
    int32_t offered = 0;
    column_ = grid_->Column(edge.mx);
    row_ = grid_->Row(edge.my);
    // A box wholly outside the inner side by more than the rounding of s holds only points whose
    // rounded s is negative, which no side margin admits.
    planes_[0] = {edge.xg, edge.yg, edge.ax, edge.ay};
    planeCount_ = 1 + wedge.HalfPlanes(planes_ + 1);
    shadows_.clear();
    shadowSegments_.clear();
    queue_.clear();
    OpenBlock(edge, BlockReach, sideMargin);
    while (!queue_.empty()) {
        std::pop_heap(queue_.begin(), queue_.end(), Later());
        const Queued top = queue_.back();
        queue_.pop_back();
        // Nothing left can cost less than NoCandidateCost, or lie in the wedge.
        if (!(top.key < NoCandidateCost) || top.key > costLimit) break;
        if (top.rank == RingRank) {
            OpenRing(edge, top.id, top.key);
            continue;
        }
        if (top.rank == CellRank) {
            // Shadows cast since the cell was queued may cover it now.
            if (!shadows_.empty() && Hopeless(cellBox_[static_cast<size_t>(top.id)])) continue;
            QueueEntries(edge, sideMargin, cellStart_[static_cast<size_t>(top.id)],
                         cellStart_[static_cast<size_t>(top.id) + 1], true);
            continue;
        }
        const Entry& e = entries_[static_cast<size_t>(top.id)];
        if (!wedge.Admits(e.x, e.y)) continue;
        if (!shadows_.empty() && Hopeless(PlaneBox{e.x, e.x, e.y, e.y})) continue;
        CandidateTests::Crossing crossing;
        if (!tests.Blocked(edge, e.point, e.x, e.y, &crossing, wedge.Examined())) return e.point;
        if (++offered == EncloseAfter) {
            wedge.Enclose(edge);
            costLimit = std::min(costLimit, wedge.CostBound());
        }
        if (offered >= EncloseAfter && crossing.segment != nullptr) CastShadows(edge, *crossing.segment);
    }
    return 0;
}

bool CandidatePoints::Hopeless(const PlaneBox& box) const {
    for (int k = 0; k < planeCount_; ++k)
        if (planes_[k].Excludes(box)) return true;
    for (const SegmentShadow& shadow : shadows_)
        if (shadow.Covers(box)) return true;
    return false;
}

void CandidatePoints::CastShadows(const EdgeFrame& edge, const PlaneSegment& s) const {
    if (shadowSegments_.size() >= MaxShadows ||
        std::find(shadowSegments_.begin(), shadowSegments_.end(), &s) != shadowSegments_.end())
        return;
    shadowSegments_.push_back(&s);
    // A segment that shares an end with the new edge is not tested against it, and casts no shadow.
    const EdgeEnd ends[2] = {{edge.g, edge.xg, edge.yg}, {edge.h, edge.xh, edge.yh}};
    for (const EdgeEnd& end : ends) {
        if (s.a == end.point || s.b == end.point) continue;
        SegmentShadow shadow;
        if (shadow.Make(end.x, end.y, s.ax, s.ay, s.bx, s.by)) shadows_.push_back(shadow);
    }
}

PlaneBox CandidatePoints::RangeBox(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
    const double side = grid_->Side();
    PlaneBox box{grid_->X0() + c0 * side - gridSlack_, grid_->X0() + (c1 + 1) * side + gridSlack_,
                 grid_->Y0() + r0 * side - gridSlack_, grid_->Y0() + (r1 + 1) * side + gridSlack_};
    // The border cells also hold the points beyond the grid.
    if (c0 == 0) box.minX = std::min(box.minX, extent_.minX);
    if (c1 == grid_->Columns() - 1) box.maxX = std::max(box.maxX, extent_.maxX);
    if (r0 == 0) box.minY = std::min(box.minY, extent_.minY);
    if (r1 == grid_->Rows() - 1) box.maxY = std::max(box.maxY, extent_.maxY);
    return box;
}

void CandidatePoints::OpenCells(const EdgeFrame& edge, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                                double key) const {
    // A short range is cheaper to look at cell by cell, once its box has not been found hopeless:
    // the box needs no table, the cells' boxes do.
    const int64_t count = static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1);
    if (count <= ShortRange) {
        if (count > 1 && Hopeless(RangeBox(c0, c1, r0, r1))) return;
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) {
                const int32_t cell = r * grid_->Columns() + c;
                if (cellStart_[static_cast<size_t>(cell)] == cellStart_[static_cast<size_t>(cell) + 1]) continue;
                if (Hopeless(cellBox_[static_cast<size_t>(cell)])) continue;
                Push(std::max(key, CellBound(edge, cell)), CellRank, cell);
            }
        return;
    }
    if (Hopeless(RangeBox(c0, c1, r0, r1))) return;
    if (c1 - c0 >= r1 - r0) {
        const int32_t c = c0 + (c1 - c0) / 2;
        OpenCells(edge, c0, c, r0, r1, key);
        OpenCells(edge, c + 1, c1, r0, r1, key);
    } else {
        const int32_t r = r0 + (r1 - r0) / 2;
        OpenCells(edge, c0, c1, r0, r, key);
        OpenCells(edge, c0, c1, r + 1, r1, key);
    }
}

// Nearly every edge opens its midpoint's cell and the ring round it before it chooses, and their
// bounds, tests and places in the queue cost more than the few points they hold. So the search
// starts with those points queued at once, and the next ring. The choice stays the same: a point
// leaves the queue only once every ring and cell whose key does not exceed its cost is open, and a
// cell opened before its turn keeps that true; its points are the same candidates with the same
// costs, and those that the cell's tests would have passed over fail their own tests.
void CandidatePoints::OpenBlock(const EdgeFrame& edge, int32_t reach, double sideMargin) const {
    const int32_t columns = grid_->Columns();
    const int32_t c0 = std::max(column_ - reach, 0), c1 = std::min(column_ + reach, columns - 1);
    const int32_t r0 = std::max(row_ - reach, 0), r1 = std::min(row_ + reach, grid_->Rows() - 1);
    for (int32_t r = r0; r <= r1; ++r) {
        // The cells of a row hold their points one after another.
        QueueEntries(edge, sideMargin, cellStart_[static_cast<size_t>(r * columns + c0)],
                     cellStart_[static_cast<size_t>(r * columns + c1) + 1], false);
    }
    QueueRingAfter(edge, reach, false);
    std::make_heap(queue_.begin(), queue_.end(), Later());
}

void CandidatePoints::QueueRingAfter(const EdgeFrame& edge, int32_t ring, bool heap) const {
    const int32_t next = ring + 1;
    if (!(column_ + next < grid_->Columns() || column_ - next >= 0 || row_ + next < grid_->Rows() || row_ - next >= 0))
        return;
    queue_.push_back({RingBound(edge, next), RingRank, next});
    if (heap) std::push_heap(queue_.begin(), queue_.end(), Later());
}

void CandidatePoints::OpenRing(const EdgeFrame& edge, int32_t ring, double key) const {
    const int32_t columns = grid_->Columns(), rows = grid_->Rows();
    if (ring == 0) {
        OpenCells(edge, column_, column_, row_, row_, key);
    } else {
        const int32_t c0 = std::max(column_ - ring, 0), c1 = std::min(column_ + ring, columns - 1);
        const int32_t r0 = std::max(row_ - ring + 1, 0), r1 = std::min(row_ + ring - 1, rows - 1);
        if (row_ - ring >= 0) OpenCells(edge, c0, c1, row_ - ring, row_ - ring, key);
        if (row_ + ring < rows) OpenCells(edge, c0, c1, row_ + ring, row_ + ring, key);
        if (r0 <= r1) {
            if (column_ - ring >= 0) OpenCells(edge, column_ - ring, column_ - ring, r0, r1, key);
            if (column_ + ring < columns) OpenCells(edge, column_ + ring, column_ + ring, r0, r1, key);
        }
    }
    QueueRingAfter(edge, ring, true);
}

}  // namespace norvax
