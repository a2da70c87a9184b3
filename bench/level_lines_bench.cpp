#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "norvaxlib2.h"

namespace {

// Large blocks are mapped and unmapped directly, so that memory one call frees does not stay in
// the process and hide the next call's peak.
const bool DirectLargeBlocks = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;

// A smooth terrain of rolling hills between about 100 and 900.
std::vector<double> RollingTerrain(int n, int stride) {
    std::vector<double> block(static_cast<size_t>(stride) * stride, 0.0);
    const double scale = 2000.0 / n;  // the same relief whatever the size
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            block[static_cast<size_t>(j) * stride + i] = 500.0 + 300.0 * std::sin(i * scale * 0.003) *
                                                                     std::cos(j * scale * 0.0037) +
                                                         80.0 * std::sin((i + 2 * j) * scale * 0.011);
    return block;
}

// Resident memory of the process in KiB: the current figure and the peak since the last reset.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Starts a new peak-memory measurement: the peak becomes the current resident size.
bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear);
}

// ZZZtoPol on an n x n grid at the levels zFrom..zTo of the interval (the relief spans about 100
// to 900), its output cut at 99,999 points.
void ZZZtoPolOnRollingTerrain(benchmark::State& state, int n, double zFrom, double zTo, int interval) {
    const std::vector<double> block = RollingTerrain(n, n + 1);
    std::vector<double> X(100001), Y(100001), Z(100001);
    std::vector<int32_t> ID(100001);
    int32_t count = 0;
    long before = 0, peak = 0;
    for (auto _ : state) {
        const bool reset = ResetPeakMemory();
        before = StatusKiB("VmRSS:");
        ZZZtoPol(0.0, 0.0, zFrom, zTo, 2, n, n, interval, block.data(), n + 1, X.data(), Y.data(), Z.data(), ID.data(),
                 &count);
        peak = reset ? StatusKiB("VmHWM:") : -1;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n - 1) * (n - 1));
    state.SetLabel("items: cells");
    state.counters["points"] = count;
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["call_MiB"] = (peak - before) / 1024.0;
}

// 2000 x 2000: 50 levels (interval 20) or 500 levels (interval 2).
void BM_ZZZtoPol(benchmark::State& state) {
    const int interval = static_cast<int>(state.range(0));
    ZZZtoPolOnRollingTerrain(state, 2000, interval, 1000.0, interval);
}
BENCHMARK(BM_ZZZtoPol)->Arg(20)->Arg(2)->ArgName("interval")->Unit(benchmark::kMillisecond);

// 4000 x 4000 with 24 levels, 128 to 864.
void BM_ZZZtoPol4000(benchmark::State& state) { ZZZtoPolOnRollingTerrain(state, 4000, 128.0, 864.0, 32); }
BENCHMARK(BM_ZZZtoPol4000)->Unit(benchmark::kMillisecond);

