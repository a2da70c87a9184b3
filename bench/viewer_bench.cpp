#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/gl_context.h"
#include "viewer/normals.h"
#include "viewer/render_calls.h"
#include "viewer/shading.h"
#include "viewer/viewer_state.h"

namespace {

using namespace norvax;

constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;
constexpr int GridSize = 1000;

// What every render call does first: a new context on the window; then the view is closed.
void BM_CreateGlContextAndChiudiOGL(benchmark::State& state) {
    platform::HWND window = platform::CreateHostWindow(WindowWidth, WindowHeight);
    for (auto _ : state) {
        Viewer().ViewerWindow = window;
        MakeViewerContext(Viewer());
        ::ChiudiOGL();
    }
    platform::DestroyHostWindow(window);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateGlContextAndChiudiOGL)->Unit(benchmark::kMillisecond);

// Vertex normals from a 1000 x 1000 grid's strips, then the baked shading of every vertex, as a
// stream render does them.
void BM_BuildStreamNormalsAndShading(benchmark::State& state) {
    const int stride = GridSize + 1;
    std::vector<double> block(static_cast<size_t>(stride) * stride, 0.0);
    for (int j = 1; j <= GridSize; ++j)
        for (int i = 1; i <= GridSize; ++i)
            block[static_cast<size_t>(j) * stride + i] = 100.0 + 30.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
    DtmGrid grid;
    grid.Fill(block.data(), GridSize, GridSize, 2, 0.0, 0.0, stride);
    int count = 0;
    const auto vertices = grid.ToVertices(&count, 10.0f);
    int streamLength = 0;
    const auto strips = grid.BuildStrips(&streamLength, vertices.get());
    const std::vector<uint8_t> classes(static_cast<size_t>(count) + 1, 6);
    ViewerState viewer;
    viewer.VertexCount = count;
    for (auto _ : state) {
        viewer.VertexRecords.assign(static_cast<size_t>(count) + 1, VertexRecord{});
        BuildStreamNormals(viewer, count, vertices.get(), strips.get() + 1, classes.data());
        ReLight(viewer, 0.5f, 0.5f, 0.5f);
        benchmark::DoNotOptimize(viewer.VertexRecords.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildStreamNormalsAndShading)->Unit(benchmark::kMillisecond);

// A rolling terrain of n x n nodes, step 2, in the host's row-major layout, with its class grid.
struct HostTerrainGrid {
    int n;
    int stride;
    std::vector<double> heights;
    std::vector<uint8_t> classes;

    explicit HostTerrainGrid(int n) : n(n), stride(n + 1) {
        heights.assign(static_cast<size_t>(stride) * stride, 0.0);
        classes.assign(heights.size(), 10);
        for (int j = 1; j <= n; ++j)
            for (int i = 1; i <= n; ++i) {
                heights[static_cast<size_t>(j) * stride + i] =
                    100.0 + 30.0 * std::sin(i * 0.01) * std::cos(j * 0.013) + 5.0 * std::sin(i * 0.1 + j * 0.07);
                if ((i / 50 + j / 50) % 2 == 0) classes[static_cast<size_t>(j) * stride + i] = 8;
            }
    }
    int Render(void* window) const {
        return ::RendIllo2(window, heights.data(), n, n, 2, 0.0, 0.0, stride, classes.data(), nullptr, 0, nullptr,
                           0.45, 0.75, 0.35);
    }
};

// A grid render as a host makes it: context, vertices, strips, normals, shading and two redraws
// at 1024 x 768; the figure reads as grid nodes per second.
void BM_RendIllo2(benchmark::State& state) {
    const HostTerrainGrid terrain(static_cast<int>(state.range(0)));
    void* window = NvxHostCreateWindow(WindowWidth, WindowHeight);
    for (auto _ : state) benchmark::DoNotOptimize(terrain.Render(window));
    ::ChiudiOGL();
    NvxHostDestroyWindow(window);
    state.SetItemsProcessed(state.iterations() * terrain.n * terrain.n);
}
BENCHMARK(BM_RendIllo2)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// One redraw of the installed grid mesh (what every navigation step costs), frame swapped into the
// window.
void BM_RefrOGL(benchmark::State& state) {
    const HostTerrainGrid terrain(static_cast<int>(state.range(0)));
    void* window = NvxHostCreateWindow(WindowWidth, WindowHeight);
    terrain.Render(window);
    for (auto _ : state) ::RefrOGL();
    ::ChiudiOGL();
    NvxHostDestroyWindow(window);
    state.SetItemsProcessed(state.iterations() * terrain.n * terrain.n);
}
BENCHMARK(BM_RefrOGL)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
