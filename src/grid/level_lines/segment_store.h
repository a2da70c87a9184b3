#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/level_lines/contour_segment.h"

namespace norvax {

// A map from keys of 1 and more to values, for the cells (or the runs of one cell) that a tracing
// call has paired: it holds only those, whatever the size of the grid.
template <typename Value>
class KeyIndex {
public:
    // The value of the key, or nullptr.
    const Value* Find(int64_t key) const {
        if (slots.empty()) return nullptr;
        for (std::size_t at = Home(key);; at = (at + 1) & (slots.size() - 1)) {
            if (slots[at].key == key) return &slots[at].value;
            if (slots[at].key == 0) return nullptr;
        }
    }
    void Insert(int64_t key, const Value& value) {
        if (2 * (used + 1) > slots.size()) Grow();
        std::size_t at = Home(key);
        while (slots[at].key != 0 && slots[at].key != key) at = (at + 1) & (slots.size() - 1);
        if (slots[at].key == 0) ++used;
        slots[at] = Slot{key, value};
    }

private:
    struct Slot {
        int64_t key = 0;  // 0: empty
        Value value{};
    };
    // Fibonacci hashing: the top bits of the key times 2^64 / golden ratio.
    std::size_t Home(int64_t key) const {
        return static_cast<std::size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots);
        slots.resize(old.empty() ? 64 : 2 * old.size());
        shift = 64;
        for (std::size_t size = slots.size(); size > 1; size /= 2) --shift;
        used = 0;
        for (const Slot& slot : old)
            if (slot.key != 0) Insert(slot.key, slot.value);
    }
    std::vector<Slot> slots;
    std::size_t used = 0;
    int shift = 64;
};

// Records [begin, end) of a SegmentStore.
struct RecordRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The stored segments of one tracing call, each with the mark it gets once it is in a line.
// Records never move once stored, and each cell's records follow one another.
class SegmentStore {
public:
    std::size_t Size() const { return count; }
    // Appends the segments; returns where they went.
    RecordRange Append(const ContourSegment* segments, std::size_t n);
    const ContourSegment& operator[](std::size_t record) const {
        return chunks[record >> ChunkBits][record & (ChunkSize - 1)];
    }
    bool Marked(std::size_t record) const { return marks[record] != 0; }
    void Mark(std::size_t record) { marks[record] = 1; }

private:
    // Records are kept in chunks of this many, so that the store grows without moving what it
    // holds: its peak memory is what it stores.
    static constexpr std::size_t ChunkBits = 13;
    static constexpr std::size_t ChunkSize = std::size_t{1} << ChunkBits;

    std::size_t count = 0;
    std::vector<std::unique_ptr<ContourSegment[]>> chunks;
    std::vector<uint8_t> marks;
};

}  // namespace norvax
