#pragma once

#include <vector>

#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/contour_segment.h"
#include "grid/level_lines/segment_table.h"

namespace norvax {

// How a cell in which one level crosses all four sides joins them.
enum class SaddleRule {
    // Always top with right and bottom with left.
    TopWithRight,
    // By the cell's interior height: the lines keep the corners on its side of the level joined.
    InteriorHeight,
};

struct PairingRule {
    // Cells with an odd number of crossings are paired too (otherwise they give nothing).
    bool pairOddCells;
    // Crossings index[p] and index[p + saddleReach] of one level start a saddle.
    int saddleReach;
    SaddleRule saddle;
};

// Pairs the crossings of one cell into segments. Keeps its working arrays from cell to cell.
class CellPairing {
public:
    // The crossings are ordered by level with SortIndexByKey (mode 1); then from p = 1, while
    // p < B: a saddle re-orders the four crossings from p, and two crossings of one level in a row
    // give a segment (end 1 from index[p], end 2 from index[p + 1]) when the table has room and
    // advance p by 2, any other crossing stays unpaired and advances p by 1.
    void Pair(const std::vector<Crossing>& crossings, const CellFrame& cell, const PairingRule& rule,
              SegmentTable& table);

private:
    void OrderSaddle(const std::vector<Crossing>& crossings, const CellFrame& cell, SaddleRule rule, int p);
    const Crossing& At(const std::vector<Crossing>& crossings, int q) const { return crossings[index[q] - 1]; }

    std::vector<double> keys;  // 1-based: the crossings' levels
    std::vector<int> index;    // 1-based ordering of the crossings
};

}  // namespace norvax
