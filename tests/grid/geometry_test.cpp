/*
 * Checks plane geometry helpers and two polyline simplifiers. A line is held as a, b, c with a * x
 * + b * y + c = 0, and several results come back through reference arguments, which some cases
 * preset to see whether they were written. The simplifiers work in place on 1-based arrays: they
 * pack the kept points to the front and lower the count. SimplifyPolyline repeats the angle test
 * with a growing tolerance until the count fits a budget or no further point can go.
 */
#include "grid/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace norvax {
namespace {

constexpr double Untouched = 777.0;

struct CrossCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int hit;
    double X, Y;  // Untouched: not written
};

const CrossCase CrossCases[] = {
    {"CrossInTheMiddle", 0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},
    {"TouchingAtAnEnd", 0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},
    {"BeyondTheEndWritesTheIntersection", 0, 0, 10, 0, 11, -5, 11, 5, 0, 11, 0},
    {"ParallelLeavesXY", 0, 0, 10, 0, 0, 1, 10, 1, 0, Untouched, Untouched},
    {"EndingJustShortIsWithinTolerance", 0, 0, 10, 0, 5, 0.00005, 5, 5, 1, 5, 0},
    {"EndingOneToleranceShortMisses", 0, 0, 10, 0, 5, 0.0001, 5, 5, 0, 5, 0},
    {"OneToleranceWestAdmitsEquality", 0, 0, 10, 0, -0.0001, -5, -0.0001, 5, 1, -0.0001, 0},
    {"OneToleranceEastIsStrict", 0, 0, 10, 0, 10.0001, -5, 10.0001, 5, 0, 10.0001, 0},
};

TEST(SegmentsCross, TheEightCases) {
    for (const CrossCase& c : CrossCases) {
        SCOPED_TRACE(c.name);
        double X = Untouched, Y = Untouched;
        int hit = -1;
        SegmentsCross(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, X, Y, hit);
        EXPECT_EQ(hit, c.hit);
        EXPECT_NEAR(X, c.X, 1e-12);
        EXPECT_NEAR(Y, c.Y, 1e-12);
    }
}

TEST(Lines, ThroughPointsAndIntersection) {
    double a = 0, b = 0, c = 0;
    LineThroughPoints(0, 0, 2, 2, a, b, c);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(c, 0.0);

    double X = Untouched, Y = Untouched;
    int parallel = -1;
    IntersectLines(1, -1, 0, 1, 1, -2, X, Y, parallel);
    EXPECT_EQ(parallel, 0);
    EXPECT_EQ(X, 1.0);
    EXPECT_EQ(Y, 1.0);

    X = Y = Untouched;
    IntersectLines(1, -1, 0, 2, -2, 5, X, Y, parallel);
    EXPECT_EQ(parallel, 1);
    EXPECT_EQ(X, Untouched);
    EXPECT_EQ(Y, Untouched);
}

TEST(Distances, PlaneSpaceAndLine) {
    double d = 0;
    Distance2D(1, 1, 4, 5, d);
    EXPECT_EQ(d, 5.0);
    EXPECT_EQ(Distance3D(1, 1, 1, 3, 4, 7), 7.0);
    // |2 * 4 - 2| / sqrt(0 + 4) = 3: the distance divides by the length of (a, b), so a line with
    // scaled coefficients gives the same answer.
    PointLineDistance(3, 4, 0, 2, -2, d);  // the line y = 1
    EXPECT_EQ(d, 3.0);
    EXPECT_EQ(Determinant2(1, 2, 3, 4), -2.0);
}

TEST(Distances, DegenerateLineGivesAFiniteDistance) {
    double a = 0, b = 0, c = 0, d = -1;
    // Coincident points give a = b = c = 0. With no length to divide by, the distance is the plain
    // |c|, 0 here and 5 below.
    LineThroughPoints(2, 3, 2, 3, a, b, c);
    PointLineDistance(10, -4, a, b, c, d);
    EXPECT_EQ(d, 0.0);
    PointLineDistance(10, -4, 0, 0, -5, d);
    EXPECT_EQ(d, 5.0);
}

// 1-based polyline with element 0 present.
struct Polyline {
    std::vector<double> X{0.0};
    std::vector<double> Y{0.0};
    void Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
    }
    int Count() const { return static_cast<int>(X.size()) - 1; }
};

Polyline Of(std::initializer_list<std::pair<double, double>> points) {
    Polyline p;
    for (const auto& [x, y] : points) p.Add(x, y);
    return p;
}

void ExpectKeptX(const Polyline& p, int count, const std::vector<double>& keptX) {
    // Only the first count points are compared: the vectors keep their size, and what lies beyond
    // count is left over.
    ASSERT_EQ(count, static_cast<int>(keptX.size()));
    for (int k = 0; k < count; ++k) EXPECT_EQ(p.X[k + 1], keptX[k]) << k;
}

Polyline Zigzag(int n, double amplitude) {
    Polyline p;
    for (int k = 0; k < n; ++k) p.Add(10.0 * k, k % 2 == 0 ? 0.0 : amplitude);
    return p;
}

TEST(SimplifyPolylineByAngle, StraightLineKeepsItsEnds) {
    for (int n : {10, 5000}) {
        SCOPED_TRACE(n);
        Polyline p;
        for (int k = 0; k < n; ++k) p.Add(3.0 * k, -2.0 * k);
        int count = p.Count();
        SimplifyPolylineByAngle(count, p.X.data(), p.Y.data(), 1);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(p.X[1], 0.0);
        EXPECT_EQ(p.X[2], 3.0 * (n - 1));
        EXPECT_EQ(p.Y[2], -2.0 * (n - 1));
    }
}

