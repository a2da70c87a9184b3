#include "triangulation/bucket_grid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "triangulation/bucket_layout.h"
#include "triangulation/edge_step.h"
#include "triangulation/front_edges.h"
#include "triangulation/point_order.h"
#include "triangulation/segment_index.h"
#include "triangulation/survey_grid.h"
#include "triangulation/written_triangles.h"

namespace norvax {
namespace {

// Slots per bucket.
constexpr int32_t SlotsPerBucket = 5;
// The window's side is the grid's width divided by this many times the bucket's value.
constexpr double WindowDivisor = 40.0;
// Any point strictly on the edge's inner side qualifies, however thin the triangle.
constexpr StepRules BucketRules{0.0};
// Quotients are held within this bound so that window sums and table indexes stay in 64 bits.
constexpr double QuotientBound = 1099511627776.0;  // 2^40

// v truncated toward zero, held within QuotientBound; NaN gives 0.
int64_t Truncated(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -QuotientBound, QuotientBound));
}

int64_t ColumnOf(double x, double x0, double cell) { return Truncated((x - x0) / cell) + 1; }

int64_t RowOf(double y, double y0, double cell, int64_t nrows) {
    const double v = (y - y0) / cell;
    const int64_t t = Truncated(v);
    return v == static_cast<double>(t) ? nrows - t : nrows - t - 1;
}

int64_t ValueOf(int64_t c, int64_t r, int64_t valueRow) { return c + r * valueRow; }

int64_t SlotOf(int64_t c, int64_t r, int64_t n, int64_t bucketCols, int64_t bucketRows) {
    return c + bucketCols * (r + n * bucketRows);
}

// The point number of a bucket slot; an entry beyond the 32-bit range names no point.
int32_t SlotPoint(double entry) {
    if (std::isnan(entry)) return 0;
    if (!(entry > -2147483649.0 && entry < 2147483648.0)) return -1;
    return static_cast<int32_t>(entry);
}

int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t BucketColumn(double x, double x0, double cell) { return Narrow(ColumnOf(x, x0, cell)); }

int32_t BucketRow(double y, double y0, double cell, int32_t nrows) { return Narrow(RowOf(y, y0, cell, nrows)); }

int32_t ValueIndex(int32_t c, int32_t r, int32_t valueRow) { return Narrow(ValueOf(c, r, valueRow)); }

int32_t SlotIndex(int32_t c, int32_t r, int32_t n, int32_t bucketCols, int32_t bucketRows) {
    return Narrow(SlotOf(c, r, n, bucketCols, bucketRows));
}

void triangolazione5(int32_t d, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt,
                     int32_t nbl, int32_t* out, int32_t* edges, double bx0, double bx1, double by0,
                     double /*unused*/, double cell, int32_t ncols, int32_t nrows, const int32_t* first,
                     int32_t* count, int32_t* deferred, int32_t* deferredCount, int32_t* outCount, int32_t* closed,
                     const double* buckets, const double* values) {
    const BucketLayout layout = SharedBucketLayout();
    // With the layout unset both ends of every edge would come from the same element.
    if (layout.edgeColumn <= 0) return;
    if (X == nullptr || Y == nullptr || out == nullptr || edges == nullptr || first == nullptr || count == nullptr ||
        deferred == nullptr || deferredCount == nullptr || outCount == nullptr || closed == nullptr ||
        buckets == nullptr || values == nullptr)
        return;

    FrontEdges front = FrontEdges::HostColumns(edges, layout.edgeColumn, closed);
    auto defer = [&] {
        if (*deferredCount == 0) *deferredCount = 1;
        deferred[*deferredCount] = d;
        ++*deferredCount;
    };
    const SurveyPoints points{X, Y};
    const int32_t g = front.Start(d);
    const int32_t h = front.End(d);
    if (!points.Has(g) || !points.Has(h)) return defer();

    const double mx = (X[g] + X[h]) * 0.5;
    const double my = (Y[g] + Y[h]) * 0.5;
    // The midpoint's bucket must lie in the grid to index the value table.
    const double u = (mx - bx0) / cell;
    const double v = (my - by0) / cell;
    if (!(cell > 0.0 && u >= 0.0 && u < ncols && v >= 0.0 && v < nrows)) return defer();
    const int64_t cM = ColumnOf(mx, bx0, cell);
    const int64_t rM = RowOf(my, by0, cell, nrows);
    const double scale = values[ValueOf(cM, rM, layout.valueRow)];
    if (!(scale > 0.0)) return defer();

    const double side = (bx1 - bx0) / (WindowDivisor * scale);
    const double half = side * 0.5;
    const int64_t span = Truncated(side / cell) + 1;
    int64_t c0 = Truncated((mx - half - bx0) / cell) + 1;
    int64_t c1 = c0 + span;
    int64_t r0 = nrows - Truncated((my + half - by0) / cell) - 1;
    int64_t r1 = r0 + span;
    r0 = std::max<int64_t>(r0, 1);
    r1 = std::min<int64_t>(r1, nrows);
    c0 = std::max<int64_t>(c0, 1);
    c1 = std::min<int64_t>(c1, ncols);

    try {
        // The window's candidates in scan order: rows, columns, then slots.
        std::vector<int32_t> window;
        PlaneBox reach{std::min(X[g], X[h]), std::max(X[g], X[h]), std::min(Y[g], Y[h]), std::max(Y[g], Y[h])};
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                for (int64_t n = 1; n <= SlotsPerBucket; ++n) {
                    const int32_t p = SlotPoint(buckets[SlotOf(c, r, n, layout.bucketCols, layout.bucketRows)]);
                    if (p == 0) break;
                    window.push_back(p);
                    if (!points.Has(p)) continue;
                    reach.Include(X[p], Y[p]);
                }
        // One cell: the few candidates of a window are tested against every segment and triangle.
        // Without the number of points, points keep their numbers.
        const SurveyGrid single;
        const PointOrder numbers(points, single);
        SegmentIndex segments(single);
        FileBreaklines(numbers, breaklines, cnt, nbl, layout.blStride, segments);
        TestedEdges tested(single, 0);
        for (int32_t k = *first + 1; k <= *count; ++k) tested.Take(points, front, k);
        for (int32_t k = 1; k < *deferredCount; ++k) tested.Take(points, front, deferred[k]);
        // The run's triangles are the host's records; only those within reach of the window's
        // triangles can overlap one.
        WrittenTriangles written(single, 0);
        if (!window.empty()) written.AddRecords(numbers, out, *outCount, &reach);
        const CandidateTests tests(segments, tested, written);
        EdgeStep step(points, BucketRules, tests, g, h);
        for (int32_t p : window) step.Consider(p);
        if (step.chosen == 0) return defer();
        // The reverse of the other triangulators' winding: clockwise with x east and y north.
        WriteTriangle(out, *outCount, h, step.chosen, g);
        AppendTriangleEdges(front, tested, g, h, step.chosen, *count);
    } catch (const std::bad_alloc&) {
        // No room for the step's tables: the edge waits on the deferred list.
        defer();
    }
}

}  // namespace norvax
