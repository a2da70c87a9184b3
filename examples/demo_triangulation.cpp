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
// Survey points closer than this to an earlier kept point are dropped.
constexpr double DuplicateTolerance = 0.5;
constexpr int32_t BreaklineStride = 101;

}  // namespace

void DemoTriangulation(const char* outputDir) {
    // A plot of about 600 x 400 m: its boundary an ellipse of 32 survey points listed clockwise, a
    // road kerb of 12 points across it as the breakline, and 3000 shots over the plot's box, some
    // of them outside the boundary, a few of them repeated.
    std::vector<double> X{0.0}, Y{0.0};
    auto add = [&](double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        return static_cast<int32_t>(X.size()) - 1;
    };
    std::vector<int32_t> boundary{0};
    for (int k = 0; k < 32; ++k) {
        const double angle = -2.0 * Pi * k / 32;
        boundary.push_back(add(2000.0 + 300.0 * std::cos(angle), 6000.0 + 200.0 * std::sin(angle)));
    }
    boundary.push_back(boundary[1]);
    std::vector<int32_t> breaklines(2 * BreaklineStride, 0);
    std::vector<int32_t> cnt{0, 12};
    for (int k = 1; k <= 12; ++k)
        breaklines[BreaklineStride + k] = add(1780.0 + 40.0 * k, 5930.0 + 25.0 * std::sin(k * 0.6) + 6.0 * k);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> east(1700.0, 2300.0), north(5800.0, 6200.0);
    for (int k = 0; k < 3000; ++k) {
        const double x = east(random);
        add(x, north(random));
        if (k % 500 == 0) add(x + 0.1, Y.back() - 0.1);
    }
    const int32_t npts = static_cast<int32_t>(X.size()) - 1;
    const int32_t blen = static_cast<int32_t>(boundary.size()) - 1;

    std::vector<uint8_t> usable(npts + 1, 1);
    std::vector<int32_t> list(npts + 1, 0);
    int32_t kept = 0;
    TestTriangolazione3(npts, X.data(), Y.data(), boundary.data(), blen, usable.data(), DuplicateTolerance, list.data(),
                        &kept);
    std::printf("triangulation: %d survey points, %d usable inside the boundary of %d points\n", npts, kept,
                blen - 1);

    // No triangulation of n points has 2n triangles: room for that beyond the cleared range.
    std::vector<int32_t> out(25001 + 8 * static_cast<size_t>(npts), 0);
    int32_t outCount = 0;
    triangolazione4b(npts, X.data(), Y.data(), boundary.data(), blen, breaklines.data(), cnt.data(), 1,
                     BreaklineStride, out.data(), &outCount, usable.data());
    std::printf("  advancing front with one breakline of %d points: %d triangles\n", cnt[1], outCount / 4);
    WriteTriangulationPlan({X.data(), Y.data(), npts, out.data(), outCount, boundary.data(), blen, breaklines.data(),
                            cnt.data(), 1, BreaklineStride},
                           std::filesystem::path(outputDir) / "triangulation.png");
    std::printf("\n");
}
