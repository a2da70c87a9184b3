// Triangulation: the point filters, the one-call forms, the host-driven front (Tri4, Tri4OPT),
// the bucket-grid form and polygonsplit, on hostile survey points (duplicates, collinear runs,
// extreme and non-finite coordinates) with tables sized as the header says.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "norvaxlib2.h"

namespace {

using norvax::fuzz::HostileInput;

// Calls of the host-driven forms per input: their passes may go on without end, the host bounds them.
constexpr int MaxPasses = 8;
// Values the one-call forms clear in out before they start.
constexpr int Clears4 = 5000;
constexpr int Clears4b = 25000;
// The breakline stride of triangolazione4.
constexpr int Stride4 = 101;

struct Survey {
    int npts = 0;
    std::vector<double> X, Y;        // 1..npts
    std::vector<int32_t> boundary;   // 1..blen
    int blen = 0;
    std::vector<uint8_t> flags;      // 1..npts
    int nbl = 0, blStride = 1;
    std::vector<int32_t> breaklines;  // (nbl + 1) x blStride
    std::vector<int32_t> cnt;         // 1..nbl
};

Survey DrawSurvey(HostileInput& in, bool strideOf4) {
    Survey s;
    s.npts = in.Flag() ? in.Between(0, 40) : in.Count(12);
    const int n = std::max(s.npts, 0);
    s.X.assign(n + 1, 0.0);
    s.Y.assign(n + 1, 0.0);
    const double range = in.Pick({5.0, 50.0, 1e6});
    for (int k = 1; k <= n; ++k) {
        switch (in.Between(0, 5)) {
            case 0:  // a duplicate of an earlier point
                if (k > 1) {
                    const int earlier = in.Between(1, k - 1);
                    s.X[k] = s.X[earlier];
                    s.Y[k] = s.Y[earlier];
                    break;
                }
                [[fallthrough]];
            case 1:  // on the diagonal
                s.X[k] = s.Y[k] = in.Value(range);
                break;
            default:
                s.X[k] = in.Value(range);
                s.Y[k] = in.Value(range);
        }
    }
    s.blen = in.Count(12);
    s.boundary.assign(std::max(s.blen, 0) + 1, 0);
    for (int k = 1; k <= s.blen; ++k) s.boundary[k] = in.Between(-1, n + 1);
    if (s.blen >= 2 && in.Flag()) s.boundary[s.blen] = s.boundary[1];
    s.flags.assign(n + 1, 0);
    for (int k = 1; k <= n; ++k) s.flags[k] = in.Flag() ? 1 : in.Byte();
    s.nbl = n >= 1 ? in.Count(3) : 0;
    // A stride of 0 puts every row at element 0; a negative one, before the table (never read).
    s.blStride = strideOf4 ? Stride4 : in.Between(-2, 10);
    const int rows = std::max(s.nbl, 0) + 1;
    s.breaklines.assign(std::max(static_cast<size_t>(rows) * std::max(s.blStride, 1), size_t{10}), 0);
    s.cnt.assign(rows, 0);
    for (int j = 1; j <= s.nbl; ++j) {
        // At most blStride - 1 vertices (8 on a stride of 0 or less), each a point number; a
        // negative count is no vertex.
        s.cnt[j] = in.Between(-1, s.blStride >= 1 ? std::min(s.blStride - 1, 8) : 8);
        if (s.blStride < 0) continue;
        for (int k = 1; k <= s.cnt[j]; ++k) s.breaklines[static_cast<size_t>(j) * s.blStride + k] = in.Between(1, n);
    }
    return s;
}

void Filters(HostileInput& in, Survey& s) {
    const double tol = in.Value(2.0);
    std::vector<int32_t> list(s.X.size());
    int32_t n = -1;
    switch (in.Between(0, 3)) {
        case 0:
            TestTriangolazione1(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.flags.data(), tol);
            return;
        case 1:
            TestTriangolazione2(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.flags.data(), tol,
                                list.data(), &n);
            break;
        case 2:
            TestTriangolazione3(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.flags.data(), tol,
                                list.data(), &n);
            break;
        default:
            TestTriangolazioneDal(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.flags.data(), tol,
                                  list.data(), &n);
    }
    if (n < 0 || n > std::max(s.npts, 0)) std::abort();
}

// The one-call forms: out holds the cleared range and four values for each of at most 2 npts
// triangles.
void OneCall(HostileInput& in, Survey& s, int form) {
    const int cleared = form == 0 ? Clears4 : form == 1 ? Clears4b : 0;
    const int most = 8 * std::max(s.npts, 0);
    std::vector<int32_t> out(std::max(cleared, most) + 1, -7);
    int32_t outCount = in.AnyInt();
    if (form == 0)
        triangolazione4(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.breaklines.data(), s.cnt.data(),
                        s.nbl, out.data(), &outCount);
    else if (form == 1)
        triangolazione4b(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.breaklines.data(),
                         s.cnt.data(), s.nbl, s.blStride, out.data(), &outCount, s.flags.data());
    else
        triangolazione0(s.npts, s.X.data(), s.Y.data(), s.boundary.data(), s.blen, s.breaklines.data(), s.cnt.data(),
                        s.nbl, s.blStride, out.data(), &outCount);
    if (outCount < 0 || outCount > most || outCount % 4 != 0) std::abort();
}

// The host's front from the boundary's valid point numbers, grown before each pass by what the pass
// can append: two edges and four output values per edge processed.
void HostFront(HostileInput& in, Survey& s, bool withCandidates) {
    std::vector<int32_t> ring;
    for (int k = 1; k <= s.blen; ++k)
        if (s.boundary[k] >= 1 && s.boundary[k] <= s.npts) ring.push_back(s.boundary[k]);
    if (ring.size() < 2) return;
    int32_t count = static_cast<int32_t>(ring.size()) - 1, first = 0, outCount = 0;
    std::vector<int32_t> edges(2 * count + 3, 0);
    for (int k = 1; k <= count; ++k) {
        edges[2 * k + 1] = ring[k - 1];
        edges[2 * k + 2] = ring[k];
    }
    std::vector<uint8_t> closed(count + 1, 0);
    std::vector<int32_t> out(1, 0);
    std::vector<int32_t> cand(1, 0);
    for (int k = 1; k <= s.npts; ++k)
        if (in.Flag()) cand.push_back(in.Flag() ? k : in.Between(1, s.npts));
    const int32_t ncand = in.Flag() ? static_cast<int32_t>(cand.size()) - 1 : in.Pick(norvax::fuzz::NegativeCounts);
    for (int pass = 0; pass < MaxPasses && count > first; ++pass) {
        const int32_t processed = count - first;
        edges.resize(2 * (static_cast<size_t>(count) + 2 * processed) + 3, 0);
        closed.resize(static_cast<size_t>(count) + 2 * processed + 1, 0);
        out.resize(static_cast<size_t>(outCount) + 4 * processed + 1, 0);
        const int32_t before = count;
        if (withCandidates)
            Tri4OPT(in.AnyInt(), s.X.data(), s.Y.data(), s.breaklines.data(), s.cnt.data(), s.nbl, s.blStride,
                    edges.data(), &first, &count, closed.data(), s.flags.data(), out.data(), &outCount, cand.data(),
                    &ncand);
        else
            Tri4(s.npts, s.X.data(), s.Y.data(), s.breaklines.data(), s.cnt.data(), s.nbl, s.blStride, edges.data(),
                 &first, &count, closed.data(), s.flags.data(), out.data(), &outCount);
        if (first != before || count < before || count > before + 2 * processed) std::abort();
    }
}

// The bucket-grid form on a layout whose tables hold every index the calls use: edge ends below
// edgeColumn, buckets within bucketCols x bucketRows, values within valueRow, each passed edge's
// midpoint inside the grid and every value positive.
void BucketGrid(HostileInput& in, Survey& s) {
    if (s.npts < 2) return;
    const int ncols = in.Between(1, 6), nrows = in.Between(1, 6);
    const int bucketCols = ncols + 1 + in.Between(0, 1), bucketRows = nrows + 1 + in.Between(0, 1);
    const int valueRow = ncols + 1 + in.Between(0, 1);
    const double cell = in.Flag() ? in.Between(1, 20) : in.Value(20.0);
    const double bx0 = in.Value(20.0), by0 = in.Value(20.0);
    const double bx1 = in.Flag() ? bx0 + ncols * cell : in.Value(100.0);
    const int calls = in.Between(1, 6);
    int32_t count = in.Between(1, 6);
    const int edgeColumn = count + 2 * calls + 1;
    std::vector<int32_t> edges(3 * static_cast<size_t>(edgeColumn) + 1, 0);
    for (int k = 1; k <= count; ++k) {
        edges[edgeColumn + k] = in.Between(1, s.npts);
        edges[2 * edgeColumn + k] = in.Between(1, s.npts);
    }
    std::vector<int32_t> closed(edgeColumn + 1, 0), deferred(calls + 2, 0), out(4 * calls + 1, 0);
    std::vector<double> buckets(6 * static_cast<size_t>(bucketRows) * bucketCols, 0.0);
    for (int n = 1; n <= 5; ++n)
        for (int r = 0; r <= nrows; ++r)
            for (int c = 0; c <= ncols; ++c)
                buckets[(static_cast<size_t>(n) * bucketRows + r) * bucketCols + c] = in.Between(0, s.npts);
    std::vector<double> values((static_cast<size_t>(nrows) + 1) * valueRow, 1.0);
    for (double& v : values) {
        const double drawn = in.Value(4.0);
        if (drawn > 0.0) v = drawn;
    }
    SetBucketLayout(edgeColumn, bucketCols, bucketRows, s.blStride, valueRow);
    int32_t first = 0, deferredCount = 0, outCount = 0;
    for (int call = 0; call < calls; ++call) {
        const int d = in.Between(1, count);
        const int g = edges[edgeColumn + d], h = edges[2 * edgeColumn + d];
        const double mx = (s.X[g] + s.X[h]) * 0.5, my = (s.Y[g] + s.Y[h]) * 0.5;
        const double u = (mx - bx0) / cell, v = (my - by0) / cell;
        if (!(u >= 0.0 && u < ncols && v >= 0.0 && v < nrows)) continue;
        const int cM = static_cast<int>(std::trunc(u)) + 1;
        const int t = static_cast<int>(std::trunc(v));
        const int rM = v == t ? nrows - t : nrows - t - 1;
        if (cM < 1 || cM > ncols || rM < 0 || rM > nrows) continue;
        triangolazione5(d, s.X.data(), s.Y.data(), s.breaklines.data(), s.cnt.data(), s.nbl, out.data(), edges.data(),
                        bx0, bx1, by0, in.Value(10.0), cell, ncols, nrows, &first, &count, deferred.data(),
                        &deferredCount, &outCount, closed.data(), buckets.data(), values.data());
        if (in.Flag()) first = in.Between(0, count);
    }
    SetBucketLayout(0, 0, 0, 0, 0);
}

// polygonsplit: entries 1..N with room for 4N, output from pos, three entries per triangle.
void PolygonSplit(HostileInput& in) {
    const int N = in.Flag() ? in.Between(0, 14) : in.Size(14);
    const int pos = in.Flag() ? in.Between(0, 9) : in.Size(9);
    const int n = static_cast<int16_t>(N), p = static_cast<int16_t>(pos);
    if (n > 64 || p > 64) return;
    const int entries = 4 * std::max(n, 0) + 1;
    std::vector<int16_t> flags(entries, 0);
    std::vector<double> x(entries, 0.0), y(entries, 0.0), z(entries, 0.0);
    const double range = in.Pick({4.0, 100.0});
    for (int k = 1; k <= n; ++k) {
        flags[k] = static_cast<int16_t>(in.Between(-2, 2));
        x[k] = in.Value(range);
        y[k] = in.Flag() ? x[k] : in.Value(range);
        z[k] = in.Value(range);
    }
    const int outEntries = std::max(p + 3 * (n - 2), 1);
    std::vector<int16_t> outFlags(outEntries, 0), triTag(std::max((p + 3 * n) / 3 + 1, 1), 0);
    std::vector<double> outX(outEntries, 0.0), outY(outEntries, 0.0), outZ(outEntries, 0.0);
    polygonsplit(N, pos, in.AnyInt(), triTag.data(), flags.data(), x.data(), y.data(), z.data(), outFlags.data(),
                 outX.data(), outY.data(), outZ.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    const int form = in.Between(0, 7);
    if (form == 7) {
        PolygonSplit(in);
        return 0;
    }
    Survey survey = DrawSurvey(in, form == 1);
    switch (form) {
        case 0:
            Filters(in, survey);
            break;
        case 1:
        case 2:
        case 3:
            OneCall(in, survey, form - 1);
            break;
        case 4:
            HostFront(in, survey, false);
            break;
        case 5:
            HostFront(in, survey, true);
            break;
        case 6:
            BucketGrid(in, survey);
            break;
    }
    return 0;
}
