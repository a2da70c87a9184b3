#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "earthwork/inside_tests.h"
#include "norvaxlib2.h"

namespace {

// A closed, star-shaped outline of `vertices` edges around (2000, 2000), as 1-based arrays: the
// size of an outline densified along a 4000 m plot at the grid step.
struct Outline {
    std::vector<double> X{0.0}, Y{0.0};
    explicit Outline(int vertices) {
        for (int k = 0; k <= vertices; ++k) {
            const double angle = 2.0 * 3.141592653589793 * (k % vertices) / vertices;
            const double radius = 1500.0 + 300.0 * std::sin(7.0 * angle);
            X.push_back(2000.0 + radius * std::cos(angle));
            Y.push_back(2000.0 + radius * std::sin(angle));
        }
    }
    int Last() const { return static_cast<int>(X.size()) - 1; }
};

void BM_ScanlineCrossingsPerRow(benchmark::State& state) {
    const Outline outline(static_cast<int>(state.range(0)));
    const int rows = 2000;
    std::vector<float> crossings(outline.Last());
    int64_t found = 0;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            found += norvax::ScanlineCrossings(crossings.data(), static_cast<int>(crossings.size()), row * 2.0f + 0.5f,
                                               outline.X.data(), outline.Y.data(), 1, outline.Last());
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScanlineCrossingsPerRow)->Arg(1000)->Arg(10000);

template <typename Test>
void RunPointTest(benchmark::State& state, Test test) {
    const Outline outline(static_cast<int>(state.range(0)));
    const int points = 16000;
    std::vector<std::pair<double, double>> survey;
    for (int k = 0; k < points; ++k) survey.emplace_back(std::fmod(k * 79.37, 4000.0), std::fmod(k * 1047.29, 4000.0));
    int64_t inside = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : survey) inside += test(x, y, outline);
    }
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * points);
}

void BM_Check_Punti_Interni(benchmark::State& state) {
    RunPointTest(state, [](double x, double y, const Outline& o) {
        return Check_Punti_Interni(x, y, o.X.data(), o.Y.data(), 1, o.Last());
    });
}
BENCHMARK(BM_Check_Punti_Interni)->Arg(1000);

void BM_InsideOutlineF(benchmark::State& state) {
    RunPointTest(state, [](double x, double y, const Outline& o) {
        return norvax::InsideOutlineF(static_cast<float>(x), static_cast<float>(y), o.X.data(), o.Y.data(), 1,
                                      o.Last());
    });
}
BENCHMARK(BM_InsideOutlineF)->Arg(1000);

}  // namespace
