#include "grid/level_lines/crossing_scan.h"

#include <cmath>
#include <cstdint>

namespace norvax {

namespace {

// Where a side starts in grid units, which way it runs and the cell across it.
struct SidePlacement {
    double gx;
    double gy;
    bool horizontal;
    double along;  // signed length of the side in grid units
    int32_t nbCol;
    int32_t nbRow;
};

// Appends the crossings of the side from height a to height b, trying the levels from `first` on:
// every level of the cell lies at or above level `first`.
void AppendSideCrossings(double a, double b, const SidePlacement& side, const LevelSeries& levels, int64_t first,
                         std::vector<Crossing>& crossings) {
    if (a == b) return;
    const double low = a < b ? a : b;
    const double high = a < b ? b : a;
    if (!(low <= high)) return;  // a height that is not a number crosses nothing
    const int64_t n = levels.Count();
    for (int64_t k = first; k <= n; ++k) {
        const double level = levels.Level(k);
        if (level < low) continue;
        if (!(level <= high)) break;
        const double t = (level - a) / (b - a);
        Crossing crossing;
        crossing.gx = side.horizontal ? side.gx + side.along * t : side.gx;
        crossing.gy = side.horizontal ? side.gy : side.gy + side.along * t;
        crossing.level = level;
        crossing.nbCol = side.nbCol;
        crossing.nbRow = side.nbRow;
        crossings.push_back(crossing);
    }
}

}  // namespace

void ScanCellCrossings(const GridView& grid, const CellFrame& cell, int span, const LevelSeries& levels,
                       std::vector<Crossing>& crossings) {
    const int i = cell.col;
    const int j = cell.row;
    // Every side lies within the heights of the cell's nodes, so a cell whose height range holds
    // no level is done with one search. (fmin and fmax pass over a height that is not a number,
    // which crosses nothing.)
    double low = std::fmin(std::fmin(cell.tl, cell.tr), std::fmin(cell.br, cell.bl));
    double high = std::fmax(std::fmax(cell.tl, cell.tr), std::fmax(cell.br, cell.bl));
    for (int m = 1; m < span; ++m) {
        low = std::fmin(low, grid.Node(i + m, j));
        high = std::fmax(high, grid.Node(i + m, j));
    }
    const int64_t first = levels.FirstAtOrAbove(low);
    if (first > levels.Count() || !(levels.Level(first) <= high)) return;
    const double width = span;
    for (int m = 0; m < span; ++m) {
        const double a = m == 0 ? cell.tl : grid.Node(i + m, j);
        const double b = m == span - 1 ? cell.tr : grid.Node(i + m + 1, j);
        AppendSideCrossings(a, b, SidePlacement{cell.gxL + m, cell.gyT, true, 1.0, i, j - span}, levels, first,
                            crossings);
    }
    AppendSideCrossings(cell.tr, cell.br, SidePlacement{cell.gxR, cell.gyT, false, -width, i + span, j}, levels,
                        first, crossings);
    AppendSideCrossings(cell.br, cell.bl, SidePlacement{cell.gxR, cell.gyB, true, -width, i, j + span}, levels,
                        first, crossings);
    AppendSideCrossings(cell.bl, cell.tl, SidePlacement{cell.gxL, cell.gyB, false, width, i - span, j}, levels,
                        first, crossings);
}

}  // namespace norvax
