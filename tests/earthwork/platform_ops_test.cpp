#include "earthwork/platform_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/nearest_vertex.h"
#include "earthwork/row_cache.h"
#include "earthwork/working_outline.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::ModelOutline;
using testing::PointList;
using testing::Record;
using testing::Square;

// A U: the row y = 5 crosses it at x = 0, 10, 20 and 30, with two inside spans.
ModelOutline TwoSpanOutline() {
    return ModelOutline{{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 3}, {10, 3}, {10, 10}, {0, 10}, {0, 0}};
}

TEST(RowCache, AscendingRowFindsBothSpans) {
    const ModelOutline u = TwoSpanOutline();
    RowCache rows(u.X.data(), u.Y.data(), u.M(), RowBand);
    EXPECT_TRUE(rows.Inside(5, 5));
    EXPECT_FALSE(rows.Inside(15, 5));
    EXPECT_TRUE(rows.Inside(25, 5));
    EXPECT_FALSE(rows.Inside(35, 5));
}

TEST(RowCache, DescendingRowFindsOnlyTheRightSpan) {
    const ModelOutline u = TwoSpanOutline();
    RowCache rows(u.X.data(), u.Y.data(), u.M(), RowBand);
    EXPECT_TRUE(rows.Inside(25, 5));
    // The cursor never moves back within a cached row.
    EXPECT_FALSE(rows.Inside(5, 5));
}

TEST(RowCache, PointOnACrossingIsOutside) {
    const ModelOutline square = Square(0);
    RowCache rows(square.X.data(), square.Y.data(), square.M(), RowBand);
    EXPECT_FALSE(rows.Inside(0, 5));
    EXPECT_TRUE(rows.Inside(0.001f, 5));
    EXPECT_FALSE(rows.Inside(10, 5));
}

TEST(RowCache, PointWithinTheBandUsesTheCachedRow) {
    // Crossings of the row 9.9 hold (5, 10.2), which lies north of the square.
    const ModelOutline square = Square(0);
    RowCache wide(square.X.data(), square.Y.data(), square.M(), RowBand);
    EXPECT_TRUE(wide.Inside(5, 9.9f));
    EXPECT_TRUE(wide.Inside(6, 10.2f));
    RowCache narrow(square.X.data(), square.Y.data(), square.M(), LevelRowBand);
    EXPECT_TRUE(narrow.Inside(5, 9.9f));
    EXPECT_FALSE(narrow.Inside(6, 10.2f));
}

TEST(RowCache, RowWithMoreCrossingsThanAFixedArrayWouldHold) {
    // A comb of 50 teeth: the row y = 5 crosses it 100 times.
    ModelOutline comb;
    comb.Add(0, 0, 0);
    for (int tooth = 0; tooth < 50; ++tooth) {
        comb.Add(tooth * 4.0 + 1, 0, 0);
        comb.Add(tooth * 4.0 + 1, 10, 0);
        comb.Add(tooth * 4.0 + 3, 10, 0);
        comb.Add(tooth * 4.0 + 3, 0, 0);
    }
    comb.Add(200, 0, 0);
    comb.Add(200, -1, 0);
    comb.Add(0, -1, 0);
    comb.Add(0, 0, 0);
    RowCache rows(comb.X.data(), comb.Y.data(), comb.M(), RowBand);
    for (int tooth = 0; tooth < 50; ++tooth) {
        EXPECT_FALSE(rows.Inside(tooth * 4.0f, 5)) << tooth;
        EXPECT_TRUE(rows.Inside(tooth * 4.0f + 2, 5)) << tooth;
    }
}

