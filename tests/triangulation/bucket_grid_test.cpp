#include "triangulation/bucket_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "norvaxlib2.h"
#include "triangulation/bucket_layout.h"

namespace norvax {
namespace {

// A host of triangolazione5: a 10 x 10 grid of unit buckets from (0, 0), its tables laid out as
// below, and the front, deferred list and output it keeps between calls.
struct BucketHost {
    static constexpr int32_t EdgeColumn = 100;
    static constexpr int32_t BucketCols = 12;
    static constexpr int32_t BucketRows = 12;
    static constexpr int32_t BlStride = 10;
    static constexpr int32_t ValueRow = 12;

    double bx0 = 0.0, bx1 = 10.0, by0 = 0.0, cell = 1.0;
    int32_t ncols = 10, nrows = 10;
    std::vector<double> X{0.0}, Y{0.0};
    std::vector<int32_t> edges = std::vector<int32_t>(3 * EdgeColumn + 1, 0);
    std::vector<int32_t> closed = std::vector<int32_t>(EdgeColumn + 1, 0);
    std::vector<int32_t> deferred = std::vector<int32_t>(32, 0);
    std::vector<int32_t> out = std::vector<int32_t>(64, -1);
    std::vector<double> buckets = std::vector<double>(BucketCols * (BucketRows + 6 * BucketRows), 0.0);
    std::vector<double> values = std::vector<double>(ValueRow * (BucketRows + 1), 0.0);
    std::vector<int32_t> breaklines = std::vector<int32_t>(2 * BlStride, 0);
    std::vector<int32_t> cnt{0, 0};
    int32_t nbl = 0;
    int32_t first = 0, count = 0, deferredCount = 0, outCount = 0;

    BucketHost() { SetBucketLayout(EdgeColumn, BucketCols, BucketRows, BlStride, ValueRow); }

