#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo.h"
#include "norvaxlib2.h"

namespace {

constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;
constexpr int PixelBytes = 4;  // R, G, B, A as the window surface gives them

// Viewer class colours of the picture, chosen from the local slope of the terrain.
constexpr uint8_t FlatClass = 4;     // grey: platform and basin floors
constexpr uint8_t SlopeClass = 8;    // tan: the cut and fill slopes of the works
constexpr uint8_t NaturalClass = 10; // green: the untouched hill
// Largest slope read as flat, and smallest read as an earthwork slope; the natural hill lies between.
constexpr double FlatSlope = 0.005;
constexpr double WorksSlope = 0.3;

// The light of the terrain is (-lx, ly, lz): from the south-west, high.
constexpr double LightX = 0.45, LightY = 0.75, LightZ = 0.35;
// The turn of the second frame, in radians.
constexpr float TurnRadians = 0.7f;

// Steepest rise from node (i, j) to one of its four neighbours, per unit of ground distance.
double LocalSlope(HostTerrain& terrain, int i, int j) {
    const double here = terrain.Node(i, j);
    double steepest = 0.0;
    const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        const int ni = i + di[k], nj = j + dj[k];
        if (ni < 1 || ni > terrain.nx || nj < 1 || nj > terrain.ny) continue;
        steepest = std::max(steepest, std::fabs(terrain.Node(ni, nj) - here) / terrain.step);
    }
    return steepest;
}

std::vector<uint8_t> SlopeClasses(HostTerrain& terrain) {
    std::vector<uint8_t> classes(terrain.heights.size(), NaturalClass);
    for (int j = 1; j <= terrain.ny; ++j)
        for (int i = 1; i <= terrain.nx; ++i) {
            const double slope = LocalSlope(terrain, i, j);
            uint8_t& cls = classes[static_cast<size_t>(j) * terrain.stride + i];
            if (slope <= FlatSlope) cls = FlatClass;
            else if (slope >= WorksSlope) cls = SlopeClass;
        }
    return classes;
}

// Writes what the window shows (RGBA rows, top row first) as a PNG file; false on failure.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_bytep> rows(height);
        for (int row = 0; row < height; ++row)
            rows[row] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(row) * width * PixelBytes);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

// Reads the window and writes it to outputDir/name, saying so.
void SaveFrame(void* window, const std::filesystem::path& folder, const char* name, const char* what) {
    std::vector<uint8_t> rgba(static_cast<size_t>(FrameWidth) * FrameHeight * PixelBytes);
    if (!NvxHostReadPixels(window, rgba.data(), static_cast<int>(rgba.size()))) {
        std::printf("  could not read the window for %s\n", name);
        return;
    }
    size_t lit = 0;  // pixels that are not the black background
    for (size_t k = 0; k < rgba.size(); k += PixelBytes)
        if (rgba[k] != 0 || rgba[k + 1] != 0 || rgba[k + 2] != 0) ++lit;
    const std::string path = (folder / name).string();
    if (WritePng(path, rgba, FrameWidth, FrameHeight))
        std::printf("  %s: %s (%.1f%% of the frame shows terrain)\n", name, what, 100.0 * lit / (rgba.size() / 4));
    else
        std::printf("  could not write %s\n", path.c_str());
}

}  // namespace

void DemoRendering(HostTerrain& terrain, const char* outputDir) {
    const std::filesystem::path folder = std::filesystem::absolute(outputDir).lexically_normal();
    std::printf("3D view: the terrain rendered into a %d x %d window, frames in %s\n", FrameWidth, FrameHeight,
                folder.string().c_str());
    void* window = NvxHostCreateWindow(FrameWidth, FrameHeight);
    if (window == nullptr) {
        std::printf("  no window surface\n\n");
        return;
    }
    const std::vector<uint8_t> classes = SlopeClasses(terrain);
    const int result = RendIllo2(window, terrain.heights.data(), terrain.nx, terrain.ny, terrain.step, terrain.x0,
                                 terrain.y0, terrain.stride, classes.data(), nullptr, 0, nullptr, LightX, LightY,
                                 LightZ);
    std::printf("  RendIllo2 returned %d; grey is level ground, tan the works' slopes, green the hill\n", result);
    SaveFrame(window, folder, "terrain.png", "the default view, from the south at 30 degrees");
    RuotaOGL(TurnRadians);
    SaveFrame(window, folder, "terrain_turned.png", "after RuotaOGL(0.7): the model turned 40 degrees");
    ChiudiOGL();
    NvxHostDestroyWindow(window);
    std::printf("\n");
}
