#include "grid/geometry.h"

#include <cmath>
#include <vector>

namespace norvax {
namespace {

// Widening of both bounding boxes in the segment crossing test.
constexpr double CrossingTolerance = 0.0001;
// The step by which the point-budget simplifier widens its tolerance before each pass: one degree
// in radians with pi taken as 3.1415, as the angle simplifier converts its degrees.
constexpr double SimplifyToleranceStep = 0.01745277777777778;
// A point survives a pass only while its distance from the line exceeds the tolerance times a
// length that bounds that distance, so past this tolerance a pass can only keep points that no
// wider tolerance would remove (a zero length beside a rounding residue): the budget simplifier
// stops there instead of widening forever.
constexpr double SimplifyToleranceCeiling = 2.0;

// One pass of the angle rule with tolerance `tol` (radians). Returns the number of points removed.
int SimplifyPass(int& n, double* X, double* Y, double tol) {
    if (n < 2 || X == nullptr || Y == nullptr) return 0;
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(n));
    kept.push_back(1);
    int L = 1;
    for (int j = 2; j <= n - 1; ++j) {
        double a = 0.0, b = 0.0, c = 0.0, dist = 0.0, toKept = 0.0, toNext = 0.0;
        LineThroughPoints(X[L], Y[L], X[j + 1], Y[j + 1], a, b, c);
        PointLineDistance(X[j], Y[j], a, b, c, dist);
        Distance2D(X[L], Y[L], X[j], Y[j], toKept);
        Distance2D(X[j], Y[j], X[j + 1], Y[j + 1], toNext);
        if (dist > toKept * tol || dist > toNext * tol) {
            kept.push_back(j);
            L = j;
        }
    }
    kept.push_back(n);
    // kept[k] >= k + 1, so a forward copy never overwrites a point still to be copied.
    const int count = static_cast<int>(kept.size());
    for (int k = 0; k < count; ++k) {
        X[k + 1] = X[kept[k]];
        Y[k + 1] = Y[kept[k]];
    }
    const int removed = n - count;
    n = count;
    return removed;
}

}  // namespace

void LineThroughPoints(double x1, double y1, double x2, double y2, double& a, double& b, double& c) {
    a = y1 - y2;
    b = x2 - x1;
    c = y2 * x1 - y1 * x2;
}

void IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2, double& X, double& Y,
                    int& parallel) {
    parallel = 0;
    const double g = a1 * b2 - b1 * a2;
    if (g == 0.0) {
        parallel = 1;
        return;
    }
    X = (b1 * c2 - b2 * c1) / g;
    Y = (a2 * c1 - a1 * c2) / g;
}

void SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& X, double& Y, int& hit) {
    hit = 0;
    double a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0;
    LineThroughPoints(x1, y1, x2, y2, a1, b1, c1);
    LineThroughPoints(x3, y3, x4, y4, a2, b2, c2);
    // The determinant (y1 - y2) * (x4 - x3) - (x2 - x1) * (y3 - y4) is the one IntersectLines forms.
    int parallel = 0;
    IntersectLines(a1, b1, c1, a2, b2, c2, X, Y, parallel);
    if (parallel != 0) return;
    const double e = CrossingTolerance;
    // Only the first bound admits equality: a crossing exactly e west of segment 1 still counts.
    const bool inFirst = MinDouble(x1, x2) <= X + e && X < MaxDouble(x1, x2) + e && MinDouble(y1, y2) < Y + e &&
                         Y < MaxDouble(y1, y2) + e;
    const bool inSecond = MinDouble(x3, x4) < X + e && X < MaxDouble(x3, x4) + e && MinDouble(y3, y4) < Y + e &&
                          Y < MaxDouble(y3, y4) + e;
    if (inFirst && inSecond) hit = 1;
}

void Distance2D(double x1, double y1, double x2, double y2, double& d) {
    d = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void PointLineDistance(double x, double y, double a, double b, double c, double& d) {
    const double norm = std::sqrt(a * a + b * b);
    // A line through two equal points has a = b = 0 and no direction to measure across; its
    // residue |c| stays finite (0 for such a line) instead of the quotient 0 / 0.
    d = norm != 0.0 ? std::fabs(a * x + b * y + c) / norm : std::fabs(a * x + b * y + c);
}

void SimplifyPolyline(int& n, double* X, double* Y, int maxPoints) {
    if (X == nullptr || Y == nullptr) return;
    double tol = 0.0;
    // A pass never goes below the two ends, so a budget below 2 ends with them.
    while (n > maxPoints && n > 2) {
        tol += SimplifyToleranceStep;
        const int removed = SimplifyPass(n, X, Y, tol);
        if (removed == 0 && tol >= SimplifyToleranceCeiling) break;
    }
}

void SimplifyPolylineByAngle(int& n, double* X, double* Y, int8_t degrees) {
    SimplifyPass(n, X, Y, degrees * 3.1415 / 180);
}

double Distance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2) + (z1 - z2) * (z1 - z2));
}

double Determinant2(double p, double q, double r, double s) { return p * s - q * r; }

int NearEqual2D(double x1, double y1, double x2, double y2, double tolerance) {
    return std::fabs(x2 - x1) <= tolerance && std::fabs(y2 - y1) <= tolerance ? 1 : 0;
}

int NearlyEqual(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance ? 1 : 0; }

bool IsBetween(float a, float b, float c) { return (c > a && c < b) || (c < a && c > b); }

double MaxDouble(double a, double b) { return a > b ? a : b; }

double MinDouble(double a, double b) { return b > a ? a : b; }

double AbsDouble(double a) { return std::fabs(a); }

float AbsFloat(float a) { return std::fabs(a); }

void SwapInt(int32_t* a, int32_t* b) {
    const int32_t t = *a;
    *a = *b;
    *b = t;
}

void SwapShort(int16_t* a, int16_t* b) {
    const int16_t t = *a;
    *a = *b;
    *b = t;
}

void SwapDouble(double* a, double* b) {
    const double t = *a;
    *a = *b;
    *b = t;
}

}  // namespace norvax
