#pragma once

#include <cstdint>

#include "grid/level_lines/contour_segment.h"

namespace norvax {

// A height grid as the tracers read it: node (i, j) is heights[j * stride + i].
struct GridView {
    const double* heights;
    int64_t stride;
    int nx;
    int ny;

    double Node(int i, int j) const { return heights[static_cast<int64_t>(j) * stride + i]; }
};

// One cell as the cell search and the pairing see it: its top-left node, its sides in grid
// units and its corner heights.
struct CellFrame {
    int col;
    int row;
    double gxL;
    double gxR;
    double gyT;  // north side
    double gyB;  // south side
    double tl;
    double tr;
    double br;
    double bl;
};

// A point on a side of a cell, and the cell across that side.
struct SidePoint {
    GridPoint point;
    int nbCol;
    int nbRow;
};

// How a tracer cuts the grid into cells. A cell spans `span` node intervals on each side; the cell
// (col, row) has the corners TL = node (col, row), TR = (col + span, row), BR = (col + span,
// row + span) and BL = (col, row + span), and only cells whose corners lie in the grid exist.
// Cells are numbered 1..CellCount() in scan order, rows in the outer loop.
class CellLayout {
public:
    // Cells of one node interval: rows 1..ny-1 from north to south, columns 1..nx-1.
    static CellLayout Ordinary(int nx, int ny);
    // Cells of three node intervals: columns 1, 4, 7, ..., rows ny-3, ny-6, ... counted from the
    // southern row northwards.
    static CellLayout Coarse(int nx, int ny);

    int Span() const { return span; }
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    int64_t CellCount() const { return static_cast<int64_t>(columns) * rows; }
    int ColumnAt(int c) const { return 1 + span * c; }
    int RowAt(int r) const { return southFirst ? ny - span * (r + 1) : 1 + span * r; }

    bool IsCell(int col, int row) const;
    // The place c of column col, and r of row row, among the cells' columns and rows (of a cell of
    // the grid).
    int ColumnIndex(int col) const { return span == 1 ? col - 1 : (col - 1) / span; }
    int RowIndex(int row) const {
        if (span == 1) return row - 1;
        return southFirst ? (ny - span - row) / span : (row - 1) / span;
    }
    // The number of the cell in place (c, r).
    int64_t CellNumber(int c, int r) const { return static_cast<int64_t>(r) * columns + c + 1; }
    // The point at `along` on side `side` of the cell (col, row), the sides numbered in the order
    // of CellSides: the span top parts, right, bottom, left.
    SidePoint OnSide(int col, int row, int side, double along) const {
        if (side < span) return SidePoint{GridPoint{along, static_cast<double>(ny - row)}, col, row - span};
        if (side == span)
            return SidePoint{GridPoint{static_cast<double>(col - 1 + span), along}, col + span, row};
        if (side == span + 1)
            return SidePoint{GridPoint{along, static_cast<double>(ny - row - span)}, col, row + span};
        return SidePoint{GridPoint{static_cast<double>(col - 1), along}, col - span, row};
    }
    CellFrame Frame(const GridView& grid, int col, int row) const {
        return CellFrame{col,
                         row,
                         static_cast<double>(col - 1),
                         static_cast<double>(col - 1 + span),
                         static_cast<double>(ny - row),
                         static_cast<double>(ny - row - span),
                         grid.Node(col, row),
                         grid.Node(col + span, row),
                         grid.Node(col + span, row + span),
                         grid.Node(col, row + span)};
    }

private:
    CellLayout(int nx, int ny, int span, bool southFirst);

    int nx;
    int ny;
    int span;
    bool southFirst;
    int columns;
    int rows;
};

}  // namespace norvax
