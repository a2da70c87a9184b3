#include "earthwork/inside_tests.h"

#include <cmath>
#include <vector>

#include "grid/exchange_order.h"

namespace norvax {
namespace {

// Above this many crossings in one row (a comb of an outline) the exchange sort's n^2 steps would
// outweigh the scan; rows of a few crossings, nearly all of them, keep it.
constexpr int ExchangeSortMaxCrossings = 64;

// Check_Punti_InterniB raises the point's y by this much whenever it lies within this much of an
// edge end's y, so that a point level with a vertex is moved off it.
constexpr double VertexLevelShift = 0.001;

bool StrictlyBetween(double v, double end1, double end2) { return (end1 < v && v < end2) || (end1 > v && v > end2); }

bool NearLevel(double y, double vertexY) {
    return vertexY - VertexLevelShift < y && y < vertexY + VertexLevelShift;
}

// The double-precision crossing count shared by the two exported tests. With `shiftNearVertices`
// the point's y is raised before each edge's tests and the raises accumulate over the edges.
int CountCrossings(double x, double y, const double* X, const double* Y, int first, int last, bool shiftNearVertices) {
    if (X == nullptr || Y == nullptr) return 0;
    int count = 0;
    for (int j = first; j < last; ++j) {
        if (shiftNearVertices) {
            if (NearLevel(y, Y[j])) y += VertexLevelShift;
            if (NearLevel(y, Y[j + 1])) y += VertexLevelShift;
        }
        if (StrictlyBetween(y, Y[j], Y[j + 1])) {
            const double xi = X[j] + (X[j + 1] - X[j]) * (y - Y[j]) / (Y[j + 1] - Y[j]);
            if (x > xi) ++count;
        }
        // A vertex level with the point and to its left counts once, whatever its edges do; the
        // last vertex is never looked at here (a closed outline counts its twin, the first).
        if (Y[j] == y && X[j] < x) ++count;
    }
    return count;
}

}  // namespace

int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last) {
    return CountCrossings(x, y, X, Y, first, last, false) % 2 != 0 ? 1 : 0;
}

int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last) {
    return CountCrossings(x, y, X, Y, first, last, true) % 2 != 0 ? 1 : 0;
}

int InsideOutlineF(float x, float y, const double* X, const double* Y, int first, int last) {
    if (X == nullptr || Y == nullptr) return 0;
    int count = 0;
    for (int j = first; j < last; ++j) {
        // An edge with both ends at or right of the point cannot cross to its left: no division.
        if (!(x > X[j] || x > X[j + 1])) continue;
        if (!StrictlyBetween(y, Y[j], Y[j + 1])) continue;
        // The crossing is formed in double precision and compared as a float, as the point is.
        const float xi = static_cast<float>(X[j] + (X[j + 1] - X[j]) * (y - Y[j]) / (Y[j + 1] - Y[j]));
        if (x > xi) ++count;
    }
    return count % 2 != 0 ? 1 : 0;
}

int ScanlineCrossings(float* out, int capacity, float y, const double* X, const double* Y, int first, int last) {
    if (out == nullptr || X == nullptr || Y == nullptr) return 0;
    int count = 0;
    for (int j = first; j < last; ++j) {
        if (Y[j] == Y[j + 1]) continue;
        const bool rising = Y[j] < Y[j + 1];
        const float lo = static_cast<float>(rising ? Y[j] : Y[j + 1]);
        const float hi = static_cast<float>(rising ? Y[j + 1] : Y[j]);
        // Half-open in y: a vertex the outline passes through counts once, a peak or trough twice
        // or not at all, so a closed outline always gives an even count.
        if (!(lo < y && y <= hi)) continue;
        // A row with more crossings than the caller's array holds cannot be classified: it is
        // answered as a row without crossings, like an odd count.
        if (count >= capacity) return 0;
        out[count] = static_cast<float>(X[j] + (X[j + 1] - X[j]) * (y - Y[j]) / (Y[j + 1] - Y[j]));
        ++count;
    }
    if (count % 2 != 0) return 0;
    if (count > ExchangeSortMaxCrossings) {
        // The exchange sort below leaves its items in exactly the order ExchangeSortOrder gives:
        // its inner pass starts at the item itself, which never compares below itself, and
        // out[i] > out[k] is key(k) < key(i). Floats widen to doubles exactly, so the comparisons
        // are the same; the order matters only for values that compare equal and differ, signed
        // zeros and NaN, which ExchangeSortOrder places as the exchanges do.
        const std::vector<double> keys(out, out + count);
        std::vector<int> order(static_cast<size_t>(count));
        ExchangeSortOrder(keys.data(), count, order.data());
        for (int t = 0; t < count; ++t) out[t] = static_cast<float>(keys[static_cast<size_t>(order[t])]);
        return count;
    }
    for (int i = 0; i + 1 < count; ++i) {
        for (int k = i; k < count; ++k) {
            if (out[i] > out[k]) {
                const float swapped = out[i];
                out[i] = out[k];
                out[k] = swapped;
            }
        }
    }
    return count;
}

void RotateOffset(double ax, double ay, double ox, double oy, double angle, double& outX, double& outY) {
    const double dx = ax - ox;
    const double dy = ay - oy;
    outX = dx * std::cos(angle) - dy * std::sin(angle);
    outY = dx * std::sin(angle) + dy * std::cos(angle);
}

}  // namespace norvax
