#include "demo_triangulation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "demo.h"
#include "demo_plan_views.h"
#include "norvaxlib2.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// Survey points closer than this to an earlier kept point are dropped: the repeated shots, and the
// few random ones that fall as close.
constexpr double DuplicateTolerance = 0.15;
// Shots inside the boundary.
constexpr int InsideShots = 20000;
// The plot: an ellipse of 300 x 200 m half-axes around (2000, 6000).
constexpr double CentreX = 2000.0, CentreY = 6000.0, HalfWidth = 300.0, HalfHeight = 200.0;

}  // namespace

TriangulationSurvey TriangulateDemoSurvey() {
    // The boundary: the ellipse in 32 survey points listed clockwise. The breakline: a road kerb of
    // 12 points across it. The shots: random over the plot's box until 20,000 lie inside the ellipse
    // (a little inside, clear of the boundary's chords); those outside stay in the survey for the
    // filter to drop, and every 500th shot is repeated 0.1 m away.
    TriangulationSurvey s;
    s.X = {0.0};
    s.Y = {0.0};
    auto add = [&](double x, double y) {
        s.X.push_back(x);
        s.Y.push_back(y);
        return static_cast<int32_t>(s.X.size()) - 1;
    };
    s.boundary = {0};
    for (int k = 0; k < 32; ++k) {
        const double angle = -2.0 * Pi * k / 32;
        s.boundary.push_back(add(CentreX + HalfWidth * std::cos(angle), CentreY + HalfHeight * std::sin(angle)));
    }
    s.boundary.push_back(s.boundary[1]);
    s.breaklines.assign(2 * static_cast<size_t>(s.breaklineStride), 0);
    s.cnt = {0, 12};
    for (int k = 1; k <= 12; ++k)
        s.breaklines[static_cast<size_t>(s.breaklineStride) + k] =
            add(1780.0 + 40.0 * k, 5930.0 + 25.0 * std::sin(k * 0.6) + 6.0 * k);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> east(CentreX - HalfWidth, CentreX + HalfWidth);
    std::uniform_real_distribution<double> north(CentreY - HalfHeight, CentreY + HalfHeight);
    for (int inside = 0, k = 0; inside < InsideShots; ++k) {
        const double x = east(random), y = north(random);
        add(x, y);
        const double u = (x - CentreX) / HalfWidth, v = (y - CentreY) / HalfHeight;
        if (u * u + v * v < 0.98) ++inside;
        if (k % 500 == 0) add(x + 0.1, y - 0.1);
    }

    s.usable.assign(static_cast<size_t>(s.Npts()) + 1, 1);
    std::vector<int32_t> list(static_cast<size_t>(s.Npts()) + 1, 0);
    int32_t kept = 0;
    TestTriangolazione3(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.usable.data(),
                        DuplicateTolerance, list.data(), &kept);
    // No triangulation of n points has 2n triangles: room for that beyond the cleared range.
    s.out.assign(25001 + 8 * static_cast<size_t>(s.Npts()), 0);
    triangolazione4b(s.Npts(), s.X.data(), s.Y.data(), s.boundary.data(), s.Blen(), s.breaklines.data(),
                     s.cnt.data(), s.Nbl(), s.breaklineStride, s.out.data(), &s.outCount, s.usable.data());
    return s;
}

void DemoTriangulation(const char* outputDir) {
    const TriangulationSurvey s = TriangulateDemoSurvey();
    int32_t usable = 0;
    for (int32_t p = 1; p <= s.Npts(); ++p) usable += s.usable[static_cast<size_t>(p)] == 1 ? 1 : 0;
    std::printf("triangulation: %d survey points (%d shots inside the boundary), %d usable inside the boundary of %d "
                "points\n",
                s.Npts(), InsideShots, usable, s.Blen() - 1);
    std::printf("  advancing front with one breakline of %d points: %d triangles\n", s.cnt[1], s.outCount / 4);
    WriteTriangulationPlan({s.X.data(), s.Y.data(), s.Npts(), s.out.data(), s.outCount, s.boundary.data(), s.Blen(),
                            s.breaklines.data(), s.cnt.data(), s.Nbl(), s.breaklineStride},
                           std::filesystem::path(outputDir) / "triangulation.png");
    std::printf("\n");
}
