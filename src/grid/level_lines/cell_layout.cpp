/*
 * Fixes the cell counts once at construction, leaving partial cells out, and tests whether a node
 * is the top-left corner of a cell.
 */
#include "grid/level_lines/cell_layout.h"

namespace norvax {

namespace {

// Cells of `span` intervals that fit between node 1 and node n.
int FittingCells(int n, int span) { return n > span ? (n - 1) / span : 0; }

}  // namespace

CellLayout::CellLayout(int nxIn, int nyIn, int spanIn, bool southFirstIn)
    : nx(nxIn), ny(nyIn), span(spanIn), southFirst(southFirstIn), columns(FittingCells(nxIn, spanIn)),
      rows(FittingCells(nyIn, spanIn)) {}

CellLayout CellLayout::Ordinary(int nx, int ny) { return CellLayout(nx, ny, 1, false); }

CellLayout CellLayout::Coarse(int nx, int ny) { return CellLayout(nx, ny, 3, true); }

// The bounds are needed beside the remainder tests: coarse with ny = 9, rows 3, 6 and 9 all leave
// remainder 0, but row 9 has no nodes south of it.
bool CellLayout::IsCell(int col, int row) const {
    if (col < 1 || row < 1 || col > nx - span || row > ny - span) return false;
    if ((col - 1) % span != 0) return false;
    return southFirst ? (ny - row) % span == 0 : (row - 1) % span == 0;
}

}  // namespace norvax
