#include "triangulation/polygon_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "norvaxlib2.h"

namespace norvax {
namespace {

// A polygon as a host passes it: entries 1..N with room for 4N, z holding each vertex's number so
// that the output can be traced back, and the outputs with room for N - 2 triangles from pos.
struct SplitHost {
    int N;
    int pos;
    std::vector<int16_t> flags, outFlags, triTag;
    std::vector<double> x, y, z, outX, outY, outZ;

    SplitHost(const std::vector<std::pair<double, double>>& vertices, int firstPos)
        : N(static_cast<int>(vertices.size())), pos(firstPos) {
        const size_t room = 4 * vertices.size() + 4;
        flags.assign(room, 0);
        x.assign(room, 0.0);
        y.assign(room, 0.0);
        z.assign(room, 0.0);
        for (int k = 1; k <= N; ++k) {
            x[k] = vertices[k - 1].first;
            y[k] = vertices[k - 1].second;
            z[k] = k;
        }
        const size_t outputs = static_cast<size_t>(firstPos) + 3 * vertices.size() + 3;
        outFlags.assign(outputs, -1);
        outX.assign(outputs, 0.0);
        outY.assign(outputs, 0.0);
        outZ.assign(outputs, 0.0);
        triTag.assign(outputs / 3 + 2, -1);
    }
    void Split(int16_t tag) {
        ::polygonsplit(N, pos, tag, triTag.data(), flags.data(), x.data(), y.data(), z.data(), outFlags.data(),
                       outX.data(), outY.data(), outZ.data());
    }
    // Triangle t (from 0) as vertex numbers, and its flags.
    std::vector<int> Vertices(int t) const {
        return {static_cast<int>(outZ[pos + 3 * t]), static_cast<int>(outZ[pos + 3 * t + 1]),
                static_cast<int>(outZ[pos + 3 * t + 2])};
    }
    std::vector<int16_t> Flags(int t) const {
        return {outFlags[pos + 3 * t], outFlags[pos + 3 * t + 1], outFlags[pos + 3 * t + 2]};
    }
};

TEST(PolygonSplit, ThreeVerticesAreOneTriangle) {
    SplitHost host({{0.0, 0.0}, {0.0, 1.0}, {1.0, 0.0}}, 4);
    host.flags[2] = 7;
    host.Split(5);
    EXPECT_EQ(host.Vertices(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(host.Flags(0), (std::vector<int16_t>{0, 7, 0}));
    EXPECT_EQ(host.outX[5], 0.0);
    EXPECT_EQ(host.outY[5], 1.0);
    EXPECT_EQ(host.triTag[2], 5);
    EXPECT_EQ(host.outFlags[7], -1);
}

TEST(PolygonSplit, SquareCutsTheEarAtTheLeftmostVertex) {
    // Vertex 1 is leftmost (2 ties in x and comes later); nothing lies in the wedge, so the ear at 1
    // goes by the diagonal (2, 4).
    SplitHost host({{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}}, 1);
    host.Split(9);
    EXPECT_EQ(host.Vertices(0), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(host.Flags(0), (std::vector<int16_t>{0, 0, 1}));
    EXPECT_EQ(host.Vertices(1), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(host.Flags(1), (std::vector<int16_t>{1, 0, 0}));
    EXPECT_EQ(host.triTag[1], 9);
    EXPECT_EQ(host.triTag[2], 9);
    EXPECT_EQ(host.triTag[3], -1);
}

TEST(PolygonSplit, DiagonalToAVertexInTheWedge) {
    // An arrowhead pointing west with its notch at vertex 3: the ear at vertex 1 holds vertex 3, so
    // the diagonal is (1, 3).
    SplitHost host({{0.0, 0.0}, {10.0, 5.0}, {3.0, 0.0}, {10.0, -5.0}}, 1);
    EXPECT_EQ(InnerVertexSearch(1, 2, 4, 1, 4, host.x.data(), host.y.data()), 3);
    host.Split(1);
    EXPECT_EQ(host.Vertices(0), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(host.Flags(0), (std::vector<int16_t>{0, 1, 0}));
    EXPECT_EQ(host.Vertices(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(host.Flags(1), (std::vector<int16_t>{1, 0, 0}));
}

TEST(PolygonSplit, TooFewVerticesDoNothing) {
    for (int n : {2, 0, -3}) {
        SplitHost host({{0.0, 0.0}, {0.0, 1.0}, {1.0, 0.0}}, 1);
        host.N = n;
        host.Split(1);
        EXPECT_EQ(host.outFlags[1], -1);
        EXPECT_EQ(host.triTag[1], -1);
    }
}

TEST(PolygonSplit, VertexHelpers) {
    std::vector<int16_t> flags(5, 0);
    std::vector<double> x{0.0, 3.0, 1.0, 1.0, 2.0}, y(5, 0.0), z(5, 0.0);
    EXPECT_EQ(LeftmostVertex(1, 4, x.data()), 2);
    EXPECT_EQ(LeftmostVertex(4, 4, x.data()), 4);
    SetVertex(6, 7.0, 8.0, 9.0, 4, flags.data(), x.data(), y.data(), z.data());
    CopyVertex(4, 1, flags.data(), x.data(), y.data(), z.data());
    EXPECT_EQ(flags[1], 6);
    EXPECT_EQ(x[1], 7.0);
    EXPECT_EQ(y[1], 8.0);
    EXPECT_EQ(z[1], 9.0);
}

// Convex polygons, clockwise, of vertices at random angles: every triangle is clockwise as the
// polygon is, the triangles cover its area, and an entry's flag is 1 exactly where the edge into it
// within its triangle is a diagonal, not a side of the polygon.
void ExpectSoundSplit(const SplitHost& host, const std::vector<std::pair<double, double>>& vertices) {
    const int N = static_cast<int>(vertices.size());
    double polygonArea = 0.0;
    for (int k = 0; k < N; ++k) {
        const auto& [x1, y1] = vertices[k];
        const auto& [x2, y2] = vertices[(k + 1) % N];
        polygonArea += x1 * y2 - x2 * y1;
    }
    double covered = 0.0;
    for (int t = 0; t < N - 2; ++t) {
        const std::vector<int> v = host.Vertices(t);
        const std::vector<int16_t> flags = host.Flags(t);
        double twiceArea = 0.0;
        for (int k = 0; k < 3; ++k) {
            const auto& [x1, y1] = vertices[v[k] - 1];
            const auto& [x2, y2] = vertices[v[(k + 1) % 3] - 1];
            twiceArea += x1 * y2 - x2 * y1;
            const int previous = v[(k + 2) % 3];
            const bool side = previous % N + 1 == v[k];
            EXPECT_EQ(flags[k], side ? 0 : 1) << "triangle " << t << " entry " << k;
        }
        EXPECT_LT(twiceArea, 0.0) << "triangle " << t;
        covered += twiceArea;
    }
    EXPECT_NEAR(covered, polygonArea, 1e-9 * std::fabs(polygonArea));
}

std::vector<std::pair<double, double>> ConvexPolygon(unsigned seed, int n) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::set<double> angles;
    while (static_cast<int>(angles.size()) < n) angles.insert(turn(random));
    std::vector<std::pair<double, double>> vertices;
    // Descending angles run clockwise.
    for (auto it = angles.rbegin(); it != angles.rend(); ++it)
        vertices.emplace_back(100.0 * std::cos(*it), 100.0 * std::sin(*it));
    return vertices;
}

TEST(PolygonSplit, RandomConvexPolygons) {
    struct ConvexCase {
        unsigned seed;
        int n;
    };
    for (const ConvexCase c : {ConvexCase{1, 5}, ConvexCase{2, 17}, ConvexCase{3, 60}, ConvexCase{4, 250}}) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " n " << c.n);
        const auto vertices = ConvexPolygon(c.seed, c.n);
        SplitHost host(vertices, 1);
        host.Split(3);
        ExpectSoundSplit(host, vertices);
        EXPECT_EQ(host.triTag[c.n - 2], 3);
        EXPECT_EQ(host.triTag[c.n - 1], -1);
    }
}

TEST(PolygonSplit, PositionsAndRangesPastTheirOldLimits) {
    // 12,000 vertices: the outputs run to position 35,995, past 32,767, and the ears wait on the
    // range stack thousands deep, past its old 200 entries.
    const auto vertices = ConvexPolygon(12, 12000);
    SplitHost host(vertices, 1);
    host.Split(2);
    ExpectSoundSplit(host, vertices);
    EXPECT_EQ(host.triTag[11998], 2);
    EXPECT_EQ(host.outFlags[35995], -1);
    EXPECT_NE(host.outZ[35994], 0.0);
}

}  // namespace
}  // namespace norvax
