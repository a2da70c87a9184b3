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
};

// One piece of a level line inside one cell, its two ends on two sides of the cell. The record
// keeps what the cell does not tell: for each end the side it lies on and its place along that
// side; the end's other coordinate is the side's, and the cell that holds the segment, with the
// cells across its sides, is where the record is kept (CellLayout::OnSide). The level is a double
// holding a whole number, so levels outside -32768..32767 keep their true values.
struct ContourSegment {
    double along1;  // end 1's gx on a top or bottom side, its gy on a right or left side
    double along2;
    double level;
    uint8_t side1;  // the side of end 1, numbered as CellSides lists them
    uint8_t side2;
    uint8_t marked;  // set once the segment has gone into a line
};

}  // namespace norvax
