#include "triangulation/polygon_split.h"

#include <algorithm>
#include <new>
#include <vector>

namespace norvax {
namespace {

// Flag of an entry whose incoming edge is a diagonal.
constexpr int16_t DiagonalFlag = 1;

}  // namespace

int LeftmostVertex(int j, int end, const double* x) {
    int leftmost = j;
    for (int k = j + 1; k <= end; ++k)
        if (x[k] < x[leftmost]) leftmost = k;
    return leftmost;
}

int InnerVertexSearch(int g, int h, int l, int j, int end, const double* x, const double* y) {
    const double ymax = std::max({y[g], y[h], y[l]});
    const double ymin = std::min({y[g], y[h], y[l]});
    const int P = y[l] > y[h] ? l : h;
    const int Q = P == l ? h : l;
    int best = x[l] > x[h] ? l : h;
    for (int k = j; k <= end; ++k) {
        if (k == g || k == h || k == l) continue;
        if (!(ymin <= y[k] && y[k] <= ymax && x[k] < x[best])) continue;
        if ((y[P] - y[g]) * (x[k] - x[g]) >= (x[P] - x[g]) * (y[k] - y[g]) &&
            (x[Q] - x[g]) * (y[k] - y[g]) >= (y[Q] - y[g]) * (x[k] - x[g]))
            best = k;
    }
    return best;
}

void CopyVertex(int from, int to, int16_t* flags, double* x, double* y, double* z) {
    flags[to] = flags[from];
    x[to] = x[from];
    y[to] = y[from];
    z[to] = z[from];
}

void SetVertex(int16_t flag, double x, double y, double z, int index, int16_t* flags, double* xs, double* ys,
               double* zs) {
    flags[index] = flag;
    xs[index] = x;
    ys[index] = y;
    zs[index] = z;
}

void SplitPolygon(int j, int lo, int hi, int end, int16_t* flags, double* x, double* y, double* z) {
    const int L = hi - lo + 1;
    const int scratch = end + 3;
    for (int k = lo; k <= hi; ++k) CopyVertex(k, scratch + (k - lo), flags, x, y, z);
    for (int k = end; k >= hi; --k) CopyVertex(k, k + 2, flags, x, y, z);
    for (int k = lo; k >= j; --k) CopyVertex(k, k + L, flags, x, y, z);
    for (int k = 0; k < L; ++k) CopyVertex(scratch + k, j + k, flags, x, y, z);
    flags[j] = DiagonalFlag;
    flags[hi + 2] = DiagonalFlag;
}

void EmitTriangle(int j, int end, int& pos, const int16_t* flags, const double* x, const double* y, const double* z,
                  int16_t* outFlags, double* outX, double* outY, double* outZ) {
    for (int k = j; k <= end; ++k, ++pos) {
        outFlags[pos] = flags[k];
        outX[pos] = x[k];
        outY[pos] = y[k];
        outZ[pos] = z[k];
    }
}

void polygonsplit(int N, int pos, int16_t tag, int16_t* triTag, int16_t* flags, double* x, double* y, double* z,
                  int16_t* outFlags, double* outX, double* outY, double* outZ) {
    if (N < 3 || pos < 0) return;
    if (triTag == nullptr || flags == nullptr || x == nullptr || y == nullptr || z == nullptr ||
        outFlags == nullptr || outX == nullptr || outY == nullptr || outZ == nullptr)
        return;
    // Range stack: each entry is the end of a range that starts after the entry below; the top is
    // processed next. It grows as far as the splits take it.
    std::vector<int> ranges;
    try {
        ranges = {0, N};
        while (ranges.size() > 1) {
            const int end = ranges.back();
            const int j = ranges[ranges.size() - 2] + 1;
            if (end - j <= 2) {
                // A split never leaves fewer than three vertices in a range.
                if (end - j == 2) {
                    triTag[(pos + 2) / 3] = tag;
                    EmitTriangle(j, end, pos, flags, x, y, z, outFlags, outX, outY, outZ);
                }
                ranges.pop_back();
                continue;
            }
            const int g = LeftmostVertex(j, end, x);
            const int h = g == end ? j : g + 1;
            const int l = g == j ? end : g - 1;
            const int m = InnerVertexSearch(g, h, l, j, end, x, y);
            // No inner vertex: the ear (l, g, h) is cut off by the diagonal (h, l).
            const bool ear = m == h || m == l;
            const int lo = ear ? std::min(h, l) : std::min(g, m);
            const int hi = ear ? std::max(h, l) : std::max(g, m);
            SplitPolygon(j, lo, hi, end, flags, x, y, z);
            ranges.back() = j + hi - lo;
            ranges.push_back(end + 2);
        }
    } catch (const std::bad_alloc&) {
        // The stack could not grow: the triangles written so far stay.
    }
}

}  // namespace norvax
