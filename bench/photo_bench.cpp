#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "norvaxlib2.h"
#include "photo/layer_jpeg.h"
#include "photo/layer_table.h"
#include "viewer/jpeg_reader.h"

namespace {

// A 12-megapixel photo.
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr int64_t PhotoPixels = int64_t{PhotoWidth} * PhotoHeight;

// Smooth colour gradients with a darker disc near the right edge: the fills grow over the rest,
// most of the layer.
std::vector<uint8_t> PhotoPixelsRgb() {
    std::vector<uint8_t> rgb(static_cast<size_t>(PhotoPixels) * 3);
    for (int y = 0; y < PhotoHeight; ++y)
        for (int x = 0; x < PhotoWidth; ++x) {
            uint8_t* p = &rgb[3 * (static_cast<size_t>(y) * PhotoWidth + x)];
            const int dx = x - 3500;
            const int dy = y - 1500;
            const bool disc = dx * dx + dy * dy < 400 * 400;
            p[0] = static_cast<uint8_t>(disc ? 20 : 120 + x / 400);
            p[1] = static_cast<uint8_t>(disc ? 20 : 100 + y / 300);
            p[2] = static_cast<uint8_t>(disc ? 20 : 80 + (x + y) / 700);
        }
    return rgb;
}

void SetPhotoLayer(int slot) {
    static const std::vector<uint8_t> rgb = PhotoPixelsRgb();
    PH_SetLayer_fromRGB(slot, rgb.data(), PhotoWidth, PhotoHeight);
}

void BM_HsvStartValueEnd(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    for (auto _ : state) {
        PH_Start_HSV_Elab(0);
        PH_Correggi_lum(0, 1.1f);
        PH_End_HSV_Elab(0);
    }
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_HsvStartValueEnd)->Unit(benchmark::kMillisecond);

// Gradients step by at most 1 per channel between neighbours; the wand's tolerance covers the
// whole gradient from the seed, region growing's covers each step.
void BM_MagicWand(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    for (auto _ : state) benchmark::DoNotOptimize(PH_MagicWand(0, 10, 10, 60, 9));
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_MagicWand)->Unit(benchmark::kMillisecond);

void BM_RegionGrowing(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    for (auto _ : state) benchmark::DoNotOptimize(PH_Seleziona(0, 10, 10, 4, 9));
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_RegionGrowing)->Unit(benchmark::kMillisecond);

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "norvax-photo-bench.jpg").string(); }

void BM_SaveJpeg(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    const std::string path = BenchFile();
    for (auto _ : state) benchmark::DoNotOptimize(norvax::SaveLayerJpeg(path.c_str(), norvax::LayerInSlot(0)));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_SaveJpeg)->Unit(benchmark::kMillisecond);

void BM_LoadJpeg(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    const std::string path = BenchFile();
    norvax::SaveLayerJpeg(path.c_str(), norvax::LayerInSlot(0));
    for (auto _ : state) benchmark::DoNotOptimize(norvax::SetLayerFromFile(1, path.c_str()));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
