/*
 * Sets up the capped table and its per-cell ends, and appends single segments in chunks.
 */
#include "grid/level_lines/segment_table.h"

namespace norvax {

// Cells are numbered from 1, so 5 cells need 6 ends.
SegmentTable::SegmentTable(uint64_t capacityIn, int64_t cells)
    : capacity(capacityIn < MaxCapacity ? capacityIn : MaxCapacity),
      cellEnd(static_cast<std::size_t>(cells > 0 ? cells : 0) + 1, 0) {}

void SegmentTable::Store(const ContourSegment& segment) {
    if ((count & (ChunkSize - 1)) == 0) chunks.emplace_back(new ContourSegment[ChunkSize]);
    chunks.back()[count & (ChunkSize - 1)] = segment;
    ++count;
}

}  // namespace norvax
