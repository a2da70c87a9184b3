#pragma once

namespace norvax {

// Answer of the cell interpolation outside its cells or on a cell with a missing corner.
inline constexpr double NoDataHeight = -234864.0;
// Answer of node reads and height queries outside the grid; also the model-space height
// given to a node without data.
inline constexpr double OffGridHeight = -23486400.0;
// A node has data only when its height is strictly above this.
inline constexpr double NoDataThreshold = -8000.0;
// The cell interpolation treats a corner strictly below this as missing.
inline constexpr double MissingCornerThreshold = -80000.0;

inline bool HasData(double height) { return height > NoDataThreshold; }

}  // namespace norvax
