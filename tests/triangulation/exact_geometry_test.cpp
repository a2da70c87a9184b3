#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "grid/geometry.h"
#include "triangulation/edge_frame.h"
#include "triangulation/exact_orientation.h"
#include "triangulation/free_wedge.h"
#include "triangulation/segment_shadow.h"
#include "triangulation/survey_fixture.h"
#include "triangulation/written_triangles.h"
#include "norvaxlib2.h"

// The exact predicates of the overlap test and the bounds of the search, each against a check of
// its own: integer arithmetic, exact clipping, or the tests the bounds stand in for.
namespace norvax {
namespace {

// The orientation of points whose coordinates are whole multiples of 2^-53 below 2^10, exactly, in
// 128-bit integers.
int IntegerOrientation(double ax, double ay, double bx, double by, double cx, double cy) {
    auto n = [](double v) { return static_cast<__int128>(std::ldexp(v, 53)); };
    const __int128 det = (n(bx) - n(ax)) * (n(cy) - n(ay)) - (n(by) - n(ay)) * (n(cx) - n(ax));
    return det > 0 ? 1 : (det < 0 ? -1 : 0);
}

TEST(ExactGeometry, OrientationOfNearlyCollinearPoints) {
    // Points a few units in the last place off the line through (12, 12) and (24, 24), where the
    // rounded determinant often has the wrong sign.
    int disagreeWithRounded = 0;
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            const double ax = 0.5 + i * 0x1p-53, ay = 0.5 + j * 0x1p-53;
            const int exact = IntegerOrientation(ax, ay, 12.0, 12.0, 24.0, 24.0);
            EXPECT_EQ(Orientation(ax, ay, 12.0, 12.0, 24.0, 24.0), exact) << i << " " << j;
            const double rounded = (12.0 - ax) * (24.0 - ay) - (12.0 - ay) * (24.0 - ax);
            if ((rounded > 0) - (rounded < 0) != exact) ++disagreeWithRounded;
        }
    EXPECT_GT(disagreeWithRounded, 0);
    // Random triples near a random line, at survey coordinates.
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 20000; ++k) {
        const double ax = std::round(ldexp(unit(random), 52)) * 0x1p-43, ay = std::round(ldexp(unit(random), 52)) * 0x1p-43;
        const double bx = std::round(ldexp(unit(random), 52)) * 0x1p-43, by = std::round(ldexp(unit(random), 52)) * 0x1p-43;
        const double t = unit(random);
        const double cx = std::round(ldexp(ax + t * (bx - ax), 43) + static_cast<double>(random() % 5) - 2.0) * 0x1p-43;
        const double cy = std::round(ldexp(ay + t * (by - ay), 43) + static_cast<double>(random() % 5) - 2.0) * 0x1p-43;
        ASSERT_EQ(Orientation(ax, ay, bx, by, cx, cy), IntegerOrientation(ax, ay, bx, by, cx, cy)) << k;
    }
}

