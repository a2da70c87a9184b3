#pragma once

#include <cstdint>

// Records shared by the passes of the level-line tracers. Positions are in grid units: node (i, j)
// of an nx x ny grid lies at gx = i - 1, gy = ny - j, so gy grows northwards.
namespace norvax {

struct GridPoint {
    double gx;
    double gy;
};

// Where one level crosses one side of the current cell.
struct Crossing {
    double gx;
    double gy;
    double level;  // a whole number
    // The cell on the other side of that side.
    int32_t nbCol;
    int32_t nbRow;
};

// One piece of a level line inside one cell, its two ends on two sides of the cell.
// Columns and rows are 32-bit and the level is a double holding a whole number, so grids wider
// than 32,767 nodes and levels outside -32768..32767 keep their true values.
struct ContourSegment {
    double gx1;
    double gy1;
    int32_t nbCol1;  // the cell across the side of end 1
    int32_t nbRow1;
    double gx2;
    double gy2;
    int32_t nbCol2;  // the cell across the side of end 2
    int32_t nbRow2;
    double level;
    int32_t cellCol;  // the cell that holds the segment
    int32_t cellRow;
};

}  // namespace norvax
