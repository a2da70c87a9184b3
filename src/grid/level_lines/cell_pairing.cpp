#include "grid/level_lines/cell_pairing.h"

#include "grid/level_lines/sort_index.h"

namespace norvax {

namespace {

enum SaddleSide { Top, Right, Bottom, Left };

// The height that decides a saddle: the mean of the four corners, which is the bilinear surface's
// height at the cell's centre and, unlike a three-corner plane, favours neither diagonal.
double InteriorHeight(const CellFrame& cell) { return (cell.tl + cell.tr + cell.br + cell.bl) / 4.0; }

}  // namespace

void CellPairing::OrderSaddle(const std::vector<Crossing>& crossings, const CellFrame& cell, SaddleRule rule, int p) {
    int side[4] = {0, 0, 0, 0};
    for (int q = p; q <= p + 3; ++q) {
        // A crossing at a corner passes two tests and fills both sides; a later one replaces it.
        const Crossing& crossing = At(crossings, q);
        if (crossing.gy == cell.gyT) side[Top] = index[q];
        if (crossing.gx == cell.gxR) side[Right] = index[q];
        if (crossing.gy == cell.gyB) side[Bottom] = index[q];
        if (crossing.gx == cell.gxL) side[Left] = index[q];
    }
    // Repeated levels, or a wide cell whose top side holds several crossings, can leave a side
    // empty; the four then keep their sorted order.
    if (side[Top] == 0 || side[Right] == 0 || side[Bottom] == 0 || side[Left] == 0) return;
    bool topWithRight = true;
    if (rule == SaddleRule::InteriorHeight) {
        const double level = At(crossings, p).level;
        const bool highDiagonal = cell.tl > level && cell.br > level && cell.tr < level && cell.bl < level;
        const bool lowDiagonal = cell.tl < level && cell.br < level && cell.tr > level && cell.bl > level;
        const double zc = InteriorHeight(cell);
        if (!(highDiagonal || lowDiagonal) || !(zc > level || zc < level)) return;
        topWithRight = highDiagonal == (zc > level);
    }
    index[p] = side[Top];
    index[p + 1] = topWithRight ? side[Right] : side[Left];
    index[p + 2] = side[Bottom];
    index[p + 3] = topWithRight ? side[Left] : side[Right];
}

void CellPairing::Pair(const std::vector<Crossing>& crossings, const CellFrame& cell, const PairingRule& rule,
                       SegmentTable& table) {
    const int count = static_cast<int>(crossings.size());
    if (count == 0 || (!rule.pairOddCells && count % 2 != 0)) return;
    keys.resize(static_cast<std::size_t>(count) + 1);
    index.resize(static_cast<std::size_t>(count) + 1);
    keys[0] = 0.0;
    for (int u = 1; u <= count; ++u) keys[u] = crossings[u - 1].level;
    SortIndexByKey(keys.data(), count, index.data(), 1);
    int p = 1;
    while (p < count) {
        if (count - p >= 3 && At(crossings, p).level == At(crossings, p + rule.saddleReach).level)
            OrderSaddle(crossings, cell, rule.saddle, p);
        const Crossing& first = At(crossings, p);
        const Crossing& second = At(crossings, p + 1);
        if (first.level != second.level) {
            ++p;
            continue;
        }
        if (table.HasRoom())
            table.Store(ContourSegment{first.gx, first.gy, first.nbCol, first.nbRow, second.gx, second.gy, second.nbCol,
                                       second.nbRow, first.level, cell.col, cell.row});
        p += 2;
    }
}

}  // namespace norvax