TEST(SimplifyPolylineByAngle, KeepsAPointThatDeviatesMoreThanTheTolerance) {
    // 1 degree is 0.01745 radians: a bend of 0.3 over 10 stays, one of 0.1 over 10 goes.
    Polyline p = Of({{0, 0}, {10, 0.1}, {20, 0}, {30, 0.3}, {40, 0}});
    int count = p.Count();
    SimplifyPolylineByAngle(count, p.X.data(), p.Y.data(), 1);
    ExpectKeptX(p, count, {0, 20, 30, 40});
    EXPECT_EQ(p.Y[3], 0.3);
}

TEST(SimplifyPolylineByAngle, LongZigzagKeepsEveryPoint) {
    Polyline p = Zigzag(5000, 5.0);
    int count = p.Count();
    SimplifyPolylineByAngle(count, p.X.data(), p.Y.data(), 1);
    EXPECT_EQ(count, 5000);
    EXPECT_EQ(p.Y[5000], 5.0);
}

TEST(SimplifyPolylineByAngle, FewerThanTwoPointsChangeNothing) {
    // One point is stored even when count is 0. Neither function may touch it, and a budget of 0
    // must not keep SimplifyPolyline looping.
    for (int n : {0, 1}) {
        Polyline p;
        p.Add(4.0, 5.0);
        int count = n;
        SimplifyPolylineByAngle(count, p.X.data(), p.Y.data(), 1);
        SimplifyPolyline(count, p.X.data(), p.Y.data(), 0);
        EXPECT_EQ(count, n);
        EXPECT_EQ(p.X.size(), 2u);
        EXPECT_EQ(p.X[1], 4.0);
    }
}

TEST(SimplifyPolyline, WithinBudgetChangesNothing) {
    // Bends of 0.01 over 10 are far below 1 degree, so a single pass would remove them; Y[2] shows
    // that none ran.
    Polyline p = Zigzag(6, 0.01);
    int count = 6;
    SimplifyPolyline(count, p.X.data(), p.Y.data(), 6);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(p.Y[2], 0.01);
}

TEST(SimplifyPolyline, StopsAtTheFirstPassWithinBudget) {
    // Deviation over length: 0.03 at point 2 (removed in the second pass, at 2 degrees),
    // 0.1 at point 4 (kept until 6 degrees).
    Polyline p = Of({{0, 0}, {10, 0.3}, {20, 0}, {30, 1}, {40, 0}});
    int count = p.Count();
    // Pass one allows 0.01745 and keeps the 0.03 bend; pass two allows 0.0349, drops it and meets
    // the budget of 4.
    SimplifyPolyline(count, p.X.data(), p.Y.data(), 4);
    ExpectKeptX(p, count, {0, 20, 30, 40});
}

TEST(SimplifyPolyline, AlwaysEnds) {
    struct Row {
        const char* name;
        int maxPoints;
    };
    // Both ends are kept whatever the budget, so one below 2 cannot be met and the passes must
    // stop at two points.
    for (const Row& row : {Row{"BudgetOfTwo", 2}, Row{"BudgetBelowTwo", 1}, Row{"NegativeBudget", -3}}) {
        SCOPED_TRACE(row.name);
        Polyline p = Zigzag(4001, 5.0);
        int count = p.Count();
        SimplifyPolyline(count, p.X.data(), p.Y.data(), row.maxPoints);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(p.X[2], 40000.0);
    }
}

TEST(SimplifyPolyline, RepeatedPointThatNoToleranceRemovesEnds) {
    // (0.1, 0.7) repeated: each twin's distance from the line through the other is a rounding
    // residue above zero while their distance apart is zero, so both survive every pass.
    Polyline p = Of({{-3.0, 1.3}, {0.1, 0.7}, {0.1, 0.7}, {9.7, -2.9}});
    double a = 0, b = 0, c = 0, residue = 0;
    LineThroughPoints(0.1, 0.7, 9.7, -2.9, a, b, c);
    PointLineDistance(0.1, 0.7, a, b, c, residue);
    // Secures the premise of the case: without a residue above zero the twins would not resist
    // removal.
    ASSERT_GT(residue, 0.0);
    int count = p.Count();
    // A budget of 2 is out of reach here, so the call has to end with all four points still in
    // place.
    SimplifyPolyline(count, p.X.data(), p.Y.data(), 2);
    ExpectKeptX(p, count, {-3.0, 0.1, 0.1, 9.7});
}

TEST(SmallUtilities, TolerancesAndOrder) {
    // NearEqual2D admits a difference equal to its tolerance and NearlyEqual does not, so with
    // tolerance 0 even equal numbers fail the latter. IsBetween takes its bounds in either order
    // and leaves both out.
    EXPECT_EQ(NearEqual2D(1, 2, 1, 2, 0), 1);
    EXPECT_EQ(NearEqual2D(1, 2, 1, 2.000001, 0), 0);
    EXPECT_EQ(NearEqual2D(1, 2, 1.5, 2.5, 0.5), 1);
    EXPECT_EQ(NearlyEqual(3, 3, 0), 0);
    EXPECT_EQ(NearlyEqual(3, 3.5, 0.5), 0);
    EXPECT_EQ(NearlyEqual(3, 3.4, 0.5), 1);
    EXPECT_TRUE(IsBetween(1, 3, 2));
    EXPECT_TRUE(IsBetween(3, 1, 2));
    EXPECT_FALSE(IsBetween(1, 3, 3));
    EXPECT_FALSE(IsBetween(1, 3, 1));
    EXPECT_EQ(MaxDouble(2, 5), 5.0);
    EXPECT_EQ(MinDouble(2, 5), 2.0);
    EXPECT_EQ(AbsDouble(-2.5), 2.5);
    EXPECT_EQ(AbsFloat(-2.5f), 2.5f);
}

}  // namespace
}  // namespace norvax
