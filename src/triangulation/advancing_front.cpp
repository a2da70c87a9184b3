#include "triangulation/advancing_front.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "triangulation/candidate_points.h"
#include "triangulation/edge_step.h"
#include "triangulation/free_wedge.h"
#include "triangulation/front_edges.h"
#include "triangulation/point_filters.h"
#include "triangulation/point_order.h"
#include "triangulation/segment_index.h"
#include "triangulation/survey_grid.h"
#include "triangulation/written_triangles.h"

namespace norvax {
namespace {

// Room of an own front to begin with: the 30,000 edges that the fixed tables of these forms held.
// The front grows past it.
constexpr int32_t InitialFrontRoom = 30000;
// A last net for the one-call forms. A triangle that would overlap one already written is never
// chosen, and triangles whose insides do not meet, with corners among n points, number at most
// 2n - 5: the run ends before. Only triangles without an inside could go on, collinear corners
// whose rounded s passes the side margin, which a margin of 0.3 rules out. A run stops once it has
// written 2n, so that a host that sizes out for 2 npts triangles is never written past.
constexpr int64_t MaxTrianglesPerPoint = 2;
// A host's pass has no such bound: the host decides when to stop calling.
constexpr int64_t NoOutputLimit = INT32_MAX;
// triangolazione0 drops points within this distance of an earlier kept point.
constexpr double Triangolazione0Tolerance = 0.05;
// Candidate points per grid cell: about two keeps the rings of a search short and the cells full.
constexpr double CandidatesPerCell = 2.0;

// Where a pass takes its candidates from, in the order they are examined.
struct Candidates {
    int32_t npts = 0;                     // points 1..npts, when there is no list
    const uint8_t* usable = nullptr;      // null: every point; else only points with a non-zero flag
    const int32_t* list = nullptr;        // cand[1..*listLength]
    const int32_t* listLength = nullptr;  // read at each edge: the host may change it between calls
};

// A one-call form: its step rules, whether it reads usable flags, and how much of out it clears.
// The quick rejection of triangolazione4 (X[l] - X[g] < best and Y[l] - Y[g] < best) and of Tri4OPT
// (the same with absolute values) only skips candidates that cannot be chosen: the rounded cost is
// at least the rounded distance to g, which is at least |X[l] - X[g]| and |Y[l] - Y[g]| (the rounded
// root of a rounded square gives the number back, and rounding keeps order), so it is not below
// best. The search, which meets candidates in increasing cost, has no use for it.
struct WholeFrontForm {
    StepRules rules;
    bool usableFlags;
    int32_t clearedOutputs;
};

constexpr WholeFrontForm BasicForm{{1e-7}, false, 5000};
constexpr WholeFrontForm Triangolazione4Form{{0.3}, false, 5000};
constexpr WholeFrontForm Triangolazione4bForm{{0.3}, true, 25000};
constexpr WholeFrontForm RunTri4Form{{0.3}, true, 0};
constexpr StepRules Tri4Rules{0.3};

// The candidates in scan order, each point once at its first place: the scan's later sightings of a
// point have its cost and cannot replace it.
std::vector<int32_t> ScanOrder(const SurveyPoints& points, const Candidates& candidates, int32_t listLength) {
    const uint8_t* usable = candidates.usable;
    std::vector<int32_t> scan;
    if (candidates.list == nullptr) {
        for (int32_t l = 1; l <= candidates.npts; ++l)
            if (usable == nullptr || usable[l] != 0) scan.push_back(l);
        return scan;
    }
    for (int32_t k = 1; k <= listLength; ++k) {
        const int32_t l = candidates.list[k];
        if (points.Has(l) && (usable == nullptr || usable[l] != 0)) scan.push_back(l);
    }
    std::vector<int32_t> order(scan.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int32_t>(k);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return scan[a] < scan[b]; });
    std::vector<uint8_t> keep(scan.size(), 1);
    for (size_t k = 1; k < order.size(); ++k)
        if (scan[order[k]] == scan[order[k - 1]]) keep[order[k]] = 0;
    std::vector<int32_t> once;
    for (size_t k = 0; k < scan.size(); ++k)
        if (keep[k] != 0) once.push_back(scan[k]);
    return once;
}

// What a run keeps for the step: the grid, the points in its order, the candidates filed by it, the
// breakline segments, the edges of the current pass and the triangles written so far. Everything
// in it knows points by place (see point_order.h).
class RunIndexes {
public:
    RunIndexes(const SurveyPoints& points, const Candidates& candidates, const std::vector<double>& gridX,
               const std::vector<double>& gridY, const int32_t* breaklines, const int32_t* cnt, int32_t nbl,
               int32_t blStride)
        : points_(points), candidates_(candidates), grid_(SurveyGrid::Over(gridX, gridY, CandidatesPerCell)),
          order_(points, grid_), breaklines_(grid_), tested_(grid_, DirectKeys(points)),
          written_(grid_, DirectKeys(points)) {
        FileBreaklines(order_, breaklines, cnt, nbl, blStride, breaklines_);
        FileCandidates();
        // A run that covers its region writes about two triangles for each candidate point.
        written_.Reserve(static_cast<size_t>(MaxTrianglesPerPoint) * filed_->Count());
    }