// Point lists in the orders a walk meets: unit rows that floats round together in pairs (y0 on a
// half unit above 2^23), rows within and just beyond each band, scattered points, one y for all,
// y values that are not numbers or infinite, and y wandering to and fro across each band, where
// a point far from the one before may still lie within the band of the cached row.
std::vector<std::vector<Vec3f>> WalkOrders() {
    std::vector<std::vector<Vec3f>> lists(8, std::vector<Vec3f>(1));
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 24; ++i) {
            lists[0].push_back({0.25f + i, static_cast<float>(9000011.5 - j), 0});
            // Rows 0.04, 0.3 and 0.6 apart, some row starts repeated.
            const float y = 12.0f - 0.04f * (j % 3) - 0.3f * (j / 3 % 2) - 0.6f * (j / 6);
            lists[1].push_back({-1.0f + i, y, 0});
            lists[3].push_back({-1.0f + i * 0.5f, 5.0f, 0});
        }
    unsigned seed = 99;
    for (int k = 0; k < 300; ++k) {
        seed = seed * 1103515245u + 12345u;
        const float x = static_cast<float>(seed % 2600) / 100.0f - 2.0f;
        seed = seed * 1103515245u + 12345u;
        lists[2].push_back({x, static_cast<float>(seed % 1400) / 100.0f - 1.0f, 0});
        seed = seed * 1103515245u + 12345u;
        lists[6].push_back({x, 5.0f + 0.1f * static_cast<float>(seed % 13), 0});
        lists[7].push_back({x, 5.0f + 0.02f * static_cast<float>(seed % 9), 0});
    }
    lists[4] = lists[1];
    for (size_t k = 7; k < lists[4].size(); k += 29) lists[4][k].y = k % 2 ? NAN : INFINITY;
    lists[5] = lists[0];
    for (size_t k = 3; k < lists[5].size(); k += 41) lists[5][k].y = -INFINITY;
    return lists;
}

// A comb of four teeth pointing south over x 0..22, y 0..12: rows cross it up to eight times.
ModelOutline Comb() {
    ModelOutline comb{{0, 12}, {22, 12}, {22, 1}};
    for (int tooth = 3; tooth >= 0; --tooth) {
        const double x = tooth * 6.0;
        comb.Add(x + 4, 1, 0);
        if (tooth > 0) comb.Add(x + 4, 9, 0), comb.Add(x, 9, 0), comb.Add(x, 1, 0);
    }
    comb.Add(0, 1, 0);
    comb.Add(0, 12, 0);
    return comb;
}

TEST(RowCache, FollowingPointsLeavesTheStateOfInsideCallsOnThem) {
    const ModelOutline comb = Comb();
    for (double band : {LevelRowBand, RowBand}) {
        for (const std::vector<Vec3f>& points : WalkOrders()) {
            const int n = static_cast<int>(points.size()) - 1;
            RowCache whole(comb.X.data(), comb.Y.data(), comb.M(), band);
            std::vector<bool> inside(n + 1);
            for (int k = 1; k <= n; ++k) inside[k] = whole.Inside(points[k].x, points[k].y);
            // Follow records first..last after Inside calls on 1..first - 1, then answer the rest.
            for (int first = 1; first <= n + 1; first += 7) {
                for (int last = first - 1; last <= n; last += 5) {
                    RowCache block(comb.X.data(), comb.Y.data(), comb.M(), band);
                    for (int k = 1; k < first; ++k) block.Inside(points[k].x, points[k].y);
                    block.Follow(points.data(), first, last);
                    for (int k = last + 1; k <= n; ++k)
                        ASSERT_EQ(block.Inside(points[k].x, points[k].y), inside[k])
                            << "band " << band << " first " << first << " last " << last << " point " << k;
                }
            }
        }
    }
}

