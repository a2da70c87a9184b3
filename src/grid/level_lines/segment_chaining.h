#pragma once

#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/line_output.h"
#include "grid/level_lines/segment_source.h"

namespace norvax {

// How a walk into a cell picks the segment that continues the line (an unmarked segment of the
// line's level, the first in record order).
enum class WalkRule {
    // The one with an end on the side shared with the cell the walk came from.
    ByNeighbourCell,
    // The one with an end whose gx or gy equals that of the line's last point.
    BySharedCoordinate,
};

// Chains the stored segments into lines. Every unmarked segment, in record order, starts a line
// with its end 1; the line is followed into the cell across end 1, then, unless it came back round
// to the starting segment, reversed and followed from end 2. A walk ends at the edge of the
// layout's cells or in a cell without a segment to take. Lines are numbered from 1 and handed to
// the sink until it is full; nothing after that can change what it holds, so the chaining, and
// with it the pairing of cells not yet reached, stops there.
void ChainSegments(SegmentSource& source, const CellLayout& layout, WalkRule rule, LineSink& sink);

}  // namespace norvax
