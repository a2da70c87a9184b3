// Regridding from level lines: GridPlus3 and the row-by-row form, on hostile grids and polyline
// tables (degenerate, duplicate and collinear vertices, extreme and non-finite coordinates).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "grid/regridding/regridding.h"
#include "norvaxlib2.h"

namespace {

using norvax::fuzz::HostileInput;
using norvax::fuzz::Small;

struct LevelLines {
    int npoly = 0, pStride = 0;
    std::vector<int> nvert;        // 1..npoly
    std::vector<double> PX, PY, PZ;  // (most vertices + 1) x pStride
};

LevelLines DrawLevelLines(HostileInput& in, double range) {
    LevelLines lines;
    lines.npoly = in.Between(0, 6);
    lines.pStride = lines.npoly + 1 + in.Between(0, 2);
    lines.nvert.assign(lines.npoly + 1, 0);
    int most = 0;
    for (int k = 1; k <= lines.npoly; ++k) {
        lines.nvert[k] = in.Flag() ? in.Between(0, 6) : in.Size(6);
        if (lines.nvert[k] > 8) lines.nvert[k] = 8;  // the table's rows: kept small
        most = std::max(most, lines.nvert[k]);
    }
    // Row 1 holds each polyline's level, read whatever its vertex count.
    const size_t elements = static_cast<size_t>(std::max(most, 1) + 1) * lines.pStride;
    lines.PX.assign(elements, 0.0);
    lines.PY.assign(elements, 0.0);
    lines.PZ.assign(elements, 0.0);
    const double level = in.Value(range);
    for (size_t e = 0; e < elements && !in.Empty(); ++e) {
        // Vertices often repeat the previous one or stay on one line.
        switch (in.Between(0, 3)) {
            case 0:
                if (e > 0) {
                    lines.PX[e] = lines.PX[e - 1];
                    lines.PY[e] = lines.PY[e - 1];
                    break;
                }
                [[fallthrough]];
            default:
                lines.PX[e] = in.Value(range);
                lines.PY[e] = in.Flag() ? lines.PX[e] : in.Value(range);
        }
        lines.PZ[e] = in.Flag() ? level : in.Value(range);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    const bool rows = in.Flag();
    const int cell = in.Size(8), interval = in.Size(10);
    const int nx = in.Size(10), ny = in.Size(10);
    const int gStride = in.Flag() ? norvax::fuzz::StrideAbove(nx, 0) : in.Size(12);
    const double x0 = in.Value(50.0), y0 = in.Value(50.0);
    // Node (i, j) is g[j * gStride + i]: the block holds every node the sizes name.
    const int64_t elements =
        std::max<int64_t>(static_cast<int64_t>(std::max(ny, 0)) * gStride + std::max(nx, 0) + 1, 1);
    if (nx > 64 || ny > 64 || gStride < 0 || !Small(elements)) return 0;
    const double range = in.Pick({10.0, 60.0, 1000.0});
    LevelLines lines = DrawLevelLines(in, range);
    std::vector<double> g = in.Heights(static_cast<size_t>(elements), range);
    if (!rows) {
        GridPlus3(cell, interval, nx, ny, x0, y0, lines.npoly, lines.nvert.data(), lines.PX.data(), lines.PY.data(),
                  lines.PZ.data(), g.data(), gStride, lines.pStride);
        return 0;
    }
    std::vector<double> levels(lines.npoly + 1);
    for (double& level : levels) level = in.Value(range);
    const int nPoints = in.Between(0, 6);
    std::vector<double> XP(nPoints + 1), YP(nPoints + 1), ZP(nPoints + 1);
    for (int l = 1; l <= nPoints; ++l) {
        XP[l] = in.Value(range);
        YP[l] = in.Flag() ? y0 + in.Between(0, 10) * static_cast<double>(cell) : in.Value(range);
        ZP[l] = in.Value(range);
    }
    norvax::ContourRowsToGrid(lines.npoly, lines.nvert.data(), lines.PX.data(), lines.PY.data(), levels.data(),
                              interval, lines.pStride, nPoints, XP.data(), YP.data(), ZP.data(), g.data(), x0, y0, nx,
                              ny, cell, gStride);
    return 0;
}