// Exact rational numbers of small whole coordinates, for clipping one triangle by another.
struct Fraction {
    __int128 n, d;  // d > 0
    Fraction(__int128 num = 0, __int128 den = 1) : n(den < 0 ? -num : num), d(den < 0 ? -den : den) {}
};
Fraction operator-(Fraction a, Fraction b) { return {a.n * b.d - b.n * a.d, a.d * b.d}; }
Fraction operator+(Fraction a, Fraction b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
Fraction operator*(Fraction a, Fraction b) { return {a.n * b.n, a.d * b.d}; }
Fraction operator/(Fraction a, Fraction b) { return {a.n * b.d, a.d * b.n}; }
int Sign(Fraction a) { return a.n > 0 ? 1 : (a.n < 0 ? -1 : 0); }
Fraction Reduced(Fraction a) {
    __int128 x = a.n < 0 ? -a.n : a.n, y = a.d;
    while (y != 0) {
        const __int128 t = x % y;
        x = y;
        y = t;
    }
    return x == 0 ? Fraction(0, 1) : Fraction(a.n / x, a.d / x);
}
struct Point {
    Fraction x, y;
};
Fraction Cross(const Point& a, const Point& b, const Point& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Twice the area of the intersection of two counterclockwise triangles (Sutherland-Hodgman).
Fraction IntersectionArea(const std::vector<Point>& s, const std::vector<Point>& t) {
    std::vector<Point> poly = t;
    for (size_t k = 0; k < 3 && !poly.empty(); ++k) {
        const Point a = s[k], b = s[(k + 1) % 3];
        std::vector<Point> next;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point p = poly[i], q = poly[(i + 1) % poly.size()];
            const Fraction cp = Reduced(Cross(a, b, p)), cq = Reduced(Cross(a, b, q));
            if (Sign(cp) >= 0) next.push_back(p);
            if (Sign(cp) * Sign(cq) < 0) {
                const Fraction r = Reduced(cp / (cp - cq));
                next.push_back({Reduced(p.x + r * (q.x - p.x)), Reduced(p.y + r * (q.y - p.y))});
            }
        }
        poly = next;
    }
    Fraction area;
    for (size_t i = 0; i + 2 < poly.size() + 0 && poly.size() >= 3; ++i)
        area = Reduced(area + Cross(poly[0], poly[i + 1], poly[i + 2]));
    return area;
}

TEST(ExactGeometry, InsidesMeetAgreesWithExactClipping) {
    struct Case {
        const char* name;
        double s[6], t[6];
        bool meet;
    };
    const Case cases[] = {
        {"SharedEdgeOppositeSides", {0, 0, 2, 0, 1, 1}, {0, 0, 1, -1, 2, 0}, false},
        {"SharedEdgeSameSide", {0, 0, 2, 0, 1, 1}, {0, 0, 2, 0, 1, 2}, true},
        {"Identical", {0, 0, 2, 0, 1, 1}, {0, 0, 2, 0, 1, 1}, true},
        {"SharedCornerOnly", {0, 0, 2, 0, 1, 1}, {0, 0, -1, 1, -2, 0}, false},
        {"ContainedCornerOnTheOthersEdge", {0, 0, 2, 0, 1, 1}, {0, 0, 2, 0, 2, 2}, true},
        {"TouchingAlongPartOfAnEdge", {0, 0, 4, 0, 2, 2}, {1, 0, 3, -2, 3, 0}, false},
        {"CornerOnAnEdgeFromOutside", {0, 0, 4, 0, 2, 2}, {2, 0, 3, -2, 1, -2}, false},
        {"CrossingEdges", {0, 0, 4, 0, 2, 2}, {2, -1, 3, 1, 1, 1}, true},
        {"FarApart", {0, 0, 1, 0, 0, 1}, {5, 5, 6, 5, 5, 6}, false},
    };
    auto plane = [](const double* c) {
        PlaneTriangle t;
        const double X[4] = {0, c[0], c[2], c[4]}, Y[4] = {0, c[1], c[3], c[5]};
        EXPECT_TRUE(MakePlaneTriangle(SurveyPoints{X, Y, 3}, 1, 2, 3, t));
        return t;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InsidesMeet(plane(c.s), plane(c.t)), c.meet);
        EXPECT_EQ(InsidesMeet(plane(c.t), plane(c.s)), c.meet);
    }
    // Random triangles of whole coordinates 0..5, with many shared and collinear corners.
    std::mt19937 random(3);
    int meeting = 0;
    for (int k = 0; k < 20000; ++k) {
        double c[12];
        for (double& v : c) v = static_cast<double>(random() % 6);
        PlaneTriangle s, t;
        const double X[7] = {0, c[0], c[2], c[4], c[6], c[8], c[10]}, Y[7] = {0, c[1], c[3], c[5], c[7], c[9], c[11]};
        const SurveyPoints points{X, Y, 6};
        if (!MakePlaneTriangle(points, 1, 2, 3, s) || !MakePlaneTriangle(points, 4, 5, 6, t)) continue;
        auto exact = [](const PlaneTriangle& p) {
            std::vector<Point> v;
            for (int i = 0; i < 3; ++i)
                v.push_back({Fraction(static_cast<__int128>(p.x[i])), Fraction(static_cast<__int128>(p.y[i]))});
            return v;
        };
        const bool meet = Sign(IntersectionArea(exact(s), exact(t))) > 0;
        ASSERT_EQ(InsidesMeet(s, t), meet) << k;
        meeting += meet ? 1 : 0;
    }
    EXPECT_GT(meeting, 1000);
}

// The records of a triangulation of a random survey, counterclockwise.
struct Mesh {
    testing::Survey s;
    std::vector<std::array<int32_t, 3>> triangles;
};

Mesh MeshOf(unsigned seed, int inner) {
    Mesh m;
    m.s = testing::RandomSurvey(seed, 24, inner, testing::Breaklines::None);
    std::vector<int32_t> out(25001 + 8 * static_cast<size_t>(m.s.Npts()), 0);
    std::vector<uint8_t> usable(static_cast<size_t>(m.s.Npts()) + 1, 1);
    int32_t outCount = 0;
    triangolazione4b(m.s.Npts(), m.s.X.data(), m.s.Y.data(), m.s.boundary.data(), m.s.Blen(), nullptr, m.s.cnt.data(),
                     0, m.s.stride, out.data(), &outCount, usable.data());
    for (int32_t k = 1; k + 3 <= outCount; k += 4) m.triangles.push_back({out[k + 1], out[k + 2], out[k + 3]});
    return m;
}

