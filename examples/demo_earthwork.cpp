#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo.h"
#include "norvaxlib2.h"

namespace {

// A change smaller than this is the rounding of every valid node to single precision, not earthwork.
constexpr double ChangeBelow = 0.001;
// A closed outline in the host's 1-based arrays, the first vertex repeated at the end.
struct Outline {
    std::vector<double> X{0.0}, Y{0.0}, Z{0.0};
    Outline(std::initializer_list<std::pair<double, double>> vertices) {
        for (const auto& [x, y] : vertices) Add(x, y);
        Add(X[1], Y[1]);
    }
    void Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(0.0);
    }
    int Count() const { return static_cast<int>(X.size()) - 1; }
};

ModelParams Operation(const char* keyword) {
    ModelParams params;
    std::memset(&params, 0, sizeof params);
    std::memcpy(params.keyword, keyword, std::min(std::strlen(keyword), sizeof params.keyword));
    return params;
}

// Runs one request through the four-worker driver and prints what it did to the terrain.
void Model(HostTerrain& terrain, const char* title, Outline outline, ModelParams params) {
    const std::vector<double> before = terrain.heights;
    const HeightRange rangeBefore = RangeOf(terrain);
    const auto start = std::chrono::steady_clock::now();
    modellatoreVekOptDTMMT(terrain.x0, terrain.y0, terrain.heights.data(), terrain.nx, terrain.ny, terrain.step,
                           terrain.stride, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.Count(),
                           &params);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const HeightRange rangeAfter = RangeOf(terrain);

    long cut = 0, filled = 0;
    for (int j = 1; j <= terrain.ny; ++j) {
        for (int i = 1; i <= terrain.nx; ++i) {
            const double was = before[static_cast<size_t>(j) * terrain.stride + i];
            const double now = terrain.Node(i, j);
            if (now < was - ChangeBelow) ++cut;
            if (now > was + ChangeBelow) ++filled;
        }
    }
    std::printf("  %s (\"%s\"), %d outline vertices:\n", title, params.keyword, outline.Count());
    std::printf("    %ld nodes cut, %ld filled\n", cut, filled);
    std::printf("    heights %.3f .. %.3f before, %.3f .. %.3f after\n", rangeBefore.lowest, rangeBefore.highest,
                rangeAfter.lowest, rangeAfter.highest);
    std::printf("    %.1f ms on four workers\n", milliseconds);
}

}  // namespace

void DemoEarthwork(HostTerrain& terrain) {
    const double west = terrain.x0, south = terrain.y0;
    const double size = (terrain.nx - 1) * terrain.step;
    std::printf("earthwork on the %d x %d terrain through modellatoreVekOptDTMMT:\n", terrain.nx, terrain.ny);

    // A platform cut into the hill's western flank and filled on its lower side.
    ModelParams platform = Operation("spianamento orizzontale");
    platform.level = 125.0;
    platform.angle1 = 35.0;  // cut slopes
    platform.angle2 = 30.0;  // fill slopes
    Model(terrain, "levelled platform at 125.0",
          Outline{{west + 0.24 * size, south + 0.40 * size},
                  {west + 0.27 * size, south + 0.56 * size},
                  {west + 0.40 * size, south + 0.58 * size},
                  {west + 0.46 * size, south + 0.47 * size},
                  {west + 0.38 * size, south + 0.38 * size}},
          platform);

    // A basin dug into the plain to the south-east: a platform cut to 88 with walls at 45 degrees and
    // a pit 15 inside its rim, walls at 40 degrees down to a floor at 76, below the lowest ground.
    // Traced clockwise, so the pit's outline lies inside.
    ModelParams basin = Operation("vasca in scavo");
    basin.level = 88.0;
    basin.angle1 = 45.0;
    basin.angle2 = 40.0;
    basin.bottom = 76.0;
    basin.innerOffset = 15.0;
    Model(terrain, "basin with its pit",
          Outline{{west + 0.64 * size, south + 0.14 * size},
                  {west + 0.64 * size, south + 0.30 * size},
                  {west + 0.86 * size, south + 0.30 * size},
                  {west + 0.86 * size, south + 0.14 * size}},
          basin);
    std::printf("\n");
}
