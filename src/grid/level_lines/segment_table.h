#pragma once

#include <cstddef>
#include <cstdint>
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

    bool HasRoom() const { return segments.size() < capacity; }
    void Store(const ContourSegment& segment) { segments.push_back(segment); }
    // Ends the records of the cell numbered `cell`; every cell is closed, in number order.
    void CloseCell(int64_t cell) { cellEnd[static_cast<std::size_t>(cell)] = static_cast<uint32_t>(segments.size()); }

    std::size_t Size() const { return segments.size(); }
    const ContourSegment& operator[](std::size_t record) const { return segments[record]; }
    // The records of a cell are Begin(cell) .. End(cell) - 1, counted from 0.
    std::size_t Begin(int64_t cell) const { return cellEnd[static_cast<std::size_t>(cell - 1)]; }
    std::size_t End(int64_t cell) const { return cellEnd[static_cast<std::size_t>(cell)]; }

private:
    uint64_t capacity;
    std::vector<ContourSegment> segments;
    std::vector<uint32_t> cellEnd;  // cellEnd[0] = 0 starts the first cell's range
};

}  // namespace norvax
