#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "norvaxlib2.h"
#include "photo/layer_jpeg.h"
#include "photo/layer_table.h"
#include "platform/large_buffers.h"

namespace {

// A 12-megapixel photo.
constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
constexpr int64_t PhotoPixels = int64_t{PhotoWidth} * PhotoHeight;

// The selected quarter: the top-left block, holding dark discs and scattered speckles that
// neither fill takes. Its colours lie within 31 (mode 9) of the seed's, neighbours within 22 of
// each other; the other three quarters lie at least 100 away.
constexpr int QuarterWidth = PhotoWidth / 2;
constexpr int QuarterHeight = PhotoHeight / 2;
constexpr int SeedX = 10;
constexpr int SeedY = 10;
constexpr int WandTolerance = 40;
constexpr int GrowTolerance = 25;
constexpr int AllChannels = 9;

uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Colour gradients with per-pixel noise of 0..7 per channel, like a photo's grain.
std::vector<uint8_t> PhotoPixelsRgb() {
    std::vector<uint8_t> rgb(static_cast<size_t>(PhotoPixels) * 3);
    for (int y = 0; y < PhotoHeight; ++y)
        for (int x = 0; x < PhotoWidth; ++x) {
            uint8_t* p = &rgb[3 * (static_cast<size_t>(y) * PhotoWidth + x)];
            const uint32_t noise = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            const int quarter = (x < QuarterWidth ? 0 : 1) + (y < QuarterHeight ? 0 : 2);
            const int base[4][3] = {{120, 100, 80}, {220, 60, 40}, {40, 160, 200}, {200, 200, 200}};
            const int dx = x % 500 - 250;
            const int dy = y % 500 - 250;
            const bool disc = dx * dx + dy * dy < 60 * 60;
            const bool speckle = noise % 32 == 0;
            for (int c = 0; c < 3; ++c) {
                int value = base[quarter][c] + static_cast<int>(noise >> (8 + 3 * c) & 7);
                if (c == 0) value += x % QuarterWidth / 200;
                if (disc || speckle) value = 10;
                p[c] = static_cast<uint8_t>(value);
            }
        }
    return rgb;
}

void SetPhotoLayer(int slot) {
    static const std::vector<uint8_t> rgb = PhotoPixelsRgb();
    PH_SetLayer_fromRGB(slot, rgb.data(), PhotoWidth, PhotoHeight);
}

// The share of the layer that the last selection holds.
double SelectedShare(int slot) {
    const norvax::PhotoLayer* layer = norvax::LayerInSlot(slot);
    if (layer == nullptr || layer->sel == nullptr) return 0.0;
    size_t selected = 0;
    for (uint8_t byte : *layer->sel) selected += byte;
    return static_cast<double>(selected) / static_cast<double>(PhotoPixels);
}

void BM_MagicWand(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    for (auto _ : state) benchmark::DoNotOptimize(PH_MagicWand(0, SeedX, SeedY, WandTolerance, AllChannels));
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
    state.counters["selected"] = SelectedShare(0);
}
BENCHMARK(BM_MagicWand)->Unit(benchmark::kMillisecond);

void BM_RegionGrowing(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    for (auto _ : state) benchmark::DoNotOptimize(PH_Seleziona(0, SeedX, SeedY, GrowTolerance, AllChannels));
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
    state.counters["selected"] = SelectedShare(0);
}
BENCHMARK(BM_RegionGrowing)->Unit(benchmark::kMillisecond);

// Start and end of the HSV work, with a value correction between them for argument 1.
void BM_HsvStartEnd(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    const bool correct = state.range(0) == 1;
    for (auto _ : state) {
        PH_Start_HSV_Elab(0);
        if (correct) PH_Correggi_lum(0, 1.1f);
        PH_End_HSV_Elab(0);
    }
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_HsvStartEnd)->ArgName("valueCorrection")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "norvax-photo-bench.jpg").string(); }

// The bench photo saved as a layer file, removed at exit.
const std::string& PhotoFile() {
    static const struct File {
        std::string path = BenchFile();
        File() {
            PH_Init();
            SetPhotoLayer(0);
            norvax::SaveLayerJpeg(path.c_str(), norvax::LayerInSlot(0));
            PH_Init();
        }
        ~File() { std::filesystem::remove(path); }
    } file;
    return file.path;
}

void BM_SaveJpeg(benchmark::State& state) {
    PH_Init();
    SetPhotoLayer(0);
    const std::string path = BenchFile() + ".saved";
    for (auto _ : state) benchmark::DoNotOptimize(norvax::SaveLayerJpeg(path.c_str(), norvax::LayerInSlot(0)));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_SaveJpeg)->Unit(benchmark::kMillisecond);

// The floor of a layer load: libjpeg's own calls, decoding into an uninitialised buffer of the
// image's size: a fresh one for each image (argument 0), one advised for huge pages as the layer
// load advises its buffers (1), or one kept for every image, libjpeg's work alone with no page to
// map (2).
enum DecodeBuffer { FreshBuffer, FreshAdvisedBuffer, KeptBuffer };

void BM_DecodeJpegAlone(benchmark::State& state) {
    const std::string& path = PhotoFile();
    const auto buffer = static_cast<DecodeBuffer>(state.range(0));
    std::unique_ptr<uint8_t[]> kept;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct decompressor{};
        jpeg_error_mgr errors;
        decompressor.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&decompressor);
        jpeg_stdio_src(&decompressor, file);
        jpeg_read_header(&decompressor, TRUE);
        jpeg_start_decompress(&decompressor);
        const size_t rowBytes = size_t{decompressor.output_width} * decompressor.output_components;
        const size_t bytes = rowBytes * decompressor.output_height;
        std::unique_ptr<uint8_t[]> fresh;
        if (buffer != KeptBuffer) fresh.reset(new uint8_t[bytes]);
        if (buffer == FreshAdvisedBuffer) norvax::platform::AdviseHugePages(fresh.get(), bytes);
        if (buffer == KeptBuffer && kept == nullptr) kept.reset(new uint8_t[bytes]);
        uint8_t* pixels = buffer == KeptBuffer ? kept.get() : fresh.get();
        while (decompressor.output_scanline < decompressor.output_height) {
            JSAMPROW row = pixels + decompressor.output_scanline * rowBytes;
            jpeg_read_scanlines(&decompressor, &row, 1);
        }
        jpeg_finish_decompress(&decompressor);
        jpeg_destroy_decompress(&decompressor);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_DecodeJpegAlone)
    ->Arg(FreshBuffer)
    ->Arg(FreshAdvisedBuffer)
    ->Arg(KeptBuffer)
    ->Unit(benchmark::kMillisecond);

void BM_LoadJpeg(benchmark::State& state) {
    const std::string& path = PhotoFile();
    PH_Init();
    for (auto _ : state) benchmark::DoNotOptimize(norvax::SetLayerFromFile(1, path.c_str()));
    state.SetItemsProcessed(state.iterations() * PhotoPixels);
}
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