// The point (6, 10.2) lies north of the square, 0.3 from the row 9.9 whose crossings the point
// before it computed. LevelWithSlopes gives it crossings of its own, so it gets the height it gets
// alone; the operations with the wide band take it for a point of the cached row, inside.
TEST(RowCache, EachOperationKeepsTheCachedRowWithinItsOwnBand) {
    using Operation = bool (*)(Vec3f*, int, const double*, const double*, const double*, int, const ModelParams&);
    const Operation level = [](Vec3f* p, int n, const double* X, const double* Y, const double* Z, int m,
                               const ModelParams& r) { return LevelWithSlopes(p, n, X, Y, Z, m, r, false); };
    const struct {
        const char* name;
        Operation run;
        bool cachedRow;
    } cases[] = {{"LevelWithSlopes", level, false}, {"RoadJunctionSlopes", RoadJunctionSlopes, true},
                 {"DigPit", DigPit, true}};
    const ModelOutline square = Square(10);
    ModelParams params = Record("");
    params.angle1 = 45;
    params.level = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointList alone{{6, 10.2f, 20}};
        c.run(alone.Data(), 1, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
        PointList afterRow{{5, 9.9f, 20}, {6, 10.2f, 20}};
        c.run(afterRow.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
        if (c.cachedRow)
            EXPECT_NE(afterRow.Z(2), alone.Z(1));
        else
            EXPECT_EQ(afterRow.Z(2), alone.Z(1));
    }
}

TEST(NearestVertex, FirstVertexWithinOneUnitEndsTheSearch) {
    // Vertex 3 lies 0.5 away, vertex 7 only 0.2.
    ModelOutline outline{{50, 50}, {60, 50}, {10.5, 10}, {70, 50}, {80, 50}, {90, 50}, {10, 10.2}, {50, 50}};
    const NearestVertex nearest = NearestVertexSearch(outline.X.data(), outline.Y.data(), outline.M()).Find(10, 10);
    EXPECT_EQ(nearest.index, 3);
    EXPECT_EQ(nearest.distance, 0.5f);
}

TEST(NearestVertex, EqualDistancesTakeTheLowerIndexAndVertexMIsNotVisited) {
    ModelOutline outline{{50, 50}, {13, 14}, {60, 50}, {70, 50}, {13, 6}, {50, 50}};
    const NearestVertex tie = NearestVertexSearch(outline.X.data(), outline.Y.data(), outline.M()).Find(10, 10);
    EXPECT_EQ(tie.index, 2);
    EXPECT_EQ(tie.distance, 5.0f);
    // An open outline's last vertex is never a candidate.
    ModelOutline open{{50, 50}, {10, 11}};
    EXPECT_EQ(NearestVertexSearch(open.X.data(), open.Y.data(), open.M()).Find(10, 10).index, 1);
}

TEST(NearestVertex, NothingWithinTheStartingDistance) {
    const ModelOutline square = Square(0);
    // Squared distance about 1e12, beyond the 5e11 start.
    EXPECT_EQ(NearestVertexSearch(square.X.data(), square.Y.data(), square.M()).Find(1e6f, 0).index, 0);
    EXPECT_EQ(NearestVertexSearch(square.X.data(), square.Y.data(), 1).Find(5, 5).index, 0);
}

// The search as a plain scan of every vertex, to hold the search's shortcuts against.
NearestVertex ScanEveryVertex(float x, float y, const ModelOutline& outline) {
    float best = 5e11f;
    NearestVertex nearest;
    for (int j = 1; j <= outline.M() - 1; ++j) {
        const double dx = x - outline.X[j];
        const double dy = y - outline.Y[j];
        const float d2 = static_cast<float>(dx * dx + dy * dy);
        if (d2 < 1.0f) return NearestVertex{j, std::sqrt(d2)};
        if (d2 < best) {
            best = d2;
            nearest.index = j;
        }
    }
    if (nearest.index != 0) nearest.distance = std::sqrt(best);
    return nearest;
}

TEST(NearestVertex, AgreesWithTheScanOfEveryVertexOnADensifiedOutline) {
    // A wavy closed outline densified at 0.8, with a doubled vertex and a far-off spike, and points
    // in row order and in a scattered order, near and far.
    ModelOutline outline;
    for (int k = 0; k < 400; ++k) {
        const double a = k * 2.0 * M_PI / 400.0;
        const double r = 50.0 + 6.0 * std::sin(7.0 * a);
        outline.Add(100.0 + r * std::cos(a), 100.0 + r * std::sin(a), 0.0);
        if (k == 123) outline.Add(outline.X.back(), outline.Y.back(), 0.0);
        if (k == 250) outline.Add(400.0, 90.0, 0.0);
    }
    outline.Add(outline.X[1], outline.Y[1], 0.0);
    std::vector<std::pair<float, float>> points;
    for (int j = 200; j >= 0; j -= 3)
        for (int i = -20; i <= 420; i += 3) points.emplace_back(static_cast<float>(i), static_cast<float>(j));
    unsigned seed = 12345;
    for (int k = 0; k < 3000; ++k) {
        seed = seed * 1103515245u + 12345u;
        const float x = static_cast<float>(seed % 50000) / 100.0f - 50.0f;
        seed = seed * 1103515245u + 12345u;
        points.emplace_back(x, static_cast<float>(seed % 30000) / 100.0f - 50.0f);
    }
    NearestVertexSearch search(outline.X.data(), outline.Y.data(), outline.M());
    int early = 0;
    for (const auto& [x, y] : points) {
        const NearestVertex expected = ScanEveryVertex(x, y, outline);
        const NearestVertex found = search.Find(x, y);
        ASSERT_EQ(found.index, expected.index) << x << " " << y;
        ASSERT_EQ(found.distance, expected.distance) << x << " " << y;
        if (expected.distance < 1.0f) ++early;
    }
    EXPECT_GT(early, 0);
}

// Outlines of every kind the search meets: densified polygons near 0 and near 1e7 (on half units,
// where floats round coordinates together), round and wavy ones, scattered vertices, a lattice
// full of equal distances and repeated vertices, a line walked to and fro, lines that bend by less
// and by more than a run keeps, vertices that are not numbers or infinite, and the smallest
// outlines.
std::vector<std::pair<const char*, ModelOutline>> SearchOutlines() {
    std::vector<std::pair<const char*, ModelOutline>> outlines;
    unsigned seed = 2024;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const auto densified = [](std::vector<double> X, std::vector<double> Y, double spacing) {
        WorkingOutline dense;
        DensifyOutline(X.data(), Y.data(), nullptr, static_cast<int>(X.size()) - 1, {spacing},
                       [](double, double) { return 0.0; }, dense);
        ModelOutline outline;
        for (int j = 1; j <= dense.Count(); ++j) outline.Add(dense.X[j], dense.Y[j], 0.0);
        return outline;
    };
    for (const double origin : {0.0, 9000000.5}) {
        std::vector<double> X{0.0}, Y{0.0};
        for (int k = 0; k <= 7; ++k) {
            const double a = -2.0 * M_PI * (k % 7) / 7, r = k % 2 ? 30.0 : 45.0;
            X.push_back(origin + 60 + r * std::cos(a));
            Y.push_back(origin + 50 + r * std::sin(a));
        }
        outlines.emplace_back(origin == 0.0 ? "densified star" : "densified star at 1e7", densified(X, Y, 0.8));
    }
    outlines.emplace_back("densified square", densified({0, 10, 110, 110, 10, 10}, {0, 10, 10, 90, 90, 10}, 0.8f));
    // Round outlines: a polygon of many short edges, and one with a vertex every 0.8 units, none
    // three in one line.
    for (const auto& [corners, origin] : {std::pair{60, 0.0}, std::pair{400, 0.0}, std::pair{400, 8400000.5}}) {
        std::vector<double> X{0.0}, Y{0.0};
        for (int k = 0; k <= corners; ++k) {
            const double a = 2.0 * M_PI * (k % corners) / corners;
            X.push_back(origin + 60 + 50 * std::cos(a));
            Y.push_back(origin + 50 + 50 * std::sin(a));
        }
        outlines.emplace_back(corners == 60 ? "many corners" : origin == 0.0 ? "round" : "round at 1e7",
                              densified(X, Y, 0.8));
    }
    ModelOutline wavy;
    for (int k = 0; k <= 300; ++k) {
        const double a = 2.0 * M_PI * (k % 300) / 300, r = 40.0 + 8.0 * std::sin(5.0 * a);
        wavy.Add(60 + r * std::cos(a), 50 + r * std::sin(a), 0);
    }
    outlines.emplace_back("wavy", wavy);
    ModelOutline scattered;
    for (int k = 0; k < 300; ++k) scattered.Add(next(12000) / 100.0, next(10000) / 100.0, 0);
    outlines.emplace_back("scattered", scattered);
    ModelOutline lattice;
    for (int k = 0; k < 400; ++k) lattice.Add(next(24) * 5.0, next(20) * 5.0, 0);
    for (int k = 0; k < 40; ++k) lattice.Add(lattice.X[k + 1], lattice.Y[k + 1], 0);
    outlines.emplace_back("lattice with repeats", lattice);
    ModelOutline toAndFro;
    for (int k = 0; k < 200; ++k) {
        const double t = (k % 50 < 25 ? k % 50 : 50 - k % 50) * 0.8 + (k / 50) * 0.3;
        toAndFro.Add(10 + t * 0.6, 20 + t * 0.8, 0);
        if (k % 17 == 0) toAndFro.Add(toAndFro.X.back(), toAndFro.Y.back(), 0);
    }
    outlines.emplace_back("line to and fro", toAndFro);
    ModelOutline bends;
    for (int k = 0; k < 300; ++k)
        bends.Add(k * 0.8, 40 + (k < 150 ? 5e-5 : 2e-4) * ((k * 7) % 5), 0);
    outlines.emplace_back("slight bends", bends);
    ModelOutline holes = outlines[0].second;
    for (size_t k = 5; k < holes.X.size(); k += 37) (k % 2 ? holes.X[k] : holes.Y[k]) = k % 3 ? NAN : INFINITY;
    outlines.emplace_back("not numbers", holes);
    outlines.emplace_back("one vertex", ModelOutline{{5, 5}});
    outlines.emplace_back("two vertices", ModelOutline{{5, 5}, {9, 8}});
    outlines.emplace_back("one place", ModelOutline{{5, 5}, {5, 5}, {5, 5}, {5, 5}});
    outlines.emplace_back("none", ModelOutline{});
    return outlines;
}

// Points in row order over the outline and around it, rows at grid steps and between; then
// points on vertices, at exactly 1 unit and midway between two vertices (equal distances), far
// off (beyond the 5e11 start), scattered, and not numbers.
std::vector<std::pair<float, float>> SearchPoints(const ModelOutline& outline, unsigned seed) {
    double minX = 0, maxX = 100, minY = 0, maxY = 100;
    for (int j = 1; j <= outline.M(); ++j) {
        if (!std::isfinite(outline.X[j]) || !std::isfinite(outline.Y[j])) continue;
        minX = j == 1 ? outline.X[j] : std::min(minX, outline.X[j]), maxX = std::max(maxX, outline.X[j]);
        minY = j == 1 ? outline.Y[j] : std::min(minY, outline.Y[j]), maxY = std::max(maxY, outline.Y[j]);
    }
    std::vector<std::pair<float, float>> points;
    const double w = maxX - minX + 60, h = maxY - minY + 60;
    for (double y = maxY + 30; y >= minY - 30; y -= h / 37)
        for (double x = minX - 30; x <= maxX + 30; x += 1.0) points.emplace_back(x, y);
    for (int j = 1; j + 1 <= outline.M(); ++j) {
        const float x = static_cast<float>(outline.X[j]), y = static_cast<float>(outline.Y[j]);
        points.emplace_back(x, y);
        points.emplace_back(x + 1.0f, y);
        points.emplace_back(x, y - 0.999f);
        points.emplace_back(static_cast<float>((outline.X[j] + outline.X[j + 1]) / 2),
                            static_cast<float>((outline.Y[j] + outline.Y[j + 1]) / 2));
    }
    for (int k = 0; k < 2000; ++k) {
        seed = seed * 1103515245u + 12345u;
        const double u = (seed >> 8) % 10000 / 10000.0;
        seed = seed * 1103515245u + 12345u;
        const double v = (seed >> 8) % 10000 / 10000.0;
        points.emplace_back(minX - 30 + u * w, minY - 30 + v * h);
        if (k % 100 == 0) points.emplace_back(minX + 1e6f, minY);
    }
    points.emplace_back(NAN, 0.0f);
    points.emplace_back(minX, INFINITY);
    points.emplace_back(minX, minY);
    return points;
}

TEST(NearestVertex, AgreesWithTheScanOfEveryVertexOnEveryKindOfOutline) {
    for (const auto& [name, outline] : SearchOutlines()) {
        SCOPED_TRACE(name);
        NearestVertexSearch search(outline.X.data(), outline.Y.data(), outline.M());
        int early = 0, found = 0;
        for (const auto& [x, y] : SearchPoints(outline, 7)) {
            const NearestVertex expected = ScanEveryVertex(x, y, outline);
            const NearestVertex nearest = search.Find(x, y);
            ASSERT_EQ(nearest.index, expected.index) << x << " " << y;
            ASSERT_EQ(nearest.distance, expected.distance) << x << " " << y;
            early += expected.index != 0 && expected.distance < 1.0f;
            found += expected.index != 0;
        }
        if (outline.M() > 1) {
            EXPECT_GT(early, 0);
            EXPECT_GT(found, 1000);
        }
    }
}

TEST(NearestVertex, EqualDistancesTakeTheLowerIndexWhicheverIsMeasuredFirst) {
    // Two upright lines from vertex 1 at (0, 0) and vertex 3 at (10, 0). From (9, -50) vertex 3 is
    // nearer and its line is measured first; from (5, -50), the search going on from there, both
    // lie exactly sqrt(2525) away.
    ModelOutline outline{{0, 0}, {0, 100}, {10, 0}, {10, 100}, {0, 0}};
    NearestVertexSearch search(outline.X.data(), outline.Y.data(), outline.M());
    EXPECT_EQ(search.Find(9, -50).index, 3);
    const NearestVertex tie = search.Find(5, -50);
    EXPECT_EQ(tie.index, 1);
    EXPECT_EQ(tie.distance, std::sqrt(2525.0f));
}

TEST(NearestVertex, EarlierVertexWithinOneUnitWinsOverTheLastOneFound) {
    // Vertex 5 and vertex 40 lie far apart in the list but close in plan; the rest lie far off.
    ModelOutline outline;
    for (int j = 1; j <= 40; ++j) outline.Add(j * 10.0, 100.0, 0.0);
    outline.X[5] = 0.0, outline.Y[5] = 0.85;
    outline.X[40] = 0.0, outline.Y[40] = 0.3;
    outline.Add(outline.X[1], outline.Y[1], 0.0);
    NearestVertexSearch search(outline.X.data(), outline.Y.data(), outline.M());
    EXPECT_EQ(search.Find(0, -0.2f).index, 40);
    // Vertex 40 is nearer, but vertex 5, within 1 unit, comes first.
    EXPECT_EQ(search.Find(0, 0.3f).index, 5);
}

TEST(LevelWithSlopes, ExcavationOnlyNeverRaisesAPoint) {
    const ModelOutline square = Square(0);
    ModelParams params = Record("");
    params.angle1 = 45;
    params.level = 5;
    // Inside below the level; outside below the fill slope 5 - 2t; outside above the cut slope.
    PointList points{{5, 5, 2}, {12, 0, 1}, {14, 0, 20}};
    LevelWithSlopes(points.Data(), 3, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, true);
    EXPECT_EQ(points.Z(1), 2.0f);
    EXPECT_EQ(points.Z(2), 1.0f);
    EXPECT_EQ(points.Z(3), 8.99999905f);  // cut to 4t + 5
    points = PointList{{5, 5, 2}, {12, 0, 1}};
    LevelWithSlopes(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, false);
    EXPECT_EQ(points.Z(1), 5.0f);
    EXPECT_EQ(points.Z(2), 3.00000048f);
}

TEST(LevelWithSlopes, NoOutlineOrNoPointsChangeNothing) {
    const ModelOutline one{{0, 0}};
    ModelParams params = Record("");
    params.level = 5;
    PointList points{{0, 0, 20}, {3, 0, 20}};
    LevelWithSlopes(points.Data(), 2, one.X.data(), one.Y.data(), one.Z.data(), one.M(), params, false);
    EXPECT_EQ(points.Z(1), 20.0f);
    EXPECT_EQ(points.Z(2), 20.0f);
    const ModelOutline square = Square(0);
    LevelWithSlopes(points.Data(), 0, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params, false);
    EXPECT_EQ(points.Z(1), 20.0f);
}

struct ReachCase {
    const char* name;
    double reach;
    float expected;  // of (12, 0) at height 20, 2 from vertex 2 at height 10
};

TEST(RoadJunctionSlopes, ReachRule) {
    const ReachCase cases[] = {
        {"ZeroReachesEverywhere", 0.0, 11.999999f},
        {"NegativeReachesNowhere", -1.0, 20.0f},
        {"ExactlyAtTheReachIsLeftAlone", 2.0, 20.0f},
        {"JustBeyondTheDistance", 2.0001, 11.999999f},
    };
    const ModelOutline square = Square(10);
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelParams params = Record("raccordo strada");
        params.angle1 = 45;
        params.reach = c.reach;
        PointList points{{5, 5, 3}, {12, 0, 20}};
        RoadJunctionSlopes(points.Data(), 2, square.X.data(), square.Y.data(), square.Z.data(), square.M(), params);
        EXPECT_EQ(points.Z(1), 3.0f);
        EXPECT_EQ(points.Z(2), c.expected);
    }
}

TEST(RoadJunctionSlopes, SlopesHangFromTheNearestVertexHeight) {
    // Vertex 3 at height 4: (12, 12) is 2.828 from it, filled up to 4 - 2.828 t2 with t2 = tan 30.
    ModelOutline outline{{0, 0, 10}, {10, 0, 10}, {10, 10, 4}, {0, 10, 10}, {0, 0, 10}};
    ModelParams params = Record("raccordo strada");
    params.angle1 = 45;
    params.angle2 = 30;
    PointList points{{12, 12, -50}};
    RoadJunctionSlopes(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), params);
    EXPECT_EQ(points.Z(1), 2.36700726f);
}

}  // namespace
}  // namespace norvax
