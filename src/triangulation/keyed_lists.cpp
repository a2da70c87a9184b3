/*
 * Small keys go straight to the cell lists; the rest reach, by linear probing, a slot that heads a
 * chain in one shared link array. A slot counts only while its stamp equals the current
 * generation, so Clear empties the table by advancing that number. Growth keeps some slots free,
 * without which a probe for an absent key would never end.
 */
#include "triangulation/keyed_lists.h"

#include <algorithm>

namespace norvax {

KeyedLists::KeyedLists(uint64_t direct) : direct_(static_cast<int32_t>(direct)) {}

void KeyedLists::Clear() {
    direct_.Clear();
    // At the wrap to 0 the slots are wiped, or stamps of an earlier round would pass as current.
    if (++generation_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{0, -1, 0});
        generation_ = 1;
    }
    usedSlots_ = 0;
    links_.clear();
}

void KeyedLists::Reserve(size_t values) {
    links_.reserve(values);
    // Doubling keeps the size a power of two for SlotOf's mask: 100 values take 64 slots to 256.
    size_t slots = slots_.size();
    while (slots < 2 * values + 2) slots *= 2;
    if (slots > slots_.size()) {
        std::vector<Slot> larger(slots, Slot{0, -1, 0});
        larger.swap(slots_);
        for (const Slot& slot : larger)
            if (Used(slot)) slots_[SlotOf(slot.key)] = slot;
    }
}

size_t KeyedLists::SlotOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    // A multiplicative hash spreads the keys over the table; probing is linear.
    size_t s = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (Used(slots_[s]) && slots_[s].key != key) s = (s + 1) & mask;
    return s;
}

void KeyedLists::Grow() {
    std::vector<Slot> old(slots_.size() * 2, Slot{0, -1, 0});
    old.swap(slots_);
    for (const Slot& slot : old)
        if (Used(slot)) slots_[SlotOf(slot.key)] = slot;
}

void KeyedLists::Add(uint64_t key, int32_t value) {
    if (key < direct_.Cells()) {
        direct_.Add(static_cast<int32_t>(key), value);
        return;
    }
    // Half full at most, so that probes stay short.
    if (2 * (usedSlots_ + 1) > slots_.size()) Grow();
    // Taken after Grow, which replaces the slots.
    Slot& slot = slots_[SlotOf(key)];
    if (!Used(slot)) {
        ++usedSlots_;
        slot = Slot{key, -1, generation_};
    }
    links_.push_back({value, slot.head});
    slot.head = static_cast<int32_t>(links_.size()) - 1;
}

}  // namespace norvax
