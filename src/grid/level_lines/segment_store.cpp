/*
 * Appends segments to the chunked store and reports the range they fill.
 */
#include "grid/level_lines/segment_store.h"

namespace norvax {

RecordRange SegmentStore::Append(const ContourSegment* segments, std::size_t n) {
    const RecordRange range{count, count + n};
    for (std::size_t s = 0; s < n; ++s) {
        // A count at a multiple of 8192 means the last chunk is full or none exists.
        if ((count & (ChunkSize - 1)) == 0) chunks.emplace_back(new ContourSegment[ChunkSize]);
        chunks.back()[count & (ChunkSize - 1)] = segments[s];
        ++count;
    }
    return range;
}

}  // namespace norvax
