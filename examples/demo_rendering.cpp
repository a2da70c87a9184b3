#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "demo.h"
#include "demo_frames.h"
#include "norvaxlib2.h"

namespace {

constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;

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
    SaveFrame(window, FrameWidth, FrameHeight, folder, "terrain.png",
              "the default view, from the south at 30 degrees");
    RuotaOGL(TurnRadians);
    SaveFrame(window, FrameWidth, FrameHeight, folder, "terrain_turned.png",
              "after RuotaOGL(0.7): the model turned 40 degrees");
    ChiudiOGL();
    NvxHostDestroyWindow(window);
    std::printf("\n");
}
