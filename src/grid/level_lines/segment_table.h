#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/level_lines/contour_segment.h"

namespace norvax {

// The segments of one tracing call in the order they are stored, with the range of records of each
// cell. The table grows with what is stored; its capacity is the count beyond which further pairs
// are dropped, as the tracers define it, so results do not depend on how much memory is at hand.
// Cells are paired in the order of their numbers, so a cell's records run from the end of the
// previous cell's to its own end and one count per cell describes every range.
class SegmentTable {
public:
    // Room for more than this many records is never granted: the cell ranges count in 32 bits.
    static constexpr uint64_t MaxCapacity = UINT32_MAX;

    // `cells` cells numbered 1..cells; the capacity is cut to MaxCapacity.
    SegmentTable(uint64_t capacity, int64_t cells);

    bool HasRoom() const { return count < capacity; }
    void Store(const ContourSegment& segment);
    // Ends the records of the cell numbered `cell`; every cell is closed, in number order.
    void CloseCell(int64_t cell) { cellEnd[static_cast<std::size_t>(cell)] = static_cast<uint32_t>(count); }

    std::size_t Size() const { return count; }
    const ContourSegment& operator[](std::size_t record) const {
        return chunks[record >> ChunkBits][record & (ChunkSize - 1)];
    }
    // The records of a cell are Begin(cell) .. End(cell) - 1, counted from 0.
    std::size_t Begin(int64_t cell) const { return cellEnd[static_cast<std::size_t>(cell - 1)]; }
    std::size_t End(int64_t cell) const { return cellEnd[static_cast<std::size_t>(cell)]; }

private:
    // Records are kept in chunks of this many, so that the table grows without moving what it
    // holds: its peak memory is what it stores.
    static constexpr std::size_t ChunkBits = 13;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;

    uint64_t capacity;
    std::size_t count = 0;
    std::vector<std::unique_ptr<ContourSegment[]>> chunks;
    std::vector<uint32_t> cellEnd;  // cellEnd[0] = 0 starts the first cell's range
};

}  // namespace norvax