    const PointOrder& Order() const { return order_; }
    const SurveyPoints& Placed() const { return order_.Placed(); }
    TestedEdges& Tested() { return tested_; }
    WrittenTriangles& Written() { return written_; }

    // The chosen point of edge (g, h), or 0; places.
    int32_t Step(const StepRules& rules, int32_t g, int32_t h) {
        // The list's length is read at each edge; a length other than the one filed files again.
        if (candidates_.list != nullptr && *candidates_.listLength != listLength_) FileCandidates();
        const CandidateTests tests(breaklines_, tested_, written_);
        const EdgeFrame edge(order_.Placed(), g, h);
        FreeWedge wedge = rules.sideMargin >= SafeSideMargin ? FreeWedge(edge, written_) : FreeWedge();
        return filed_->Nearest(edge, rules.sideMargin, wedge, tests);
    }

private:
    // Tables by point number when the number of points is known.
    static uint64_t DirectKeys(const SurveyPoints& points) {
        return points.last < std::numeric_limits<int32_t>::max() ? static_cast<uint64_t>(points.last) + 1 : 0;
    }
    void FileCandidates() {
        listLength_ = candidates_.list != nullptr ? *candidates_.listLength : 0;
        filed_.emplace(order_, points_, grid_, ScanOrder(points_, candidates_, listLength_));
    }

