#include "triangulation/edge_step.h"

#include <algorithm>
#include <cmath>

#include "grid/geometry.h"

namespace norvax {
namespace {

// The crossing test reports a crossing only where the two segments' boxes, widened by its 0.0001
// tolerance, overlap. Boxes farther apart than this gap, which covers the tolerance on both sides
// and the rounding at coordinates of any size, cannot cross: the test is skipped for them. That
// saves the front test nearly all of its divisions and changes no result.
constexpr double SeparationGap = 0.01;
constexpr double SeparationGapPerUnit = 1e-9;

bool Joins(int32_t s, int32_t t, int32_t u, int32_t v) { return (s == u && t == v) || (s == v && t == u); }

// A new edge (v, l) with its box widened by the separation gap.
struct NewEdge {
    int32_t v, l;
    double minX, maxX, minY, maxY;

    NewEdge(const SurveyPoints& points, int32_t from, int32_t to) : v(from), l(to) {
        const double* X = points.X;
        const double* Y = points.Y;
        const double gapX = SeparationGap + SeparationGapPerUnit * std::fabs(X[l]);
        const double gapY = SeparationGap + SeparationGapPerUnit * std::fabs(Y[l]);
        minX = std::min(X[v], X[l]) - gapX;
        maxX = std::max(X[v], X[l]) + gapX;
        minY = std::min(Y[v], Y[l]) - gapY;
        maxY = std::max(Y[v], Y[l]) + gapY;
    }

    // True when segment s crosses this edge. A segment sharing an end with the edge is not tested:
    // the crossing test counts a shared end as a crossing.
    bool CrossedBy(const SurveyPoints& points, const SegmentBox& s) const {
        if (s.maxX < minX || s.minX > maxX || s.maxY < minY || s.minY > maxY) return false;
        if (s.a == v || s.a == l || s.b == v || s.b == l) return false;
        const double* X = points.X;
        const double* Y = points.Y;
        double x = 0.0, y = 0.0;
        int hit = 0;
        SegmentsCross(X[v], Y[v], X[l], Y[l], X[s.a], Y[s.a], X[s.b], Y[s.b], x, y, hit);
        return hit != 0;
    }
};

bool AnyCrossing(const SurveyPoints& points, const std::vector<SegmentBox>& segments, const NewEdge& toG,
                 const NewEdge& toH) {
    for (const SegmentBox& s : segments)
        if (toG.CrossedBy(points, s) || toH.CrossedBy(points, s)) return true;
    return false;
}

}  // namespace

SegmentBox MakeSegmentBox(const SurveyPoints& points, int32_t a, int32_t b) {
    SegmentBox box;
    box.a = a;
    box.b = b;
    if (!points.Has(a) || !points.Has(b)) {
        // An inverted box overlaps nothing.
        box.minX = box.minY = HUGE_VAL;
        box.maxX = box.maxY = -HUGE_VAL;
        return box;
    }
    box.minX = std::min(points.X[a], points.X[b]);
    box.maxX = std::max(points.X[a], points.X[b]);
    box.minY = std::min(points.Y[a], points.Y[b]);
    box.maxY = std::max(points.Y[a], points.Y[b]);
    return box;
}

BreaklineSegments::BreaklineSegments(const SurveyPoints& points, const int32_t* table, const int32_t* cnt,
                                     int32_t nbl, int32_t stride) {
    // A negative stride would put the rows before the table.
    if (table == nullptr || cnt == nullptr || stride < 0) return;
    for (int32_t j = 1; j <= nbl; ++j) {
        const int64_t row = static_cast<int64_t>(j) * stride;
        for (int32_t k = 1; k < cnt[j]; ++k) {
            const SegmentBox segment = MakeSegmentBox(points, table[row + k], table[row + k + 1]);
            if (points.Has(segment.a) && points.Has(segment.b)) segments_.push_back(segment);
        }
    }
}

TestedEdges::TestedEdges(const SurveyPoints& points, const FrontEdges& front, int32_t from, int32_t to,
                         const int32_t* deferred, int32_t deferredEntries)
    : to_(to) {
    const size_t range = to >= from ? static_cast<size_t>(to - from) + 1 : 0;
    boxes_.reserve(range + static_cast<size_t>(std::max(deferredEntries, 0)) + 2);
    for (int32_t k = from; k <= to; ++k) Take(points, front, k);
    for (int32_t k = 1; k <= deferredEntries; ++k) Take(points, front, deferred[k]);
}

void TestedEdges::Take(const SurveyPoints& points, const FrontEdges& front, int32_t k) {
    boxes_.push_back(MakeSegmentBox(points, front.Start(k), front.End(k)));
    numbers_.push_back(k);
}

void TestedEdges::TakeAppended(const SurveyPoints& points, const FrontEdges& front) {
    // The order of the table does not matter: any crossing rejects, and closing looks at every edge.
    for (int32_t k = to_ + 1; k <= to_ + 2; ++k) Take(points, front, k);
    to_ += 2;
}

bool EdgeStep::Blocked(int32_t l) const {
    const NewEdge toG(points_, g_, l);
    const NewEdge toH(points_, h_, l);
    return AnyCrossing(points_, breaklines_.Segments(), toG, toH) || AnyCrossing(points_, tested_.Boxes(), toG, toH);
}

void AppendTriangleEdges(FrontEdges& front, const TestedEdges& closable, int32_t g, int32_t h, int32_t p,
                         int32_t& count) {
    const int32_t toP = count + 1;
    const int32_t fromP = count + 2;
    front.Put(toP, g, p);
    front.Put(fromP, p, h);
    const std::vector<SegmentBox>& edges = closable.Boxes();
    for (size_t i = 0; i < edges.size(); ++i) {
        const int32_t number = closable.Numbers()[i];
        if (Joins(edges[i].a, edges[i].b, g, p)) {
            front.Close(number);
            front.Close(toP);
        }
        if (Joins(edges[i].a, edges[i].b, p, h)) {
            front.Close(number);
            front.Close(fromP);
        }
    }
    count = fromP;
}

}  // namespace norvax
