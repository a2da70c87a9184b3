#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "triangulation/survey_grid.h"

// Lists of 32-bit values filed under 64-bit keys (a point number), empty all at once in constant
// time. Keys below the range given at construction are the cells of a CellLists; the others go
// into an open-addressing table that grows as keys arrive.
namespace norvax {

class KeyedLists {
public:
    // Keys below `direct` are looked up directly (a table of that many heads, 8 bytes each).
    explicit KeyedLists(uint64_t direct = 0);

    void Clear();
    // Room for `values` values under as many keys beyond the direct ones, so that adding them never
    // allocates.
    void Reserve(size_t values);
    // Room for `values` values under keys that are looked up directly.
    void ReserveDirect(size_t values) { direct_.Reserve(values); }
    void Add(uint64_t key, int32_t value);
    // Calls visit(value) for every value filed under key, the latest first.
    template <class Visit>
    void ForEach(uint64_t key, Visit&& visit) const {
        if (key < direct_.Cells()) {
            direct_.ForEach(static_cast<int32_t>(key), visit);
            return;
        }
        const Slot& slot = slots_[SlotOf(key)];
        for (int32_t k = slot.stamp == generation_ ? slot.head : -1; k >= 0;) {
            const Link& link = links_[static_cast<size_t>(k)];
            k = link.next;
            visit(link.value);
        }
    }

private:
    struct Slot {
        uint64_t key;
        int32_t head;  // -1: empty
        uint32_t stamp;
    };
    bool Used(const Slot& slot) const { return slot.stamp == generation_ && slot.head >= 0; }
    size_t SlotOf(uint64_t key) const;
    void Grow();

    // A value and its link side by side: a walk reads one line for each.
    struct Link {
        int32_t value;
        int32_t next;
    };

    CellLists direct_;
    std::vector<Slot> slots_ = std::vector<Slot>(64, Slot{0, -1, 0});
    size_t usedSlots_ = 0;
    uint32_t generation_ = 1;
    std::vector<Link> links_;
};

}  // namespace norvax