    const SurveyPoints& points_;
    const Candidates& candidates_;
    SurveyGrid grid_;
    PointOrder order_;
    SegmentIndex breaklines_;
    TestedEdges tested_;
    WrittenTriangles written_;
    int32_t listLength_ = 0;
    std::optional<CandidatePoints> filed_;
};

// One pass: the open edges first + 1..count (count as on entry) in ascending order. The edges it
// appends are tested against and may be closed at once, but wait for the next pass; edges of earlier
// passes are no longer looked at. On return first is the count on entry, even when it was larger.
// The pass ends early, returning false, once outCount has reached outLimit. The front gives and
// takes places; the records get point numbers.
bool RunPass(const StepRules& rules, RunIndexes& indexes, FrontEdges& front, int32_t& first, int32_t& count,
             int32_t* out, int32_t& outCount, int64_t outLimit) {
    const SurveyPoints& points = indexes.Placed();
    const PointOrder& order = indexes.Order();
    const int32_t passFirst = first + 1;
    const int32_t passLast = count;
    first = passLast;
    TestedEdges& tested = indexes.Tested();
    tested.TakeOnly(points, front, passFirst, passLast);
    for (int32_t e = passFirst; e <= passLast; ++e) {
        if (outCount >= outLimit) return false;
        if (front.IsClosed(e)) continue;
        const int32_t g = front.Start(e);
        const int32_t h = front.End(e);
        // An edge whose end names no point cannot be drawn: it closes without a search.
        if (!points.Has(g) || !points.Has(h)) {
            front.Close(e);
            continue;
        }
        const int32_t p = indexes.Step(rules, g, h);
        if (p == 0) {
            front.Close(e);
            continue;
        }
        WriteTriangle(out, outCount, order.NumberAt(h), order.NumberAt(g), order.NumberAt(p));
        indexes.Written().Add(points, h, g, p);
        AppendTriangleEdges(front, tested, g, h, p, count);
        tested.Take(points, front, count - 1);
        tested.Take(points, front, count);
    }
    return true;
}

// The coordinates of points 1..last, over whose finite ones the grid is laid.
void GridCoordinates(const SurveyPoints& points, int32_t last, std::vector<double>& x, std::vector<double>& y) {
    for (int32_t p = 1; p <= last; ++p) {
        x.push_back(points.X[p]);
        y.push_back(points.Y[p]);
    }
}

// The one-call forms: a front of their own from the boundary, passes until one appends nothing.
void RunWholeFront(const WholeFrontForm& form, int32_t npts, const double* X, const double* Y,
                   const int32_t* boundary, int32_t blen, const int32_t* breaklines, const int32_t* cnt, int32_t nbl,
                   int32_t blStride, int32_t* out, int32_t* outCount, const uint8_t* usable) {
    if (X == nullptr || Y == nullptr || out == nullptr || outCount == nullptr) return;
    if (form.usableFlags && usable == nullptr) return;
    std::fill(out + 1, out + 1 + form.clearedOutputs, 0);
    *outCount = 0;
    if (boundary == nullptr) return;
    try {
        const SurveyPoints points = SurveyPoints::Counted(X, Y, npts);
        const Candidates candidates{npts, form.usableFlags ? usable : nullptr, nullptr, nullptr};
        std::vector<double> gridX, gridY;
        GridCoordinates(points, npts, gridX, gridY);
        RunIndexes indexes(points, candidates, gridX, gridY, breaklines, cnt, nbl, blStride);
        // The front of the call's own holds places.
        OwnFront own;
        FrontEdges front = FrontEdges::Own(own, std::max(InitialFrontRoom, blen));
        const PointOrder& order = indexes.Order();
        int32_t count = 0;
        for (int32_t k = 1; k < blen; ++k) front.Put(++count, order.PlaceOf(boundary[k]), order.PlaceOf(boundary[k + 1]));
        int32_t first = 0;
        const int64_t outLimit = 4 * MaxTrianglesPerPoint * std::max(npts, 0);
        while (count > first)
            if (!RunPass(form.rules, indexes, front, first, count, out, *outCount, outLimit)) break;
    } catch (const std::bad_alloc&) {
        // The front or an index could not grow: the triangles written so far stay, counted in outCount.
    }
}

// Tri4 and Tri4OPT: one pass over the host's front. The triangles the host's output holds are the
// run's earlier triangles, which the pass does not overlap.
void RunHostPass(const StepRules& rules, const SurveyPoints& points, const int32_t* breaklines, const int32_t* cnt,
                 int32_t nbl, int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
                 const Candidates& candidates, int32_t* out, int32_t* outCount) {
    if (points.X == nullptr || points.Y == nullptr || edges == nullptr || first == nullptr || count == nullptr ||
        closed == nullptr || candidates.usable == nullptr || out == nullptr || outCount == nullptr)
        return;
    if (candidates.list != nullptr && candidates.listLength == nullptr) return;
    FrontEdges front = FrontEdges::HostInterleaved(edges, closed);
    if (*count <= *first) {
        *first = *count;
        return;
    }
    try {
        // The grid spans the candidates and the ends of the edges of the pass, where its triangles lie.
        std::vector<double> gridX, gridY;
        if (candidates.list == nullptr) {
            GridCoordinates(points, candidates.npts, gridX, gridY);
        } else {
            for (int32_t k = 1; k <= *candidates.listLength; ++k)
                if (points.Has(candidates.list[k])) {
                    gridX.push_back(points.X[candidates.list[k]]);
                    gridY.push_back(points.Y[candidates.list[k]]);
                }
            for (int32_t k = *first + 1; k <= *count; ++k)
                for (int32_t p : {front.Start(k), front.End(k)})
                    if (points.Has(p)) {
                        gridX.push_back(points.X[p]);
                        gridY.push_back(points.Y[p]);
                    }
        }
        RunIndexes indexes(points, candidates, gridX, gridY, breaklines, cnt, nbl, blStride);
        indexes.Written().AddRecords(indexes.Order(), out, *outCount);
        front.Translate(&indexes.Order());
        RunPass(rules, indexes, front, *first, *count, out, *outCount, NoOutputLimit);
    } catch (const std::bad_alloc&) {
        // No room for the indexes: the pass stops where it is, and the host's front, closed flags and
        // output stay as far as it got.
    }
}

}  // namespace

