#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "norvaxlib2.h"
#include "triangulation/survey_fixture.h"
#include "triangulation/written_triangles.h"

// Surveys on which the front used to lay triangles over its own and go round until the stop at
// 2 npts triangles: the run ends by itself, no two triangles overlap, every triangle turns
// counterclockwise with more than the margin's area, and the triangles cover the region but for
// slivers too thin for any triangle the side margin admits.
namespace norvax {
namespace {

using testing::Survey;
using testing::TwiceArea;

struct Coverage {
    double covered = 0.0;      // the triangles' area
    double region = 0.0;       // the area inside the boundary
    double gaps = 0.0;         // the pieces of the region left uncovered
    double largestGap = 0.0;   // the largest of them (pieces that share a corner count as one)
};

// The uncovered pieces are bounded by triangle edges that no other triangle and no boundary edge
// runs back along; grouped by shared corners, each group's edges enclose its area.
Coverage CoverageOf(const Survey& s, const std::vector<testing::Triangle>& triangles) {
    Coverage c;
    for (int32_t k = 1; k < s.Blen(); ++k) {
        const int32_t p = s.boundary[static_cast<size_t>(k)], q = s.boundary[static_cast<size_t>(k) + 1];
        c.region -= (s.X[p] * s.Y[q] - s.X[q] * s.Y[p]) / 2.0;  // clockwise
    }
    std::map<std::pair<int32_t, int32_t>, int> edges;
    for (const auto& [a, b, d] : triangles) {
        c.covered += TwiceArea(s, a, b, d) / 2.0;
        ++edges[{a, b}];
        ++edges[{b, d}];
        ++edges[{d, a}];
    }
    for (int32_t k = 1; k < s.Blen(); ++k) ++edges[{s.boundary[static_cast<size_t>(k)], s.boundary[static_cast<size_t>(k) + 1]}];
    std::vector<std::pair<int32_t, int32_t>> open;
    for (const auto& [e, n] : edges)
        if (edges.find({e.second, e.first}) == edges.end()) open.push_back(e);
    std::vector<int32_t> group(static_cast<size_t>(s.Npts()) + 1);
    std::iota(group.begin(), group.end(), 0);
    auto root = [&](int32_t p) {
        while (group[static_cast<size_t>(p)] != p) p = group[static_cast<size_t>(p)] = group[static_cast<size_t>(group[static_cast<size_t>(p)])];
        return p;
    };
    for (const auto& [u, v] : open) group[static_cast<size_t>(root(u))] = root(v);
    std::map<int32_t, double> gap;
    // The open edges run counterclockwise round the triangles, so clockwise round each gap.
    for (const auto& [u, v] : open) gap[root(u)] -= (s.X[u] * s.Y[v] - s.X[v] * s.Y[u]) / 2.0;
    for (const auto& [g, area] : gap) {
        c.gaps += area;
        c.largestGap = std::max(c.largestGap, area);
    }
    return c;
}

void ExpectSoundCover(const Survey& s, const std::vector<int32_t>& out, int32_t outCount) {
    const std::vector<testing::Triangle> triangles = testing::Records(out, outCount);
    ASSERT_LT(static_cast<int64_t>(triangles.size()), 2 * static_cast<int64_t>(s.Npts()));
    for (const auto& [a, b, c] : triangles) ASSERT_GT(TwiceArea(s, a, b, c), 0.3) << a << " " << b << " " << c;
    // No two triangles overlap: a sweep over the boxes' west sides.
    const SurveyPoints points{s.X.data(), s.Y.data(), s.Npts()};
    std::vector<PlaneTriangle> plane;
    for (const auto& [a, b, c] : triangles) {
        PlaneTriangle t;
        ASSERT_TRUE(MakePlaneTriangle(points, a, b, c, t));
        plane.push_back(t);
    }
    std::sort(plane.begin(), plane.end(), [](const PlaneTriangle& a, const PlaneTriangle& b) { return a.box.minX < b.box.minX; });
    for (size_t i = 0; i < plane.size(); ++i)
        for (size_t j = i + 1; j < plane.size() && plane[j].box.minX < plane[i].box.maxX; ++j)
            ASSERT_FALSE(InsidesMeet(plane[i], plane[j])) << "triangles " << i << " and " << j;
    const Coverage c = CoverageOf(s, triangles);
    // The triangles and the gaps make up the region, and what is left uncovered comes in slivers
    // below the 0.15 that a triangle needs.
    EXPECT_NEAR(c.covered + c.gaps, c.region, 1e-9 * c.region);
    EXPECT_LT(c.largestGap, 0.15);
    EXPECT_GT(c.covered, c.region * (1.0 - 1e-5));
}

std::vector<int32_t> Triangolazione4b(const Survey& s, int32_t& outCount) {
    std::vector<int32_t> out(25001 + 8 * static_cast<size_t>(s.Npts()) + 8, -1);
    const std::vector<uint8_t> usable(static_cast<size_t>(s.Npts()) + 1, 1);
    outCount = 0;
    triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.Breaklines(), s.cnt.data(),
                     s.Nbl(), s.stride, out.data(), &outCount, usable.data());
    return out;
}

TEST(Runaway, SurveysOfEightAndTwentyThousandPointsEnd) {
    for (const int inner : {8000, 20000}) {
        SCOPED_TRACE(inner);
        const Survey s = testing::SiteSurvey(2, inner);
        int32_t outCount = 0;
        const std::vector<int32_t> out = Triangolazione4b(s, outCount);
        ExpectSoundCover(s, out, outCount);
    }
}

TEST(Runaway, ThreeHundredPointsWithWindingBreaklinesEnd) {
    const Survey s = testing::RandomSurvey(4, 40, 300, testing::Breaklines::Winding);
    int32_t outCount = 0;
    const std::vector<int32_t> out = Triangolazione4b(s, outCount);
    ExpectSoundCover(s, out, outCount);
}

TEST(Runaway, HostPassesEnd) {
    // The host-driven passes of Tri4 end as well, with the one-call form's records.
    const Survey s = testing::SiteSurvey(2, 8000);
    int32_t outCount = 0;
    const std::vector<int32_t> out = Triangolazione4b(s, outCount);
    const size_t room = static_cast<size_t>(s.Blen()) + 8 * static_cast<size_t>(s.Npts());
    std::vector<int32_t> edges(2 * room + 3, 0), passes(4 * room + 8, 0);
    std::vector<uint8_t> closed(room + 1, 0);
    const std::vector<uint8_t> usable(static_cast<size_t>(s.Npts()) + 1, 1);
    for (int32_t k = 1; k < s.Blen(); ++k) {
        edges[2 * static_cast<size_t>(k) + 1] = s.boundary[static_cast<size_t>(k)];
        edges[2 * static_cast<size_t>(k) + 2] = s.boundary[static_cast<size_t>(k) + 1];
    }
    int32_t first = 0, count = s.Blen() - 1, passCount = 0, calls = 0;
    while (count > first && calls < 10000) {
        Tri4(s.Npts(), s.X.data(), s.Y.data(), s.Breaklines(), s.cnt.data(), s.Nbl(), s.stride, edges.data(), &first,
             &count, closed.data(), usable.data(), passes.data(), &passCount);
        ++calls;
    }
    ASSERT_LE(count, first);
    EXPECT_EQ(testing::Records(passes, passCount), testing::Records(out, outCount));
}

}  // namespace
}  // namespace norvax
