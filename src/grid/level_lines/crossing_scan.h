#pragma once

#include <vector>

#include "grid/heights.h"
#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/contour_segment.h"
#include "grid/level_lines/level_series.h"

namespace norvax {

// Which corner heights make a cell missing: the whole-level tracers skip a cell with a corner at or
// below -80000, the float tracer only one with a corner strictly below it.
enum class MissingCorner { AtOrBelowBound, BelowBound };

inline bool IsMissingCell(const CellFrame& cell, MissingCorner rule) {
    const auto missing = [rule](double corner) {
        return rule == MissingCorner::AtOrBelowBound ? corner <= MissingCornerThreshold
                                                     : corner < MissingCornerThreshold;
    };
    return missing(cell.tl) || missing(cell.tr) || missing(cell.br) || missing(cell.bl);
}

// Appends where the levels cross the sides of the cell, side by side: top from TL to TR (node
// interval by node interval along a wide cell), right from TR to BR, bottom from BR to BL, left
// from BL to TL. On a side from height a to height b every level L with a <= L <= b or
// b <= L <= a gives a crossing at t = (L - a) / (b - a), in ascending level order, so a level
// through a corner crosses both sides that meet there; a side of two equal heights gives none.
void ScanCellCrossings(const GridView& grid, const CellFrame& cell, int span, const LevelSeries& levels,
                       std::vector<Crossing>& crossings);

}  // namespace norvax
