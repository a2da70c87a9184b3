/*
 * Traces the terrain's level lines with ZZZtoPol, prints how many lines and points each level has
 * and passes the same arrays on to be drawn in plan. The points of all lines share parallel
 * 1-based arrays, where ID tells which line a point belongs to.
 */
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "demo.h"
#include "demo_plan_views.h"
#include "norvaxlib2.h"

namespace {

// Room of the host's arrays: ZZZtoPol writes at most 99,999 points, from index 1.
constexpr int TracedPointRoom = 99999 + 1;
constexpr int LevelInterval = 5;

struct LevelSummary {
    int lines = 0;
    int points = 0;
};

}  // namespace

void DemoLevelLines(HostTerrain& terrain, const char* outputDir) {
    const auto [lowest, highest] = RangeOf(terrain);
    std::vector<double> X(TracedPointRoom), Y(TracedPointRoom), Z(TracedPointRoom);
    std::vector<int32_t> ID(TracedPointRoom);
    int32_t count = 0;
    ZZZtoPol(terrain.x0, terrain.y0, lowest, highest, terrain.step, terrain.nx, terrain.ny, LevelInterval,
             terrain.heights.data(), terrain.stride, X.data(), Y.data(), Z.data(), ID.data(), &count);

    std::map<double, LevelSummary> levels;
    for (int k = 1; k <= count; ++k) {
        LevelSummary& level = levels[Z[k]];
        ++level.points;
        // A change of ID starts a new line: IDs 1, 1, 2 at heights 105, 105, 110 give one line of
        // two points at 105 and one line of one point at 110. The test of k comes first, so
        // element 0 is not compared.
        if (k == 1 || ID[k] != ID[k - 1]) ++level.lines;
    }
    std::printf("level lines (ZZZtoPol, interval %d, heights %.2f to %.2f): %d points in %d lines\n", LevelInterval,
                lowest, highest, count, count > 0 ? ID[count] : 0);
    for (const auto& [z, level] : levels)
        std::printf("  level %6.1f: %3d line%s, %6d points\n", z, level.lines, level.lines == 1 ? " " : "s",
                    level.points);
    WriteLevelLinesPlan(terrain, X.data(), Y.data(), ID.data(), count,
                        std::filesystem::path(outputDir) / "level_lines.png");
    std::printf("\n");
}
