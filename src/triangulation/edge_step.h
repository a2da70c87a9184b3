#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "triangulation/edge_frame.h"
#include "triangulation/front_edges.h"
#include "triangulation/keyed_lists.h"
#include "triangulation/point_order.h"
#include "triangulation/segment_index.h"
#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"
#include "triangulation/written_triangles.h"

// The per-edge step of the advancing front, shared by every triangulator: for a front edge (g, h),
// the candidate l on the edge's inner side with the least |l - g| + |l - h| whose two new edges
// (g, l) and (h, l) cross neither a breakline segment nor a tested front edge, and whose triangle
// does not overlap a triangle already written; then the triangle's two edges join the front and
// close the edges they retrace.
namespace norvax {

struct StepRules {
    // Twice the triangle's area, s, must exceed this.
    double sideMargin = 0.3;
};

// The breakline table read once per call: breakline j (1..nbl) has cnt[j] vertices at elements
// j * stride + 1 .. j * stride + cnt[j], and its segments join vertices k and k + 1. The table holds
// point numbers; the segments are filed by place.
void FileBreaklines(const PointOrder& order, const int32_t* table, const int32_t* cnt, int32_t nbl, int32_t stride,
                    SegmentIndex& segments);

// The front edges that a candidate's new edges are tested against and that a triangle's new edges
// may close, filed by their boxes and by their ends.
class TestedEdges {
public:
    // Point numbers below `directKeys` are looked up directly.
    TestedEdges(const SurveyGrid& grid, uint64_t directKeys)
        : segments_(grid), earlierByEnd_(directKeys), laterByEnd_(directKeys) {}

    void Clear();
    void Take(const SurveyPoints& points, const FrontEdges& front, int32_t k);
    // Clear, then Take of edges first..last in order. A pass takes the edges that it appends, which
    // are the next pass's edges: when the edges taken since the pass began are exactly first..last
    // in order, with the same ends, they stay as they are, since Take would make them again alike,
    // and only the edges before them go.
    void TakeOnly(const SurveyPoints& points, const FrontEdges& front, int32_t first, int32_t last);
    const SegmentIndex& Segments() const { return segments_; }
    // Calls close(k) for every tested edge k that joins u and v in either direction.
    template <class Close>
    void ForEachJoining(int32_t u, int32_t v, Close&& close) const {
        if (u > v) std::swap(u, v);
        auto joining = [&](int32_t i) {
            const PlaneSegment& s = segments_.Segment(i);
            if ((s.a == u && s.b == v) || (s.a == v && s.b == u)) close(s.number);
        };
        laterByEnd_.ForEach(Key(u), joining);
        earlierByEnd_.ForEach(Key(u), joining);
    }

private:
    static uint64_t Key(int32_t p) { return static_cast<uint32_t>(p); }

    SegmentIndex segments_;
    // The edges under the lower number of their two ends, by the segments' two generations.
    KeyedLists earlierByEnd_, laterByEnd_;
};

// The tests a candidate meets after the side test and the cost: breaklines, tested front edges and,
// so that the front never lays a triangle over its own, the triangles already written.
class CandidateTests {
public:
    CandidateTests(const SegmentIndex& breaklines, const TestedEdges& tested, const WrittenTriangles& written)
        : breaklines_(breaklines), tested_(tested), written_(written) {}

    // The segment whose crossing rejects a candidate, if one does.
    struct Crossing {
        const PlaneSegment* segment = nullptr;
    };
    // With `crossing`, the breakline segment or pass edge that rejects the candidate. With
    // `freeAtEnds`, the candidate is known to pass the free wedge of the edge (see free_wedge.h): no
    // written triangle with a corner at g or h overlaps it, since two triangles at a common corner
    // whose angles there do not meet lie in disjoint angles, and those triangles are not tested.
    // The candidate l at (lx, ly), its own coordinates, for edge `edge`.
    bool Blocked(const EdgeFrame& edge, int32_t l, double lx, double ly, Crossing* crossing = nullptr,
                 bool freeAtEnds = false) const {
        const NewEdge toG(edge.g, edge.xg, edge.yg, l, lx, ly);
        const NewEdge toH(edge.h, edge.xh, edge.yh, l, lx, ly);
        for (const SegmentIndex* index : {&breaklines_, &tested_.Segments()}) {
            const int32_t k = index->Crossing(toG, toH);
            if (k < 0) continue;
            if (crossing != nullptr) crossing->segment = &index->Segment(k);
            return true;
        }
        // The record (h, g, l).
        const int32_t corner[3] = {edge.h, edge.g, l};
        const double x[3] = {edge.xh, edge.xg, lx}, y[3] = {edge.yh, edge.yg, ly};
        PlaneTriangle t;
        // A triangle without an inside meets nothing.
        if (!MakePlaneTriangle(corner, x, y, t)) return false;
        return written_.Overlaps(t, freeAtEnds ? edge.g : 0, freeAtEnds ? edge.h : 0);
    }

private:
    const SegmentIndex& breaklines_;
    const TestedEdges& tested_;
    const WrittenTriangles& written_;
};

// The step in a host's scan order (the window of triangolazione5): Consider each candidate in that
// order; the first candidate of the least cost that passes every test is `chosen` (0 while none has).
class EdgeStep {
public:
    EdgeStep(const SurveyPoints& points, const StepRules& rules, const CandidateTests& tests, int32_t g, int32_t h)
        : points_(points), rules_(rules), tests_(tests), edge_(points, g, h) {}

    // The crossing and overlap tests run only for a candidate that would beat the best so far.
    void Consider(int32_t l) {
        if (l == edge_.g || l == edge_.h || !points_.Has(l)) return;
        const double x = points_.X[l], y = points_.Y[l];
        if (!(edge_.Side(x, y) > rules_.sideMargin)) return;
        const double cost = edge_.Cost(x, y);
        if (!(cost < best) || tests_.Blocked(edge_, l, x, y)) return;
        chosen = l;
        best = cost;
    }

    int32_t chosen = 0;
    double best = NoCandidateCost;

private:
    const SurveyPoints& points_;
    const StepRules& rules_;
    const CandidateTests& tests_;
    EdgeFrame edge_;
};

// Writes the record (3, a, b, c) at out[outCount + 1..outCount + 4].
inline void WriteTriangle(int32_t* out, int32_t& outCount, int32_t a, int32_t b, int32_t c) {
    out[outCount + 1] = TriangleTag;
    out[outCount + 2] = a;
    out[outCount + 3] = b;
    out[outCount + 4] = c;
    outCount += 4;
}

// Appends (g, p) as edge count + 1 and (p, h) as count + 2, and closes, together with the new edge,
// every tested edge that joins the same two points in either direction; count grows by 2.
void AppendTriangleEdges(FrontEdges& front, const TestedEdges& closable, int32_t g, int32_t h, int32_t p,
                         int32_t& count);

}  // namespace norvax
