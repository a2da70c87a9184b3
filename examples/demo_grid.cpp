/*
 * Builds the synthetic terrain, finds its height range and prints a west-to-east profile through
 * it. The terrain's block is 1-based and row-major, and its row 1 is the northern one, so
 * positions come from the X and Y methods of the terrain rather than from raw indices.
 */
#include <cmath>
#include <cstdio>

#include "demo.h"
#include "norvaxlib2.h"

HostTerrain MakeHillTerrain(int n, int step) {
    HostTerrain terrain;
    terrain.nx = terrain.ny = n;
    terrain.step = step;
    // One more than n, as row 0 and column 0 are unused: Node(n, n) is element n * (n + 1) + n,
    // the last of the block.
    terrain.stride = n + 1;
    terrain.x0 = 1000.0;
    terrain.y0 = 5000.0;
    terrain.heights.assign(static_cast<size_t>(terrain.stride) * terrain.stride, 0.0);
    const double centre = terrain.x0 + (n - 1) * step / 2.0;
    const double middle = terrain.y0 + (n - 1) * step / 2.0;
    const double radius = (n - 1) * step / 3.0;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= n; ++i) {
            const double dx = terrain.X(i) - centre;
            const double dy = terrain.Y(j) - middle;
            // A hill of 40 units over a plain at 100 that falls gently to the east.
            terrain.Node(i, j) = 100.0 + 40.0 * std::exp(-(dx * dx + dy * dy) / (radius * radius)) -
                                 0.02 * (terrain.X(i) - terrain.x0);
        }
    }
    return terrain;
}

HeightRange RangeOf(HostTerrain& terrain) {
    // Nodes at or below this height have no data.
    constexpr double NoDataAtOrBelow = -8000.0;
    // Starts inverted, so without a valid node it is returned with lowest above highest.
    HeightRange range;
    for (int j = 1; j <= terrain.ny; ++j) {
        for (int i = 1; i <= terrain.nx; ++i) {
            const double z = terrain.Node(i, j);
            if (z <= NoDataAtOrBelow) continue;
            if (z < range.lowest) range.lowest = z;
            if (z > range.highest) range.highest = z;
        }
    }
    return range;
}

void DemoInterpolation(HostTerrain& terrain) {
    std::printf("interpolated heights along y = centre, from west of the grid to east of it:\n");
    const double y = terrain.y0 + (terrain.ny - 1) * terrain.step / 2.0;
    const double width = (terrain.nx - 1) * terrain.step;
    // With 501 nodes at step 2 from x0 = 1000, k = -1 gives x = 900.37 and k = 10 gives 2000.37,
    // just past the last node at 2000.
    for (int k = -1; k <= 11; ++k) {
        const double x = terrain.x0 + width * k / 10.0 + 0.37;
        const double z = interpolzPlusGen(x, y, terrain.heights.data(), terrain.nx, terrain.ny, terrain.step,
                                          terrain.x0, terrain.y0, terrain.stride);
        if (z == -234864.0)
            std::printf("  x = %8.2f  no data (outside the cells)\n", x);
        else
            std::printf("  x = %8.2f  z = %9.4f\n", x, z);
    }
    std::printf("\n");
}
