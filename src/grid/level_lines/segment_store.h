#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/level_lines/contour_segment.h"

namespace norvax {

// The first index in [low, high) at which `before` turns false, `before` holding on a prefix of
// the range; high when it holds throughout.
template <typename Before>
std::size_t FirstNotBefore(std::size_t low, std::size_t high, Before&& before) {
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (before(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// What the chaining knows of the cells a call has reached, by the cell's row and column in the
// layout (counted from 0): each row keeps the entries of its reached cells sorted by column, so
// the catalogue grows with the cells reached. A row remembers where it was last searched, and a
// walk, which goes from cell to neighbouring cell, mostly finds the next entry beside it.
class CellCatalogue {
public:
    struct Entry {
        static constexpr uint32_t Unreached = UINT32_MAX;
        // A cell's records, or (count Large) the number of its large-cell record in `begin`.
        static constexpr uint32_t Large = UINT32_MAX - 1;
        uint32_t begin = 0;
        uint32_t count = Unreached;
    };

    explicit CellCatalogue(int rows) : rows(static_cast<std::size_t>(rows > 0 ? rows : 0)) {}

    // The cell's entry; count Unreached until it is set.
    Entry Find(int r, int c) const {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const std::size_t at = Search(row, c);
        return at < row.entries.size() && row.entries[at].c == c ? row.entries[at].entry : Entry{};
    }
    void Set(int r, int c, Entry entry) {
        Row& row = rows[static_cast<std::size_t>(r)];
        // Cells are mostly reached in column order.
        if (row.entries.empty() || row.entries.back().c < c) {
            row.entries.push_back(Placed{c, entry});
            return;
        }
        const std::size_t at = Search(row, c);
        if (at < row.entries.size() && row.entries[at].c == c)
            row.entries[at].entry = entry;
        else
            row.entries.insert(row.entries.begin() + static_cast<std::ptrdiff_t>(at), Placed{c, entry});
    }

    // Calls visit(r, c, entry) for every cell set, row by row and along each row.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const Placed& placed : rows[r].entries) visit(static_cast<int>(r), placed.c, placed.entry);
    }

private:
    struct Placed {
        int c;
        Entry entry;
    };
    struct Row {
        std::vector<Placed> entries;
        mutable std::size_t last = 0;  // where the row was last searched
    };
    // The first entry of the row at or after column c: beside the last one found, or by halving
    // the part of the row on the side of it where c lies.
    static std::size_t Search(const Row& row, int c) {
        const std::vector<Placed>& entries = row.entries;
        const std::size_t n = entries.size();
        if (n == 0) return 0;
        const std::size_t at = row.last < n ? row.last : n - 1;
        std::size_t low = 0;
        std::size_t high = 0;  // the answer lies in low..high
        if (entries[at].c < c) {
            if (at + 1 == n || entries[at + 1].c >= c) return row.last = at + 1;
            low = at + 2;
            high = n;
        } else {
            if (at == 0 || entries[at - 1].c < c) return row.last = at;
            high = at - 1;
        }
        return row.last = FirstNotBefore(low, high, [&](std::size_t e) { return entries[e].c < c; });
    }
    std::vector<Row> rows;
};

// Records [begin, end) of a SegmentStore.
struct RecordRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The stored segments of one tracing call. Records never move once stored, and each cell's
// records follow one another.
class SegmentStore {
public:
    std::size_t Size() const { return count; }
    // Appends the segments; returns where they went.
    RecordRange Append(const ContourSegment* segments, std::size_t n);
    const ContourSegment& operator[](std::size_t record) const {
        return chunks[record >> ChunkBits][record & (ChunkSize - 1)];
    }
    void Mark(std::size_t record) { chunks[record >> ChunkBits][record & (ChunkSize - 1)].marked = 1; }

private:
    // Records are kept in chunks of this many, so that the store grows without moving what it
    // holds: its peak memory is what it stores.
    static constexpr std::size_t ChunkBits = 13;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;

    std::size_t count = 0;
    std::vector<std::unique_ptr<ContourSegment[]>> chunks;
};

}  // namespace norvax
