#include "triangulation/segment_index.h"

#include <algorithm>
#include <cmath>

#include "grid/geometry.h"

namespace norvax {
namespace {

// The crossing test reports a crossing only where the intersection (X, Y) of the two lines lies in
// both boxes widened by its tolerance e = 0.0001: min(x1, x2) <= X + e and X < max(x3, x4) + e, and
// so on. Take a segment whose box lies west of the new edge's, max(x3, x4) = A < B = min(x1, x2).
// Rounding is monotone, so X < fl(A + e) gives fl(X + e) <= fl(fl(A + e) + e) <= A + 2e + 2.01u(|A| + 2e)
// with u = 2^-53, which stays below B when B - A exceeds that; the same holds on every side. A new
// edge is shorter than the 1,000,000 cost bound, so |A| <= |x of its far end| + 1,000,000 + gap, and a
// gap of 0.01 plus 1e-9 of that coordinate covers 2e + 2.01u|A| with room to spare: segments whose
// boxes are farther apart than the gap cannot cross, and the crossing test is skipped for them.
constexpr double SeparationGap = 0.01;
constexpr double SeparationGapPerUnit = 1e-9;

bool Finite(const PlaneBox& b) {
    return std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) && std::isfinite(b.maxY);
}

}  // namespace

PlaneSegment MakePlaneSegment(const SurveyPoints& points, int32_t a, int32_t b, int32_t number) {
    PlaneSegment s;
    s.a = a;
    s.b = b;
    s.number = number;
    s.named = points.Has(a) && points.Has(b);
    if (!s.named) return s;
    s.ax = points.X[a];
    s.ay = points.Y[a];
    s.bx = points.X[b];
    s.by = points.Y[b];
    return s;
}

NewEdge::NewEdge(int32_t from, double fromX, double fromY, int32_t to, double toX, double toY)
    : v(from), l(to), vx(fromX), vy(fromY), lx(toX), ly(toY) {
    const double gapX = SeparationGap + SeparationGapPerUnit * std::fabs(lx);
    const double gapY = SeparationGap + SeparationGapPerUnit * std::fabs(ly);
    widened = {std::min(vx, lx) - gapX, std::max(vx, lx) + gapX, std::min(vy, ly) - gapY, std::max(vy, ly) + gapY};
}

bool NewEdge::CrossingTestReports(const PlaneSegment& s) const {
    double x = 0.0, y = 0.0;
    int hit = 0;
    SegmentsCross(vx, vy, lx, ly, s.ax, s.ay, s.bx, s.by, x, y, hit);
    return hit != 0;
}

void SegmentIndex::Clear() {
    earlier_.Clear(0);
    later_.Clear(0);
    unfiled_.clear();
}

void SegmentIndex::Turn() {
    const int32_t end = End();
    std::swap(earlier_, later_);
    later_.Clear(end);
    unfiled_.erase(std::remove_if(unfiled_.begin(), unfiled_.end(), [&](int32_t id) { return id < earlier_.first; }),
                   unfiled_.end());
}

void SegmentIndex::Add(const PlaneSegment& segment) {
    const int32_t id = End();
    later_.segments.push_back(segment);
    later_.tested.push_back(0);
    // A segment with an end that names no point is never tested.
    if (!segment.named) return;
    const PlaneBox box = segment.Box();
    if (!Finite(box)) {
        unfiled_.push_back(id);
        return;
    }
    const SurveyGrid::Cover cover = grid_->CoverOf(box);
    for (int32_t r = cover.r0; r <= cover.r1; ++r)
        for (int32_t c = cover.c0; c <= cover.c1; ++c) later_.lists.Add(r * grid_->Columns() + c, id);
}

int32_t SegmentIndex::Crossing(const NewEdge& toG, const NewEdge& toH) const {
    auto crossesSegment = [&](const PlaneSegment& s) {
        const PlaneBox box = s.Box();
        return toG.CrossedBy(s, box) || toH.CrossedBy(s, box);
    };
    auto crosses = [&](int32_t id) { return crossesSegment(Segment(id)); };
    for (int32_t id : unfiled_)
        if (crosses(id)) return id;
    const int32_t held = earlier_.Count() + later_.Count();
    if (held == static_cast<int32_t>(unfiled_.size())) return -1;
    // Both new edges end at l: one walk over the cells of their joint box.
    PlaneBox joint = toG.widened;
    joint.Include(toH.widened);
    const SurveyGrid::Cover cover = grid_->CoverOf(joint);
    // Long new edges cover more cells than there are segments: then one look at each is cheaper.
    const int64_t cells = static_cast<int64_t>(cover.c1 - cover.c0 + 1) * (cover.r1 - cover.r0 + 1);
    if (cells > held) {
        for (int32_t id = First(); id < End(); ++id)
            if (crosses(id)) return id;
        return -1;
    }
    if (++query_ == 0) {
        std::fill(earlier_.tested.begin(), earlier_.tested.end(), 0);
        std::fill(later_.tested.begin(), later_.tested.end(), 0);
        query_ = 1;
    }
    int32_t crossing = -1;
    // A cell's list of one generation holds only that generation's segments.
    auto testIn = [&](const Generation& g) {
        return [&](int32_t id) {
            const size_t k = static_cast<size_t>(id - g.first);
            if (crossing >= 0 || g.tested[k] == query_) return;
            g.tested[k] = query_;
            if (crossesSegment(g.segments[k])) crossing = id;
        };
    };
    auto testLater = testIn(later_);
    auto testEarlier = testIn(earlier_);
    for (int32_t r = cover.r0; r <= cover.r1 && crossing < 0; ++r)
        for (int32_t c = cover.c0; c <= cover.c1 && crossing < 0; ++c) {
            later_.lists.ForEach(r * grid_->Columns() + c, testLater);
            earlier_.lists.ForEach(r * grid_->Columns() + c, testEarlier);
        }
    return crossing;
}

}  // namespace norvax
