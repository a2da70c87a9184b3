#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "norvaxlib2.h"

namespace {

constexpr double Side = 1000.0;

// A survey of a 1000 m square: a clockwise boundary of 40 points along its sides, 5 breaklines of 8
// points (gently winding lines across the square, such as kerbs or ridges, that cross nothing) and
// random points up to `points` in all, as 1-based host arrays.
struct SquareSurvey {
    std::vector<double> X{0.0}, Y{0.0};
    std::vector<int32_t> boundary{0};
    static constexpr int32_t Stride = 101;
    std::vector<int32_t> breaklines = std::vector<int32_t>(6 * Stride, 0);
    std::vector<int32_t> cnt = std::vector<int32_t>(6, 0);
    std::vector<uint8_t> usable;

    explicit SquareSurvey(int points) {
        // Ten points a side, from the south-west corner northwards, so the region lies to the right.
        const double corner[5][2] = {{0, 0}, {0, Side}, {Side, Side}, {Side, 0}, {0, 0}};
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < 10; ++k) {
                const double t = k / 10.0;
                boundary.push_back(Add(corner[side][0] + t * (corner[side + 1][0] - corner[side][0]),
                                       corner[side][1] + t * (corner[side + 1][1] - corner[side][1])));
            }
        boundary.push_back(1);
        for (int j = 1; j <= 5; ++j) {
            cnt[j] = 8;
            for (int k = 1; k <= 8; ++k)
                breaklines[j * Stride + k] = Add(100.0 + 800.0 * (k - 1) / 7.0, Side * j / 6.0 + 20.0 * std::sin(k));
        }
        std::mt19937 random(2024);
        std::uniform_real_distribution<double> inside(1.0, Side - 1.0);
        while (Npts() < points) {
            const double x = inside(random);
            Add(x, inside(random));
        }
        usable.assign(X.size(), 1);
    }
    int32_t Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        return static_cast<int32_t>(X.size()) - 1;
    }
    int32_t Npts() const { return static_cast<int32_t>(X.size()) - 1; }
    int32_t Blen() const { return static_cast<int32_t>(boundary.size()) - 1; }
};

// Twice the area of the records out[1..outCount], counterclockwise positive.
double RecordArea(const SquareSurvey& survey, const std::vector<int32_t>& out, int32_t outCount) {
    double twice = 0.0;
    for (int32_t k = 1; k + 3 <= outCount; k += 4) {
        const int32_t a = out[k + 1], b = out[k + 2], c = out[k + 3];
        twice += (survey.X[b] - survey.X[a]) * (survey.Y[c] - survey.Y[a]) -
                 (survey.Y[b] - survey.Y[a]) * (survey.X[c] - survey.X[a]);
    }
    return twice / 2.0;
}

void BM_triangolazione4b(benchmark::State& state) {
    const SquareSurvey survey(static_cast<int>(state.range(0)));
    std::vector<int32_t> out(25001 + 16 * static_cast<size_t>(survey.Npts()) + 64, 0);
    int32_t outCount = 0;
    for (auto _ : state) {
        triangolazione4b(survey.Npts(), survey.X.data(), survey.Y.data(), survey.boundary.data(), survey.Blen(),
                         survey.breaklines.data(), survey.cnt.data(), 5, SquareSurvey::Stride, out.data(), &outCount,
                         survey.usable.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = outCount / 4;
    // A complete run over n points in this boundary gives 2n - 42 triangles. A front that lays
    // triangles over its own runs until the stop at 2n triangles: such a figure times a run that
    // was cut off, and says so here.
    state.counters["stopped_at_2n"] = outCount / 4 >= 2 * survey.Npts() ? 1 : 0;
    // The share of the square the triangles cover (above 1 where they overlap).
    state.counters["area_covered"] = RecordArea(survey, out, outCount) / (Side * Side);
    state.SetItemsProcessed(state.iterations() * survey.Npts());
}
// The surveyor's sizes, from a small plot to a large site; 10,000 and 100,000 show how the time grows.
BENCHMARK(BM_triangolazione4b)
    ->Arg(1090)
    ->Arg(5090)
    ->Arg(8090)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The filter a host runs before the front: polygon test, near-duplicates within 0.05 and the list
// sorted by x, over the same survey.
void BM_TestTriangolazione3(benchmark::State& state) {
    const SquareSurvey survey(static_cast<int>(state.range(0)));
    std::vector<uint8_t> flags;
    std::vector<int32_t> list(static_cast<size_t>(survey.Npts()) + 1, 0);
    int32_t n = 0;
    for (auto _ : state) {
        flags.assign(survey.X.size(), 1);
        TestTriangolazione3(survey.Npts(), survey.X.data(), survey.Y.data(), survey.boundary.data(), survey.Blen(),
                            flags.data(), 0.05, list.data(), &n);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["listed"] = n;
    state.SetItemsProcessed(state.iterations() * survey.Npts());
}
BENCHMARK(BM_TestTriangolazione3)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A star-shaped parcel of 1,000 vertices, clockwise, as the 1-based arrays of polygonsplit with
// room for 4N entries; the split rearranges them, so each run starts from a fresh copy.
void BM_polygonsplit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const size_t room = 4 * static_cast<size_t>(n) + 4;
    std::vector<int16_t> flags(room, 0), outFlags(room, 0), triTag(room, 0);
    std::vector<double> x(room, 0.0), y(room, 0.0), z(room, 0.0), outX(room), outY(room), outZ(room);
    for (int k = 1; k <= n; ++k) {
        const double angle = -2.0 * 3.14159265358979323846 * k / n;
        const double radius = 500.0 + 120.0 * std::sin(9.0 * angle) + 40.0 * std::cos(23.0 * angle);
        x[k] = radius * std::cos(angle);
        y[k] = radius * std::sin(angle);
        z[k] = k;
    }
    std::vector<int16_t> workFlags;
    std::vector<double> workX, workY, workZ;
    for (auto _ : state) {
        workFlags = flags;
        workX = x;
        workY = y;
        workZ = z;
        polygonsplit(n, 1, 1, triTag.data(), workFlags.data(), workX.data(), workY.data(), workZ.data(),
                     outFlags.data(), outX.data(), outY.data(), outZ.data());
        benchmark::DoNotOptimize(outZ.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_polygonsplit)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
