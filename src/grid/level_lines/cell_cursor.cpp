#include "grid/level_lines/cell_cursor.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvax {

namespace {

// How far the first level above a cell's highest node is looked for by steps before a search.
constexpr int64_t UpSteps = 8;

// Whether the nodes north[0..3] and south[0..3] all lie strictly between low and high (a node
// that is not a number does not).
bool FourColumnsInside(const double* north, const double* south, double low, double high) {
#if defined(__SSE2__)
    const __m128d lowest = _mm_set1_pd(low);
    const __m128d highest = _mm_set1_pd(high);
    const auto inside = [&](const double* z) {
        const __m128d pair = _mm_loadu_pd(z);
        return _mm_and_pd(_mm_cmpgt_pd(pair, lowest), _mm_cmplt_pd(pair, highest));
    };
    const __m128d all =
        _mm_and_pd(_mm_and_pd(inside(north), inside(north + 2)), _mm_and_pd(inside(south), inside(south + 2)));
    return _mm_movemask_pd(all) == 3;
#else
    bool all = true;
    for (int q = 0; q < 4; ++q) all &= (north[q] > low) & (north[q] < high) & (south[q] > low) & (south[q] < high);
    return all;
#endif
}

// One past the last level at or below `high`, from k, the first level at or above the lowest node.
int64_t LevelsUpTo(const LevelSeries& levels, int64_t k, double high) {
    for (int64_t step = 0; step < UpSteps; ++step) {
        if (k > levels.Count() || levels.Level(k) > high) return k;
        ++k;
    }
    return levels.FirstAbove(high);
}

}  // namespace

bool CellLevels(const GridView& grid, const CellLayout& layout, const LevelSeries& levels, MissingCorner missing,
                const CellFrame& frame, int64_t hint, int64_t& kLow, int64_t& kHigh) {
    if (IsMissingCell(grid, frame, layout.Span(), missing)) return false;
    double low = 0.0;
    double high = 0.0;
    HeightRange(grid, frame, layout.Span(), low, high);
    kLow = levels.FirstAtOrAboveNear(low, hint);
    if (kLow > levels.Count() || levels.Level(kLow) > high) return false;
    kHigh = LevelsUpTo(levels, kLow, high);
    return true;
}

uint64_t MostLevelsOfCells(const GridView& grid, const CellLayout& layout, const LevelSeries& levels,
                           MissingCorner missing, uint64_t stopAbove) {
    uint64_t most = 0;
    for (int r = 0; r < layout.Rows() && most <= stopAbove; ++r) {
        const int row = layout.RowAt(r);
        for (int c = 0; c < layout.Columns(); ++c) {
            const CellFrame frame = layout.Frame(grid, layout.ColumnAt(c), row);
            if (IsMissingCell(grid, frame, layout.Span(), missing)) continue;
            double low = 0.0;
            double high = 0.0;
            HeightRange(grid, frame, layout.Span(), low, high);
            most += static_cast<uint64_t>(levels.MostLevelsBetween(low, high));
        }
    }
    return most;
}

CellCursor::CellCursor(const GridView& gridIn, const CellLayout& layoutIn, const LevelSeries& levelsIn,
                       MissingCorner missingIn)
    : grid(gridIn), layout(layoutIn), levels(levelsIn), missing(missingIn) {
    Bracket(1);
}

void CellCursor::Bracket(int64_t kIn) {
    k = kIn;
    below = k > 1 ? levels.Level(k - 1) : -INFINITY;
    above = k <= levels.Count() ? levels.Level(k) : INFINITY;
}

int64_t CellCursor::LevelsAbove(double high) const {
    const int64_t next = k + 1;
    if (next > levels.Count() || levels.Level(next) > high) return next;
    return LevelsUpTo(levels, next + 1, high);
}

bool CellCursor::Next(LevelCell& found) {
    for (; r < layout.Rows(); ++r, c = 0) {
        const int row = layout.RowAt(r);
        if (layout.Span() != 1) {
            while (c < layout.Columns())
                if (Test(c++, r, found)) return true;
            continue;
        }
        // Cells of one node interval: cell c lies between the node columns c + 1 and c + 2, and
        // holds no level when both columns' two nodes lie strictly inside the bracket.
        const double* north = grid.heights + static_cast<int64_t>(row) * grid.stride;
        const double* south = north + grid.stride;
        const int columns = layout.Columns();
        while (c < columns) {
            const double low = below;
            const double high = above;
            const auto inside = [low, high](double z) { return (z > low) & (z < high); };
            if (inside(north[c + 1]) & inside(south[c + 1])) {
                // The cells up to the first node column east of c + 1 that is not inside hold no
                // level; the cell whose east side that column is may. Columns are tried four at a
                // time, then one by one.
                int east = c + 2;
                while (east + 3 <= columns + 1 && FourColumnsInside(north + east, south + east, low, high)) east += 4;
                while (east <= columns + 1 && (inside(north[east]) & inside(south[east]))) ++east;
                c = east - 2;
                if (c >= columns) break;
            }
            if (Test(c++, r, found)) return true;
        }
    }
    return false;
}

}  // namespace norvax
