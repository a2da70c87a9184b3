#pragma once

#include <cstdint>

#include "grid/heights.h"

#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/contour_segment.h"
#include "grid/level_lines/level_series.h"

namespace norvax {

// Which corner heights make a cell missing: the whole-level tracers skip a cell with a corner at or
// below -80000, the float tracer only one with a corner strictly below it. A height that is not a
// finite number is no height: a corner, or a node along a wide cell's top side, that holds one
// makes the cell missing for every tracer.
enum class MissingCorner { AtOrBelowBound, BelowBound };

inline bool IsMissingCell(const GridView& grid, const CellFrame& cell, int span, MissingCorner rule) {
    // z - z is 0 for a finite z and not a number otherwise.
    const double finite = (cell.tl - cell.tl) + (cell.tr - cell.tr) + (cell.br - cell.br) + (cell.bl - cell.bl);
    if (!(finite == 0.0)) return true;
    // 0 or 1, joined by | rather than ||: the four tests run without branches between them.
    const auto missingCorner = [rule](double corner) -> int {
        return rule == MissingCorner::AtOrBelowBound ? corner <= MissingCornerThreshold
                                                     : corner < MissingCornerThreshold;
    };
    if ((missingCorner(cell.tl) | missingCorner(cell.tr) | missingCorner(cell.br) | missingCorner(cell.bl)) != 0)
        return true;
    for (int m = 1; m < span; ++m) {
        const double z = grid.Node(cell.col + m, cell.row);
        if (!(z - z == 0.0)) return true;
    }
    return false;
}

// The sides of one cell in the order their crossings are listed: top from TL to TR (node interval
// by node interval along a wide cell), right from TR to BR, bottom from BR to BL, left from BL to
// TL. On a side from height a to height b every level L with a <= L <= b or b <= L <= a crosses
// it at t = (L - a) / (b - a), in ascending level order, so a level through a corner crosses both
// sides that meet there; a side of two equal heights is crossed by none. Each side's levels are
// the levels kBegin..kEnd - 1 of the series.
struct CellSides {
    static constexpr int MostSides = 6;  // a wide cell's top side counts three

    struct Side {
        double a;
        double b;
        double gx;  // where the side starts, in grid units
        double gy;
        bool horizontal;
        double along;  // signed length of the side in grid units
        int64_t kBegin;
        int64_t kEnd;

        // Whether level k crosses the side.
        bool Holds(int64_t k) const { return kBegin <= k && k < kEnd; }
    };

    // The sides of a cell that is not missing, whose levels all lie in kLow..kHigh - 1.
    CellSides(const GridView& grid, const CellFrame& cell, int span, const LevelSeries& levels, int64_t kLow,
              int64_t kHigh);

    Crossing CrossingAt(int s, int64_t k) const;

    int count = 0;
    Side sides[MostSides];
    const LevelSeries& levels;
};

}  // namespace norvax