void TriangulateFrontBasic(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                           const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t* out,
                           int32_t* outCount) {
    RunWholeFront(BasicForm, npts, X, Y, boundary, blen, breaklines, cnt, nbl, FixedBreaklineStride, out, outCount,
                  nullptr);
}

void triangolazione4(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                     const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t* out, int32_t* outCount) {
    RunWholeFront(Triangolazione4Form, npts, X, Y, boundary, blen, breaklines, cnt, nbl, FixedBreaklineStride, out,
                  outCount, nullptr);
}

void triangolazione4b(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                      const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
                      int32_t* outCount, const uint8_t* usable) {
    RunWholeFront(Triangolazione4bForm, npts, X, Y, boundary, blen, breaklines, cnt, nbl, blStride, out, outCount,
                  usable);
}

void Tri4(int32_t npts, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt, int32_t nbl,
          int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed, const uint8_t* usable,
          int32_t* out, int32_t* outCount) {
    const Candidates candidates{npts, usable, nullptr, nullptr};
    RunHostPass(Tri4Rules, SurveyPoints::Counted(X, Y, npts), breaklines, cnt, nbl, blStride, edges, first, count,
                closed, candidates, out, outCount);
}

void Tri4OPT(int32_t /*unused*/, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
             int32_t nbl, int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
             const uint8_t* usable, int32_t* out, int32_t* outCount, const int32_t* cand, const int32_t* ncand) {
    if (cand == nullptr) return;
    // Without the number of points, any positive point number is read.
    const Candidates candidates{0, usable, cand, ncand};
    RunHostPass(Tri4Rules, SurveyPoints{X, Y}, breaklines, cnt, nbl, blStride, edges, first, count, closed,
                candidates, out, outCount);
}

void RunTri4(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
             const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
             int32_t* outCount, const uint8_t* usable) {
    RunWholeFront(RunTri4Form, npts, X, Y, boundary, blen, breaklines, cnt, nbl, blStride, out, outCount, usable);
}

void triangolazione0(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                     const int32_t* breaklines, const int32_t* cnt, int32_t nbl, int32_t blStride, int32_t* out,
                     int32_t* outCount) {
    std::vector<uint8_t> usable;
    try {
        usable.assign(static_cast<size_t>(std::max(npts, 0)) + 1, 1);
    } catch (const std::bad_alloc&) {
        // No flags, no run: the host sees an empty output.
        if (outCount != nullptr) *outCount = 0;
        return;
    }
    TestTriangolazione1(npts, X, Y, boundary, blen, usable.data(), Triangolazione0Tolerance);
    RunTri4(npts, X, Y, boundary, blen, breaklines, cnt, nbl, blStride, out, outCount, usable.data());
}

}  // namespace norvax
