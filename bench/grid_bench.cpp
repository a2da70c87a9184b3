/*
 * Times four jobs on a square height grid: interpolating at points, turning the grid into vertices
 * and strips, and storing a block and reading it back through memory or a file. Each benchmark
 * builds the same synthetic terrain before its loop, so that cost stays out of the timing. Blocks
 * are 1-based and row-major, with row 0 and column 0 as padding, so a side is one more than the
 * node count.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"

namespace {

constexpr int GridSize = 2000;

// `stride` must be at least n + 1: node (i, j) sits at j * stride + i, so with stride = n the last
// node would fall past the end.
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
    // The nodes span 1999 * 2 = 3998 units, and fmod keeps both coordinates below that. For k = 1
    // the point is (3921.37, 781.11), far from the origin point before it, so successive lookups
    // jump about the grid.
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
        // The strips are built from this iteration's vertices, so the order is fixed.
        int count = 0;
        auto vertices = grid.ToVertices(&count, 10.0f);
        int streamCount = 0;
        auto stream = grid.BuildStrips(&streamCount, vertices.get());
        benchmark::DoNotOptimize(stream.get());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(GridSize) * GridSize);
}
BENCHMARK(BM_ToVerticesAndBuildStrips)->Unit(benchmark::kMillisecond);

// A host block of the default slot size stored in a memory slot and read back.
void BM_MemorySlotRoundTrip(benchmark::State& state) {
    // Neither slot call is given a size, so both buffers hold the full 351 x 351 = 123,201 values.
    constexpr int side = 351;
    const std::vector<double> block = SmoothTerrain(side - 1, side);
    std::vector<double> back(block.size());
    for (auto _ : state) {
        SalvaDtmDovePuoi(block.data(), 1);
        benchmark::DoNotOptimize(TrovaECaricaDTM(back.data(), 1));
    }
    ChiudiDTM();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(block.size()));
}
BENCHMARK(BM_MemorySlotRoundTrip)->Unit(benchmark::kMicrosecond);

// A 2001 x 2001 block written to its slot file and read back, in a temporary folder.
void BM_SlotFileRoundTrip(benchmark::State& state) {
    const int side = GridSize + 1;
    const std::vector<double> block = SmoothTerrain(GridSize, side);
    std::vector<double> back(block.size());
    const std::filesystem::path previous = std::filesystem::current_path();
    // mkdtemp overwrites the X characters in place, hence a mutable string.
    std::string folder = (std::filesystem::temp_directory_path() / "norvax-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The slot calls take no path, so the process-wide working directory decides where the file
    // goes.
    std::filesystem::current_path(folder);
    for (auto _ : state) {
        SalvaDTM(block.data(), 1, side, 1);
        CaricaDTM(back.data(), 1, side, 1);
    }
    benchmark::DoNotOptimize(back.data());
    // Restored before the folder is deleted, so later benchmarks do not run in a missing
    // directory.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(block.size()));
}
BENCHMARK(BM_SlotFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
