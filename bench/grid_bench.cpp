#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"

namespace {

constexpr int GridSize = 2000;

std::vector<double> SmoothTerrain(int n, int stride) {
    std::vector<double> block(static_cast<size_t>(stride) * stride, 0.0);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            block[static_cast<size_t>(j) * stride + i] = 100.0 + 30.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
    return block;
}

void BM_InterpolzPlusGen(benchmark::State& state) {
    const int stride = GridSize + 1;
    const std::vector<double> block = SmoothTerrain(GridSize, stride);
    const int step = 2;
    const double extent = (GridSize - 1) * step;
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 4096; ++k)
        points.emplace_back(std::fmod(k * 7919.37, extent), std::fmod(k * 104729.11, extent));
    double sum = 0.0;
    for (auto _ : state) {
        for (const auto& [x, y] : points)
            sum += interpolzPlusGen(x, y, block.data(), GridSize, GridSize, step, 0.0, 0.0, stride);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_InterpolzPlusGen);

void BM_ToVerticesAndBuildStrips(benchmark::State& state) {
    const int stride = GridSize + 1;
    const std::vector<double> block = SmoothTerrain(GridSize, stride);
    norvax::DtmGrid grid;
    grid.Fill(block.data(), GridSize, GridSize, 2, 0.0, 0.0, stride);
    for (auto _ : state) {
        int count = 0;
        auto vertices = grid.ToVertices(&count, 10.0f);
        int streamCount = 0;
        auto stream = grid.BuildStrips(&streamCount, vertices.get());
        benchmark::DoNotOptimize(stream.get());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(GridSize) * GridSize);
}
BENCHMARK(BM_ToVerticesAndBuildStrips)->Unit(benchmark::kMillisecond);

}  // namespace
