#include "grid/level_lines/crossing_scan.h"

#include <cstdint>

#include "grid/heights.h"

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

void AppendSideCrossings(double a, double b, const SidePlacement& side, const LevelSeries& levels,
                         std::vector<Crossing>& crossings) {
    if (a == b) return;
    const double low = a < b ? a : b;
    const double high = a < b ? b : a;
    if (!(low <= high)) return;  // a height that is not a number crosses nothing
    const int64_t n = levels.Count();
    for (int64_t k = levels.FirstAtOrAbove(low); k <= n; ++k) {
        const double level = levels.Level(k);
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

bool IsMissingCell(const CellFrame& cell, MissingCorner rule) {
    if (rule == MissingCorner::AtOrBelowBound)
        return cell.tl <= MissingCornerThreshold || cell.tr <= MissingCornerThreshold ||
               cell.br <= MissingCornerThreshold || cell.bl <= MissingCornerThreshold;
    return cell.tl < MissingCornerThreshold || cell.tr < MissingCornerThreshold || cell.br < MissingCornerThreshold ||
           cell.bl < MissingCornerThreshold;
}

void ScanCellCrossings(const GridView& grid, const CellFrame& cell, int span, const LevelSeries& levels,
                       std::vector<Crossing>& crossings) {
    const int i = cell.col;
    const int j = cell.row;
    const double width = span;
    for (int m = 0; m < span; ++m) {
        const double a = m == 0 ? cell.tl : grid.Node(i + m, j);
        const double b = m == span - 1 ? cell.tr : grid.Node(i + m + 1, j);
        AppendSideCrossings(a, b, SidePlacement{cell.gxL + m, cell.gyT, true, 1.0, i, j - span}, levels, crossings);
    }
    AppendSideCrossings(cell.tr, cell.br, SidePlacement{cell.gxR, cell.gyT, false, -width, i + span, j}, levels,
                        crossings);
    AppendSideCrossings(cell.br, cell.bl, SidePlacement{cell.gxR, cell.gyB, true, -width, i, j + span}, levels,
                        crossings);
    AppendSideCrossings(cell.bl, cell.tl, SidePlacement{cell.gxL, cell.gyB, false, width, i - span, j}, levels,
                        crossings);
}

}  // namespace norvax
