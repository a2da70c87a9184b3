/*
 * Runs the stages in turn on one terrain; the earthwork changes its heights, so the level lines
 * and the rendering after it show the modelled ground.
 */
#include <cstdio>

#include "demo.h"

int main() {
    std::printf("NorvaxLib2 demonstration host\n\n");
    HostTerrain terrain = MakeHillTerrain(501, 2);
    std::printf("terrain: %d x %d nodes, step %d, origin (%.1f, %.1f)\n\n", terrain.nx, terrain.ny, terrain.step,
                terrain.x0, terrain.y0);
    DemoInterpolation(terrain);
    DemoMemorySlots(terrain);
    DemoEarthwork(terrain);
    DemoLevelLines(terrain, ".");
    DemoRendering(terrain, ".");
    DemoSuperDtm(".");
    DemoTriangulation(".");
    return 0;
}
