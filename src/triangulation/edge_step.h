#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "triangulation/front_edges.h"

// The per-edge step of the advancing front, shared by every triangulator: for a front edge (g, h),
// the candidate l on the edge's inner side with the least |l - g| + |l - h| whose two new edges
// (g, l) and (h, l) cross neither a breakline segment nor a tested front edge; then the triangle's
// two edges join the front and close the edges they retrace.
namespace norvax {

// Survey points X[1..last], Y[1..last]; numbers outside 1..last name no point and are never read.
struct SurveyPoints {
    const double* X = nullptr;
    const double* Y = nullptr;
    // A form that is not told the number of points reads any positive number.
    int32_t last = std::numeric_limits<int32_t>::max();

    bool Has(int32_t p) const { return p >= 1 && p <= last; }
};

// The cost to beat at the start of an edge's search: a farther candidate is never chosen.
inline constexpr double NoCandidateCost = 1000000.0;

// A test before the side test that skips candidates whose cost cannot beat the best so far, since
// the cost is at least the distance to g, which is at least |X[l] - X[g]| and |Y[l] - Y[g]|. It only
// saves time; the signed form also lets through points west and south of g.
enum class QuickRejection { None, Signed, Absolute };

struct StepRules {
    // Twice the triangle's area, s, must exceed this.
    double sideMargin = 0.3;
    QuickRejection quick = QuickRejection::None;
};

// A segment between two points with its bounding box. A segment with an end that names no point
// has an empty box and is never tested.
struct SegmentBox {
    int32_t a = 0;
    int32_t b = 0;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
};

SegmentBox MakeSegmentBox(const SurveyPoints& points, int32_t a, int32_t b);

// The breakline table read once per call: breakline j (1..nbl) has cnt[j] vertices at elements
// j * stride + 1 .. j * stride + cnt[j], and its segments join vertices k and k + 1.
class BreaklineSegments {
public:
    BreaklineSegments(const SurveyPoints& points, const int32_t* table, const int32_t* cnt, int32_t nbl,
                      int32_t stride);
    const std::vector<SegmentBox>& Segments() const { return segments_; }

private:
    std::vector<SegmentBox> segments_;
};

// The front edges that a candidate's new edges are tested against and that a triangle's new edges
// may close: edges from..to, then the edges named by deferred[1..deferredEntries]. Their ends and
// boxes are read once, so that the front test runs over one contiguous table.
class TestedEdges {
public:
    TestedEdges(const SurveyPoints& points, const FrontEdges& front, int32_t from, int32_t to,
                const int32_t* deferred = nullptr, int32_t deferredEntries = 0);

    // Takes in the two edges that a triangle has just appended after `to`.
    void TakeAppended(const SurveyPoints& points, const FrontEdges& front);

    // Edges from..to, then the deferred ones; `numbers` gives each one's edge number.
    const std::vector<SegmentBox>& Boxes() const { return boxes_; }
    const std::vector<int32_t>& Numbers() const { return numbers_; }

private:
    void Take(const SurveyPoints& points, const FrontEdges& front, int32_t k);

    int32_t to_;
    std::vector<SegmentBox> boxes_;
    std::vector<int32_t> numbers_;
};

// The search for one edge (g, h): Consider each candidate in the form's order; the first candidate
// of the least cost that passes every test is `chosen` (0 while none has).
class EdgeStep {
public:
    EdgeStep(const SurveyPoints& points, const StepRules& rules, const BreaklineSegments& breaklines,
             const TestedEdges& tested, int32_t g, int32_t h)
        : points_(points), rules_(rules), breaklines_(breaklines), tested_(tested), g_(g), h_(h) {}

    // The cheap tests run here, inline, for every candidate; the crossing tests only for a candidate
    // that would beat the best so far.
    void Consider(int32_t l) {
        if (l == g_ || l == h_ || !points_.Has(l)) return;
        const double* X = points_.X;
        const double* Y = points_.Y;
        const double dx = X[l] - X[g_];
        const double dy = Y[l] - Y[g_];
        if (rules_.quick == QuickRejection::Signed && !(dx < best && dy < best)) return;
        if (rules_.quick == QuickRejection::Absolute && !(std::fabs(dx) < best && std::fabs(dy) < best)) return;
        const double s = (X[g_] - X[h_]) * dy - (Y[g_] - Y[h_]) * dx;
        if (!(s > rules_.sideMargin)) return;
        // The cost is at least the distance to g, so a candidate already that far needs one root.
        const double toG = std::sqrt(dx * dx + dy * dy);
        if (!(toG < best)) return;
        const double ex = X[l] - X[h_];
        const double ey = Y[l] - Y[h_];
        const double cost = toG + std::sqrt(ex * ex + ey * ey);
        if (!(cost < best) || Blocked(l)) return;
        chosen = l;
        best = cost;
    }

    int32_t chosen = 0;
    double best = NoCandidateCost;

private:
    // The breakline test, then the front test.
    bool Blocked(int32_t l) const;

    const SurveyPoints& points_;
    const StepRules& rules_;
    const BreaklineSegments& breaklines_;
    const TestedEdges& tested_;
    int32_t g_;
    int32_t h_;
};

// Tag of a triangle record.
inline constexpr int32_t TriangleTag = 3;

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
