#include "grid/level_lines/cell_sides.h"

#include <cmath>

#include "grid/heights.h"

namespace norvax {

namespace {

// The levels of the side from a to b: the first k at or above the lower height up to the first
// above the higher one. The cell's levels lie in kLow..kHigh - 1, so a few steps from kLow find
// them when the cell holds few.
void SideLevels(const LevelSeries& levels, double a, double b, int64_t kLow, int64_t kHigh, bool oneLevel,
                int64_t& kBegin, int64_t& kEnd) {
    kBegin = kEnd = kLow;
    if (a == b) return;
    const double low = a < b ? a : b;
    const double high = a < b ? b : a;
    if (oneLevel) {
        // Every level of the cell has one value: the side holds all of them or none.
        const double level = levels.Level(kLow);
        if (low <= level && level <= high) kEnd = kHigh;
        return;
    }
    constexpr int64_t ScanLevels = 8;
    if (kHigh - kLow <= ScanLevels) {
        int64_t k = kLow;
        while (k < kHigh && levels.Level(k) < low) ++k;
        kBegin = k;
        while (k < kHigh && levels.Level(k) <= high) ++k;
        kEnd = k;
        return;
    }
    kBegin = levels.FirstAtOrAbove(low);
    kEnd = levels.FirstAbove(high);
    if (kEnd < kBegin) kEnd = kBegin;
}

}  // namespace

CellSides::CellSides(const GridView& grid, const CellFrame& cell, int span, const LevelSeries& levelsIn,
                     int64_t kLow, int64_t kHigh)
    : levels(levelsIn) {
    const int i = cell.col;
    const int j = cell.row;
    const double width = span;
    const bool oneLevel = levels.Level(kLow) == levels.Level(kHigh - 1);
    auto add = [&](double a, double b, double gx, double gy, bool horizontal, double along) {
        Side& side = sides[count++];
        side = Side{a, b, gx, gy, horizontal, along, 0, 0};
        SideLevels(levels, a, b, kLow, kHigh, oneLevel, side.kBegin, side.kEnd);
    };
    for (int m = 0; m < span; ++m) {
        const double a = m == 0 ? cell.tl : grid.Node(i + m, j);
        const double b = m == span - 1 ? cell.tr : grid.Node(i + m + 1, j);
        add(a, b, cell.gxL + m, cell.gyT, true, 1.0);
    }
    add(cell.tr, cell.br, cell.gxR, cell.gyT, false, -width);
    add(cell.br, cell.bl, cell.gxR, cell.gyB, true, -width);
    add(cell.bl, cell.tl, cell.gxL, cell.gyB, false, width);
}

Crossing CellSides::CrossingAt(int s, int64_t k) const {
    const Side& side = sides[s];
    const double level = levels.Level(k);
    const double t = (level - side.a) / (side.b - side.a);
    Crossing crossing;
    crossing.gx = side.horizontal ? side.gx + side.along * t : side.gx;
    crossing.gy = side.horizontal ? side.gy : side.gy + side.along * t;
    crossing.level = level;
    return crossing;
}

}  // namespace norvax
