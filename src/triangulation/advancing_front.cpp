#include "triangulation/advancing_front.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "triangulation/edge_step.h"
#include "triangulation/front_edges.h"
#include "triangulation/point_filters.h"

namespace norvax {
namespace {

// Room of an own front to begin with: the 30,000 edges that the fixed tables of these forms held.
// The front grows past it.
constexpr int32_t InitialFrontRoom = 30000;
// No triangulation of n points has 2n triangles. A one-call run that has written that many is
// covering its own triangles again: where two parts of the front meet in different passes, neither
// sees the other's edges, and such a front can go round for ever. The run stops there, so that a
// host that sizes out for 2 npts triangles is never written past.
constexpr int64_t MaxTrianglesPerPoint = 2;
// A host's pass has no such bound: the host decides when to stop calling.
constexpr int64_t NoOutputLimit = INT32_MAX;
// triangolazione0 drops points within this distance of an earlier kept point.
constexpr double Triangolazione0Tolerance = 0.05;

// Where a pass takes its candidates from, in the order they are examined.
struct Candidates {
    int32_t npts = 0;                     // points 1..npts, when there is no list
    const uint8_t* usable = nullptr;      // null: every point; else only points with a non-zero flag
    const int32_t* list = nullptr;        // cand[1..*listLength]
    const int32_t* listLength = nullptr;  // read at each edge: the host may change it between calls
};

// A one-call form: its step rules, whether it reads usable flags, and how much of out it clears.
struct WholeFrontForm {
    StepRules rules;
    bool usableFlags;
    int32_t clearedOutputs;
};

constexpr WholeFrontForm BasicForm{{1e-7, QuickRejection::None}, false, 5000};
constexpr WholeFrontForm Triangolazione4Form{{0.3, QuickRejection::Signed}, false, 5000};
constexpr WholeFrontForm Triangolazione4bForm{{0.3, QuickRejection::None}, true, 25000};
constexpr WholeFrontForm RunTri4Form{{0.3, QuickRejection::None}, true, 0};
constexpr StepRules Tri4Rules{0.3, QuickRejection::None};
constexpr StepRules Tri4OptRules{0.3, QuickRejection::Absolute};

void OfferCandidates(EdgeStep& step, const SurveyPoints& points, const Candidates& candidates) {
    const uint8_t* usable = candidates.usable;
    if (candidates.list != nullptr) {
        const int32_t n = *candidates.listLength;
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t l = candidates.list[k];
            if (points.Has(l) && (usable == nullptr || usable[l] != 0)) step.Consider(l);
        }
        return;
    }
    for (int32_t l = 1; l <= candidates.npts; ++l)
        if (usable == nullptr || usable[l] != 0) step.Consider(l);
}

// One pass: the open edges first + 1..count (count as on entry) in ascending order. The edges it
// appends are tested against and may be closed at once, but wait for the next pass; edges of earlier
// passes are no longer looked at. On return first is the count on entry, even when it was larger.
// The pass ends early, returning false, once outCount has reached outLimit.
bool RunPass(const StepRules& rules, const SurveyPoints& points, const BreaklineSegments& breaklines,
             const Candidates& candidates, FrontEdges& front, int32_t& first, int32_t& count, int32_t* out,
             int32_t& outCount, int64_t outLimit) {
    const int32_t passFirst = first + 1;
    const int32_t passLast = count;
    first = passLast;
    TestedEdges tested(points, front, passFirst, count);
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
        EdgeStep step(points, rules, breaklines, tested, g, h);
        OfferCandidates(step, points, candidates);
        if (step.chosen == 0) {
            front.Close(e);
            continue;
        }
        WriteTriangle(out, outCount, h, g, step.chosen);
        AppendTriangleEdges(front, tested, g, h, step.chosen, count);
        tested.TakeAppended(points, front);
    }
    return true;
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
        const SurveyPoints points{X, Y, npts};
        const BreaklineSegments segments(points, breaklines, cnt, nbl, blStride);
        OwnFront own;
        FrontEdges front = FrontEdges::Own(own, std::max(InitialFrontRoom, blen));
        int32_t count = 0;
        for (int32_t k = 1; k < blen; ++k) front.Put(++count, boundary[k], boundary[k + 1]);
        int32_t first = 0;
        const Candidates candidates{npts, form.usableFlags ? usable : nullptr, nullptr, nullptr};
        const int64_t outLimit = 4 * MaxTrianglesPerPoint * std::max(npts, 0);
        while (count > first)
            if (!RunPass(form.rules, points, segments, candidates, front, first, count, out, *outCount, outLimit)) break;
    } catch (const std::bad_alloc&) {
        // The front could not grow: the triangles written so far stay, counted in outCount.
    }
}

// Tri4 and Tri4OPT: one pass over the host's front.
void RunHostPass(const StepRules& rules, const SurveyPoints& points, const int32_t* breaklines, const int32_t* cnt,
                 int32_t nbl, int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
                 const Candidates& candidates, int32_t* out, int32_t* outCount) {
    if (points.X == nullptr || points.Y == nullptr || edges == nullptr || first == nullptr || count == nullptr ||
        closed == nullptr || candidates.usable == nullptr || out == nullptr || outCount == nullptr)
        return;
    if (candidates.list != nullptr && candidates.listLength == nullptr) return;
    try {
        const BreaklineSegments segments(points, breaklines, cnt, nbl, blStride);
        FrontEdges front = FrontEdges::HostInterleaved(edges, closed);
        RunPass(rules, points, segments, candidates, front, *first, *count, out, *outCount, NoOutputLimit);
    } catch (const std::bad_alloc&) {
        // No room for the breakline list: the pass does not run.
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
    RunHostPass(Tri4Rules, SurveyPoints{X, Y, npts}, breaklines, cnt, nbl, blStride, edges, first, count, closed,
                candidates, out, outCount);
}

void Tri4OPT(int32_t /*unused*/, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
             int32_t nbl, int32_t blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed,
             const uint8_t* usable, int32_t* out, int32_t* outCount, const int32_t* cand, const int32_t* ncand) {
    if (cand == nullptr) return;
    // Without the number of points, any positive point number is read.
    const Candidates candidates{0, usable, cand, ncand};
    RunHostPass(Tri4OptRules, SurveyPoints{X, Y}, breaklines, cnt, nbl, blStride, edges, first, count, closed,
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