TEST(ExactGeometry, FreeWedgeCutsOffOnlyCandidatesThatOverlap) {
    // A mesh with holes cut out of it: each edge of a hole, facing into it, sees the free wedge of
    // its ends and the traced hole. A candidate the wedge does not admit must overlap a written
    // triangle at g or h, and one that overlaps no written triangle must cost no more than the bound.
    const Mesh m = MeshOf(21, 160);
    const SurveyPoints points{m.s.X.data(), m.s.Y.data(), m.s.Npts()};
    const SurveyGrid single;
    std::mt19937 random(5);
    int bounded = 0, cutOff = 0;
    for (int trial = 0; trial < 12; ++trial) {
        // Cut out a triangle and up to two of its neighbours.
        std::vector<uint8_t> cut(m.triangles.size(), 0);
        const size_t first = random() % m.triangles.size();
        cut[first] = 1;
        for (int more = 0; more < trial % 3; ++more)
            for (size_t k = 0; k < m.triangles.size(); ++k) {
                int shared = 0;
                for (int32_t a : m.triangles[k])
                    for (size_t j = 0; j < m.triangles.size(); ++j)
                        if (cut[j] != 0 && std::count(m.triangles[j].begin(), m.triangles[j].end(), a) > 0) {
                            ++shared;
                            break;
                        }
                if (cut[k] == 0 && shared >= 2) {
                    cut[k] = 1;
                    break;
                }
            }
        WrittenTriangles written(single, 0);
        std::vector<PlaneTriangle> kept;
        for (size_t k = 0; k < m.triangles.size(); ++k) {
            if (cut[k] != 0) continue;
            written.Add(points, m.triangles[k][0], m.triangles[k][1], m.triangles[k][2]);
            PlaneTriangle t;
            if (MakePlaneTriangle(points, m.triangles[k][0], m.triangles[k][1], m.triangles[k][2], t)) kept.push_back(t);
        }
        for (size_t k = 0; k < m.triangles.size(); ++k) {
            if (cut[k] == 0) continue;
            // Record (u, v, w), counterclockwise: the edges v -> u, w -> v, u -> w face into it.
            const auto& [u, v, w] = m.triangles[k];
            const int32_t ends[3][2] = {{v, u}, {w, v}, {u, w}};
            for (const auto& end : ends) {
                const EdgeFrame edge(points, end[0], end[1]);
                FreeWedge wedge(edge, written);
                wedge.Enclose(edge);
                bounded += wedge.CostBound() < HUGE_VAL ? 1 : 0;
                for (int32_t l = 1; l <= m.s.Npts(); ++l) {
                    if (l == edge.g || l == edge.h) continue;
                    const double x = m.s.X[l], y = m.s.Y[l];
                    if (!(edge.Side(x, y) > 0.3)) continue;
                    PlaneTriangle t;
                    ASSERT_TRUE(MakePlaneTriangle(points, edge.h, edge.g, l, t));
                    bool atEnds = false, anywhere = false;
                    for (const PlaneTriangle& q : kept) {
                        if (!InsidesMeet(t, q)) continue;
                        anywhere = true;
                        for (int32_t c : q.corner) atEnds = atEnds || c == edge.g || c == edge.h;
                    }
                    if (!wedge.Admits(x, y)) {
                        EXPECT_TRUE(atEnds) << "candidate " << l;
                        ++cutOff;
                    }
                    if (!anywhere) {
                        EXPECT_LE(edge.Cost(x, y), wedge.CostBound()) << "candidate " << l;
                    }
                }
            }
        }
    }
    EXPECT_GT(bounded, 10);
    EXPECT_GT(cutOff, 1000);
}

TEST(ExactGeometry, SegmentShadowHoldsOnlyReportedCrossings) {
    // Random segments and boxes, some far from the origin and some nearly parallel to the new
    // edges: wherever a shadow covers a box, the crossing test reports a crossing for its points.
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int covered = 0;
    for (int k = 0; k < 4000; ++k) {
        const double origin = (k % 4 == 0) ? 5.0e6 : 0.0;
        const double scale = (k % 3 == 0) ? 1.0 : 300.0;
        auto at = [&] { return origin + scale * unit(random); };
        const double px = at(), py = at(), ax = at(), ay = at();
        // Every fifth segment runs nearly along P -> a.
        const double bx = (k % 5 == 0) ? ax + (ax - px) * 0.3 + 1e-7 * unit(random) : at();
        const double by = (k % 5 == 0) ? ay + (ay - py) * 0.3 : at();
        SegmentShadow shadow;
        if (!shadow.Make(px, py, ax, ay, bx, by)) continue;
        const double cx = at(), cy = at(), side = scale * 0.2 * unit(random);
        const PlaneBox box{cx, cx + side, cy, cy + side};
        if (!shadow.Covers(box)) continue;
        ++covered;
        for (int j = 0; j < 16; ++j) {
            const double x = j < 4 ? (j % 2 == 0 ? box.minX : box.maxX) : box.minX + side * unit(random);
            const double y = j < 4 ? (j / 2 == 0 ? box.minY : box.maxY) : box.minY + side * unit(random);
            double cross = 0.0, crossY = 0.0;
            int hit = 0;
            SegmentsCross(px, py, x, y, ax, ay, bx, by, cross, crossY, hit);
            ASSERT_EQ(hit, 1) << "trial " << k << " point " << j;
        }
    }
    EXPECT_GT(covered, 300);
}

}  // namespace
}  // namespace norvax
