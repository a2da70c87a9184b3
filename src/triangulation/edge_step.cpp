/*
 * Files breakline segments and front edges for the candidate tests, then grows the front by each
 * triangle's two edges. Front edges are filed twice, as segments and under their lower end, and
 * both filings must change generation together. Appending a triangle uses the second filing to
 * find the edges it retraces.
 */
#include "triangulation/edge_step.h"

#include <algorithm>

namespace norvax {

void FileBreaklines(const PointOrder& order, const int32_t* table, const int32_t* cnt, int32_t nbl, int32_t stride,
                    SegmentIndex& segments) {
    // A negative stride would put the rows before the table.
    if (table == nullptr || cnt == nullptr || stride < 0) return;
    const SurveyPoints& points = order.Placed();
    for (int32_t j = 1; j <= nbl; ++j) {
        const int64_t row = static_cast<int64_t>(j) * stride;
        for (int32_t k = 1; k < cnt[j]; ++k) {
            // With stride 10, breakline 2 of 3 vertices reads elements 21 to 23 and files at most
            // two segments.
            const int32_t a = order.PlaceOf(table[row + k]), b = order.PlaceOf(table[row + k + 1]);
            if (points.Has(a) && points.Has(b)) segments.Add(MakePlaneSegment(points, a, b));
        }
    }
}

void TestedEdges::Clear() {
    segments_.Clear();
    earlierByEnd_.Clear();
    laterByEnd_.Clear();
}

void TestedEdges::Take(const SurveyPoints& points, const FrontEdges& front, int32_t k) {
    const int32_t a = front.Start(k), b = front.End(k);
    // End() is the index the segment is about to get, so the key is filed before the segment is
    // added.
    laterByEnd_.Add(Key(std::min(a, b)), segments_.End());
    segments_.Add(MakePlaneSegment(points, a, b, k));
}

void TestedEdges::TakeOnly(const SurveyPoints& points, const FrontEdges& front, int32_t first, int32_t last) {
    const int64_t count = static_cast<int64_t>(last) - first + 1;
    bool kept = count > 0 && segments_.End() - segments_.LaterFirst() == count;
    for (int32_t k = first; kept && k <= last; ++k) {
        const PlaneSegment& s = segments_.Segment(segments_.LaterFirst() + (k - first));
        kept = s.number == k && s.a == front.Start(k) && s.b == front.End(k);
    }
    // An empty range also comes here and leaves nothing filed.
    if (!kept) {
        Clear();
        for (int32_t k = first; k <= last; ++k) Take(points, front, k);
    }
    segments_.Turn();
    std::swap(earlierByEnd_, laterByEnd_);
    laterByEnd_.Clear();
}

void AppendTriangleEdges(FrontEdges& front, const TestedEdges& closable, int32_t g, int32_t h, int32_t p,
                         int32_t& count) {
    // From count 7 the new edges are 8 and 9, each closed only when a tested edge matches it.
    const int32_t toP = count + 1;
    const int32_t fromP = count + 2;
    front.Put(toP, g, p);
    front.Put(fromP, p, h);
    closable.ForEachJoining(g, p, [&](int32_t k) {
        front.Close(k);
        front.Close(toP);
    });
    closable.ForEachJoining(p, h, [&](int32_t k) {
        front.Close(k);
        front.Close(fromP);
    });
    count = fromP;
}

}  // namespace norvax