    int32_t Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        return static_cast<int32_t>(X.size()) - 1;
    }
    // Lists point p in the next free slot of its bucket, with the row counted as the window does.
    int32_t Place(int32_t p) {
        const int32_t c = static_cast<int32_t>(std::trunc((X[p] - bx0) / cell)) + 1;
        const int32_t r = nrows - 1 - static_cast<int32_t>(std::trunc((Y[p] - by0) / cell));
        for (int32_t n = 1; n <= 5; ++n) {
            double& slot = buckets[SlotIndex(c, r, n, BucketCols, BucketRows)];
            if (slot == 0.0) {
                slot = p;
                return p;
            }
        }
        return 0;
    }
    int32_t AddEdge(int32_t start, int32_t end) {
        ++count;
        edges[EdgeColumn + count] = start;
        edges[2 * EdgeColumn + count] = end;
        return count;
    }
    // The scale of every bucket: 0.025 gives a window of the grid's whole width.
    void SetAllValues(double v) { std::fill(values.begin(), values.end(), v); }
    void Run(int32_t d) {
        ::triangolazione5(d, X.data(), Y.data(), breaklines.data(), cnt.data(), nbl, out.data(), edges.data(), bx0,
                          bx1, by0, 0.0, cell, ncols, nrows, &first, &count, deferred.data(), &deferredCount,
                          &outCount, closed.data(), buckets.data(), values.data());
    }
    std::vector<int32_t> Record(int k) const { return {out[4 * k + 1], out[4 * k + 2], out[4 * k + 3], out[4 * k + 4]}; }
};

// Points 1 (2, 2) and 2 (2, 4): edge (1, 2) runs north with its inner side to the east.
struct NorthEdge : BucketHost {
    int32_t g = Add(2.0, 2.0);
    int32_t h = Add(2.0, 4.0);
    int32_t edge = AddEdge(g, h);
};

TEST(BucketGrid, IndexFunctions) {
    EXPECT_EQ(BucketColumn(5.5, 0.0, 1.0), 6);
    EXPECT_EQ(BucketColumn(5.0, 0.0, 1.0), 6);
    EXPECT_EQ(BucketColumn(12.0, 2.0, 4.0), 3);
    // A whole quotient counts from nrows, any other from nrows - 1.
    EXPECT_EQ(BucketRow(3.0, 0.0, 1.0, 10), 7);
    EXPECT_EQ(BucketRow(3.5, 0.0, 1.0, 10), 6);
    EXPECT_EQ(BucketRow(0.0, 0.0, 1.0, 10), 10);
    EXPECT_EQ(ValueIndex(3, 7, 12), 87);
    EXPECT_EQ(SlotIndex(3, 7, 2, 12, 12), 3 + 12 * (7 + 2 * 12));
}

TEST(BucketGrid, TriangleRecordIsClockwise) {
    NorthEdge host;
    const int32_t p = host.Place(host.Add(3.0, 3.0));
    host.Place(host.Add(1.0, 3.0));  // west of the edge: outer side
    host.Place(host.Add(6.0, 3.0));  // east but farther
    // Only the midpoint's own value: (2, 3) lies on a whole row line, so its value row is 10 - 3.
    host.values[ValueIndex(3, 7, BucketHost::ValueRow)] = 0.025;
    host.Run(host.edge);
    ASSERT_EQ(host.outCount, 4);
    EXPECT_EQ(host.Record(0), (std::vector<int32_t>{3, host.h, p, host.g}));
    EXPECT_EQ(host.out[5], -1);
    EXPECT_EQ(host.count, 3);
    EXPECT_EQ(host.edges[BucketHost::EdgeColumn + 2], host.g);
    EXPECT_EQ(host.edges[2 * BucketHost::EdgeColumn + 2], p);
    EXPECT_EQ(host.edges[BucketHost::EdgeColumn + 3], p);
    EXPECT_EQ(host.edges[2 * BucketHost::EdgeColumn + 3], host.h);
    EXPECT_EQ(host.deferredCount, 0);
    EXPECT_EQ(host.first, 0);
}

TEST(BucketGrid, DeferredListStartsAtOne) {
    NorthEdge host;
    host.SetAllValues(0.025);
    host.Place(host.Add(1.0, 3.0));
    const int32_t second = host.AddEdge(host.Add(8.0, 8.0), host.Add(8.0, 9.0));
    host.Run(host.edge);
    EXPECT_EQ(host.deferredCount, 2);
    EXPECT_EQ(host.deferred[1], host.edge);
    host.Run(second);
    EXPECT_EQ(host.deferredCount, 3);
    EXPECT_EQ(host.deferred[2], second);
    EXPECT_EQ(host.outCount, 0);
    EXPECT_EQ(host.out[1], -1);
    EXPECT_EQ(host.closed, std::vector<int32_t>(BucketHost::EdgeColumn + 1, 0));
}

TEST(BucketGrid, CandidatesOfTheWindow) {
    struct WindowCase {
        const char* name;
        double px, py;   // the only candidate
        bool firstSlotEmpty;
        double bx1, value, cell;
        bool written;
    };
    const WindowCase cases[] = {
        {"StrictlyInsideHoweverThin", 2.0 + 1e-9, 3.0, false, 10.0, 0.025, 1.0, true},
        {"OnTheEdgesLineIsRejected", 2.0, 3.0, false, 10.0, 0.025, 1.0, false},
        {"EmptyFirstSlotEndsTheBucket", 3.0, 3.0, true, 10.0, 0.025, 1.0, false},
        // A window of side 1 around (2, 3) reaches columns 2..4: x = 3 is in, x = 6 is not.
        {"InsideASmallWindow", 3.0, 3.0, false, 10.0, 0.25, 1.0, true},
        {"OutsideASmallWindow", 6.0, 3.0, false, 10.0, 0.25, 1.0, false},
        // A negative width turns the window round: after clamping it holds no column.
        {"WindowOutsideTheGridAfterClamping", 3.0, 3.0, false, -400.0, 0.025, 1.0, false},
        {"ValueNotPositive", 3.0, 3.0, false, 10.0, 0.0, 1.0, false},
        {"CellNotPositive", 3.0, 3.0, false, 10.0, 0.025, 0.0, false},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        NorthEdge host;
        host.SetAllValues(c.value);
        host.bx1 = c.bx1;
        const int32_t p = host.Add(c.px, c.py);
        if (c.firstSlotEmpty) {
            host.buckets[SlotIndex(static_cast<int32_t>(c.px) + 1, 10 - 1 - static_cast<int32_t>(c.py), 2,
                                   BucketHost::BucketCols, BucketHost::BucketRows)] = p;
        } else {
            host.Place(p);
        }
        host.cell = c.cell;
        host.Run(host.edge);
        EXPECT_EQ(host.outCount, c.written ? 4 : 0);
        EXPECT_EQ(host.deferredCount, c.written ? 0 : 2);
    }
}

TEST(BucketGrid, TiesGoToTheFirstCandidateInScanOrder) {
    // Two candidates of equal cost, the later-numbered one listed first in scan order: rows from
    // the north, then slots in their order.
    struct TieCase {
        const char* name;
        double firstX, firstY;    // the point numbered first
        double secondX, secondY;  // numbered second, scanned first
    };
    const TieCase cases[] = {
        // Mirror images across the midpoint's row line: (3, 3.5) lies in row 6, (3, 2.5) in row 7.
        {"NorthernRowFirst", 3.0, 2.5, 3.0, 3.5},
        // The same position in one bucket: slot 1 before slot 2.
        {"LowerSlotFirst", 3.0, 3.5, 3.0, 3.5},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        NorthEdge host;
        host.SetAllValues(0.025);
        const int32_t first = host.Add(c.firstX, c.firstY);
        const int32_t second = host.Place(host.Add(c.secondX, c.secondY));
        host.Place(first);
        host.Run(host.edge);
        ASSERT_EQ(host.outCount, 4);
        EXPECT_EQ(host.Record(0), (std::vector<int32_t>{3, host.h, second, host.g}));
    }
}

TEST(BucketGrid, MidpointOutsideTheGridIsDeferredUnread) {
    BucketHost host;
    const int32_t edge = host.AddEdge(host.Add(-5.0, 2.0), host.Add(-5.0, 4.0));
    // Tables of one element: reading them at the midpoint's bucket would be out of bounds.
    std::vector<double> tiny(1, 1.0);
    ::triangolazione5(edge, host.X.data(), host.Y.data(), host.breaklines.data(), host.cnt.data(), 0, host.out.data(),
                      host.edges.data(), 0.0, 10.0, 0.0, 0.0, 1.0, 10, 10, &host.first, &host.count,
                      host.deferred.data(), &host.deferredCount, &host.outCount, host.closed.data(), tiny.data(),
                      tiny.data());
    EXPECT_EQ(host.deferredCount, 2);
    EXPECT_EQ(host.deferred[1], edge);
}

TEST(BucketGrid, UnsetLayoutDoesNothing) {
    NorthEdge host;
    host.SetAllValues(0.025);
    host.Place(host.Add(3.0, 3.0));
    SetBucketLayout(0, BucketHost::BucketCols, BucketHost::BucketRows, BucketHost::BlStride, BucketHost::ValueRow);
    host.Run(host.edge);
    EXPECT_EQ(host.outCount, 0);
    EXPECT_EQ(host.deferredCount, 0);
    EXPECT_EQ(host.count, 1);
    // The export sets the same process-wide layout.
    ::SetBucketLayout(BucketHost::EdgeColumn, 1, 2, 3, 4);
    EXPECT_EQ(SharedBucketLayout().edgeColumn, BucketHost::EdgeColumn);
    EXPECT_EQ(SharedBucketLayout().valueRow, 4);
    SetBucketLayout(BucketHost::EdgeColumn, BucketHost::BucketCols, BucketHost::BucketRows, BucketHost::BlStride,
                    BucketHost::ValueRow);
    host.Run(host.edge);
    EXPECT_EQ(host.outCount, 4);
}

// Points 5 (2.2, 2.8) and 6 (2.8, 2.2) form an edge that crosses (1, 3) at (2.5, 2.5); a breakline
// between them does the same.
TEST(BucketGrid, FrontDeferredAndBreaklineTests) {
    struct BlockCase {
        const char* name;
        int32_t first;
        bool deferredEntry;
        bool breakline;
        bool written;
    };
    const BlockCase cases[] = {
        {"FrontEdgeAfterFirstBlocks", 0, false, false, false},
        {"EdgeOfAnEarlierPassDoesNot", 2, false, false, true},
        {"DeferredEdgeBlocks", 2, true, false, false},
        {"BreaklineBlocks", 2, false, true, false},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        NorthEdge host;
        host.SetAllValues(0.025);
        host.Place(host.Add(3.0, 3.0));
        const int32_t a = host.Add(2.2, 2.8);
        const int32_t b = host.Add(2.8, 2.2);
        const int32_t crossing = host.AddEdge(a, b);
        host.first = c.first;
        if (c.deferredEntry) {
            host.deferred[1] = crossing;
            host.deferredCount = 2;
        }
        if (c.breakline) {
            host.nbl = 1;
            host.cnt[1] = 2;
            host.breaklines[BucketHost::BlStride + 1] = a;
            host.breaklines[BucketHost::BlStride + 2] = b;
        }
        host.Run(host.edge);
        EXPECT_EQ(host.outCount, c.written ? 4 : 0);
    }
}

TEST(BucketGrid, NewEdgesCloseTheEdgesTheyRetrace) {
    // Edge 2 (3, 1) is deferred and edge 3 (2, 3) lies in the tested range: the triangle (1, 2, 3)
    // retraces both, so they close together with the new edges 4 (1, 3) and 5 (3, 2).
    NorthEdge host;
    host.SetAllValues(0.025);
    const int32_t p = host.Place(host.Add(3.0, 3.0));
    const int32_t reversed = host.AddEdge(p, host.g);
    const int32_t repeated = host.AddEdge(host.h, p);
    host.first = 2;
    host.deferred[1] = reversed;
    host.deferredCount = 2;
    host.Run(host.edge);
    ASSERT_EQ(host.outCount, 4);
    EXPECT_EQ(host.count, 5);
    std::vector<int32_t> expected(BucketHost::EdgeColumn + 1, 0);
    expected[reversed] = expected[repeated] = expected[4] = expected[5] = 1;
    EXPECT_EQ(host.closed, expected);
    EXPECT_EQ(host.deferredCount, 2);
}

TEST(BucketGrid, NoTriangleOverTheRecordsWritten) {
    // The host's records are the run's triangles: the window's only candidate (3, 3) would lay a
    // triangle over the record (3, 2.5, 2.9, 3.5, 2.9, 3, 3.6), so the edge is deferred; a record
    // elsewhere, or of another tag, leaves the choice as it was.
    struct RecordCase {
        const char* name;
        std::vector<std::array<double, 2>> corners;  // the record's triangle, counterclockwise
        int32_t tag;
        bool written;
    };
    const RecordCase cases[] = {
        {"OverlappingRecordDefers", {{{2.5, 2.9}, {3.5, 2.9}, {3.0, 3.6}}}, 3, false},
        {"RecordElsewhere", {{{7.0, 7.0}, {8.0, 7.0}, {7.5, 8.0}}}, 3, true},
        {"RecordSharingTheEdgeOnItsOuterSide", {{{2.0, 2.0}, {2.0, 4.0}, {1.0, 3.0}}}, 3, true},
        {"OtherTagIsNoTriangle", {{{2.5, 2.9}, {3.5, 2.9}, {3.0, 3.6}}}, 2, true},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        NorthEdge host;
        host.SetAllValues(0.025);
        const int32_t p = host.Place(host.Add(3.0, 3.0));
        host.out[1] = c.tag;
        for (int k = 0; k < 3; ++k) {
            const auto& [x, y] = c.corners[static_cast<size_t>(k)];
            // The edge's own ends where the record shares them.
            int32_t q = 0;
            if (x == 2.0 && y == 2.0) q = host.g;
            if (x == 2.0 && y == 4.0) q = host.h;
            host.out[static_cast<size_t>(k) + 2] = q != 0 ? q : host.Add(x, y);
        }
        host.outCount = 4;
        host.Run(host.edge);
        EXPECT_EQ(host.outCount, c.written ? 8 : 4);
        EXPECT_EQ(host.deferredCount, c.written ? 0 : 2);
        if (c.written) {
            EXPECT_EQ(host.Record(1), (std::vector<int32_t>{3, host.h, p, host.g}));
        }
    }
}

}  // namespace
}  // namespace norvax
