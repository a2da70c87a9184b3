#pragma once

#include <cstdint>

#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/cell_sides.h"
#include "grid/level_lines/level_series.h"

namespace norvax {

// A cell that holds levels: its frame, its place (c, r) and number in the layout, and its levels
// kLow..kHigh - 1 (those between the lowest and the highest of its nodes).
struct LevelCell {
    CellFrame frame;
    int c;
    int r;
    int64_t cell;
    int64_t kLow;
    int64_t kHigh;
};

// The lowest and highest node around the cell. (A height that is not a number makes the cell
// missing, so how the comparisons pass over one does not matter.)
inline void HeightRange(const GridView& grid, const CellFrame& frame, int span, double& low, double& high) {
    low = frame.tl;
    high = frame.tl;
    for (double z : {frame.tr, frame.br, frame.bl}) {
        low = z < low ? z : low;
        high = z > high ? z : high;
    }
    for (int m = 1; m < span; ++m) {
        const double z = grid.Node(frame.col + m, frame.row);
        low = z < low ? z : low;
        high = z > high ? z : high;
    }
}

// The levels of one cell; false when it is missing or its height range holds no level. `hint` is
// a level number near the cell's lowest height.
bool CellLevels(const GridView& grid, const CellLayout& layout, const LevelSeries& levels, MissingCorner missing,
                const CellFrame& frame, int64_t hint, int64_t& kLow, int64_t& kHigh);

// The sum over the cells that are not missing of levels.MostLevelsBetween of their height range;
// the sum stops growing once it passes `stopAbove`.
uint64_t MostLevelsOfCells(const GridView& grid, const CellLayout& layout, const LevelSeries& levels,
                           MissingCorner missing, uint64_t stopAbove);

// The cells of a layout that hold levels, in number order. Most cells hold none: a cell whose
// nodes all lie strictly between the two levels that bracketed the last cell looked at holds none
// either, which two comparisons tell, and when they fail the bracket is moved from where it was.
class CellCursor {
public:
    CellCursor(const GridView& grid, const CellLayout& layout, const LevelSeries& levels, MissingCorner missing);

    bool Next(LevelCell& found);

private:
    void Bracket(int64_t k);
    // Whether the cell in place (c, r) holds levels; moves the bracket to its lowest node.
    bool Test(int c, int r, LevelCell& found) {
        const CellFrame frame = layout.Frame(grid, layout.ColumnAt(c), layout.RowAt(r));
        double low = 0.0;
        double high = 0.0;
        HeightRange(grid, frame, layout.Span(), low, high);
        if (low > below && high < above) return false;
        if (IsMissingCell(grid, frame, layout.Span(), missing)) return false;
        // Neighbouring cells mostly share their bracket, or lie a level or two apart.
        if (!(low > below && low <= above)) Bracket(levels.FirstAtOrAboveNear(low, k));
        if (!(above <= high)) return false;
        found = LevelCell{frame, c, r, layout.CellNumber(c, r), k, LevelsAbove(high)};
        return true;
    }
    // One past the last level at or below `high`, which lies at or above level k.
    int64_t LevelsAbove(double high) const;

    const GridView& grid;
    const CellLayout& layout;
    const LevelSeries& levels;
    MissingCorner missing;
    int r = 0;
    int c = 0;
    // The levels below and above the last bracket: below < z <= above for the heights z whose
    // first level at or above them is level k.
    int64_t k = 1;
    double below = 0.0;
    double above = 0.0;
};

}  // namespace norvax