// One cell with a corner at 1e9 and interval 1: a billion levels, cut at 99,999 points.
void BM_ZZZtoPolBillionLevels(benchmark::State& state) {
    const double block[9] = {0, 0, 0, 0, 1e9, 0, 0, 0, 0};
    std::vector<double> X(100001), Y(100001), Z(100001);
    std::vector<int32_t> ID(100001);
    int32_t count = 0;
    for (auto _ : state) {
        ZZZtoPol(0.0, 0.0, 0.0, 1e9, 1, 2, 2, 1, block, 3, X.data(), Y.data(), Z.data(), ID.data(), &count);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items: points");
    state.counters["points"] = count;
}
BENCHMARK(BM_ZZZtoPolBillionLevels)->Unit(benchmark::kMillisecond);

// GridPlus3 on a 500 x 500 grid of cell 2 under a cone: 100 rings at levels 0..99, 500 vertices
// each, 50,000 vertices in all.
void BM_GridPlus3(benchmark::State& state) {
    constexpr int n = 500, cell = 2, rings = 100, vertices = 500, pStride = rings + 1;
    const double centre = (n - 1) * cell / 2.0;
    auto cone = [&](double x, double y) { return 100.0 - 0.2 * std::hypot(x - centre, y - centre); };
    std::vector<double> grid(static_cast<size_t>(n + 1) * (n + 1), 0.0);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            grid[static_cast<size_t>(j) * (n + 1) + i] =
                cone((i - 1) * cell, (n - j) * cell) + 0.3 * std::sin(i * 0.7) * std::cos(j * 0.9);
    std::vector<int> nvert(pStride, vertices);
    std::vector<double> PX(static_cast<size_t>(vertices + 1) * pStride), PY(PX.size()), PZ(PX.size());
    for (int k = 1; k <= rings; ++k) {
        const double level = k - 1;
        const double radius = (100.0 - level) / 0.2;
        for (int v = 1; v <= vertices; ++v) {
            const double angle = 2.0 * M_PI * (v - 1) / (vertices - 1);
            PX[static_cast<size_t>(v) * pStride + k] = centre + radius * std::cos(angle);
            PY[static_cast<size_t>(v) * pStride + k] = centre + radius * std::sin(angle);
            PZ[static_cast<size_t>(v) * pStride + k] = level;
        }
    }
    std::vector<double> work;
    for (auto _ : state) {
        state.PauseTiming();
        work = grid;
        state.ResumeTiming();
        GridPlus3(cell, 1, n, n, 0.0, 0.0, rings, nvert.data(), PX.data(), PY.data(), PZ.data(), work.data(), n + 1,
                  pStride);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * n);
    state.SetLabel("items: nodes");
}
BENCHMARK(BM_GridPlus3)->Unit(benchmark::kMillisecond);

// Reserves address space that only becomes memory where it is written.
float* LazyFloats(size_t count) {
    void* p = mmap(nullptr, count * sizeof(float), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                   -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<float*>(p);
}

// DTMToLivello on 4000 x 4000 nodes with 25 levels. The caller's arrays are sized for the most
// points the tracer may write and only the written part is touched, so the peak memory shows what
// the call itself takes beyond the host's grid.
void BM_DTMToLivello4000(benchmark::State& state) {
    constexpr int n = 4000;
    const std::vector<double> block = RollingTerrain(n, n + 1);
    const size_t room = 2ull * (n - 1) * (n - 1) * 25 + 1;
    float* X = LazyFloats(room);
    float* Y = LazyFloats(room);
    float* Z = LazyFloats(room);
    if (X == nullptr || Y == nullptr || Z == nullptr) {
        state.SkipWithError("no address space for the output arrays");
        return;
    }
    int32_t count = 0;
    long before = 0, peak = 0;
    for (auto _ : state) {
        const bool reset = ResetPeakMemory();
        before = StatusKiB("VmRSS:");
        DTMToLivello(0.0, 0.0, 0.0, 128.0, 0.0, 896.0, 2, n, n, 32.0f, block.data(), n + 1, X, Y, Z, 0, &count);
        peak = reset ? StatusKiB("VmHWM:") : -1;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n - 1) * (n - 1));
    state.SetLabel("items: cells");
    state.counters["points"] = count;
    state.counters["rss_before_MiB"] = before / 1024.0;
    state.counters["peak_MiB"] = peak / 1024.0;
    state.counters["call_MiB"] = (peak - before) / 1024.0;
    munmap(X, room * sizeof(float));
    munmap(Y, room * sizeof(float));
    munmap(Z, room * sizeof(float));
}
BENCHMARK(BM_DTMToLivello4000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One cell from 0 to 4000 at interval 0.1: 80,000 crossings, each whole level ten times over.
void BM_DTMToLivelloSteepCell(benchmark::State& state) {
    const double block[9] = {0, 0, 0, 0, 0, 0, 0, 4000, 4000};
    std::vector<float> X(80001), Y(80001), Z(80001);
    int32_t count = 0;
    for (auto _ : state) {
        DTMToLivello(0.0, 0.0, 0.0, 0.0, 0.0, 4000.0, 1, 2, 2, 0.1f, block, 3, X.data(), Y.data(), Z.data(), 0, &count);
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items: points");
    state.counters["points"] = count;
}
BENCHMARK(BM_DTMToLivelloSteepCell)->Unit(benchmark::kMillisecond);

}  // namespace
