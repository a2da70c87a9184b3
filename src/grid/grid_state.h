#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "grid/dtm_grid.h"

namespace norvax {

// Number of memory slots; slot s is entry s, s = 0..899.
inline constexpr int SlotCount = 900;
// Side of the slot grids until the host sets another.
inline constexpr int16_t DefaultDmSize = 351;

// Releases a node block that a DtmGrid gave up (its blocks come from calloc).
struct FreeNodeBlock {
    void operator()(double* block) const { std::free(block); }
};
using NodeBlock = std::unique_ptr<double, FreeNodeBlock>;

// The process-wide state of the grid terrain model: the grid models of the grid exports and the
// memory slots. The host calls the exports one at a time, so nothing here is locked.
struct GridState {
    // The current grid model of the native grid exports; null until one is opened.
    std::unique_ptr<DtmGrid> CurrentDtm;
    // The grid model of a .NET host; null until SetDTM_Net.
    std::unique_ptr<DtmGrid> NetDtm;
    // Slot s holds a copy of the n x n heights stored in it (n * n elements, so a slot knows the n
    // it was stored with); an empty entry is an empty slot.
    std::array<std::vector<double>, SlotCount> DtmSlots;
    // Side n of the grids that SalvaDtmDovePuoi stores and TrovaECaricaDTM reads.
    int16_t DmSize = DefaultDmSize;
    // Whether the host holds the address of the current model's block (ApriDTM returned it).
    bool currentBlockHandedOut = false;
    // Node blocks of current models that were replaced or closed after their address was handed
    // out. Hosts keep writing through that address, so these live until the process ends.
    std::vector<NodeBlock> retiredBlocks;

    // Puts a new record (constructor defaults, no block, not handed out) in CurrentDtm and returns
    // it, releasing the model it replaces as CloseCurrentDtm does.
    DtmGrid& ReplaceCurrentDtm();
    // The current model's block, now marked as held by the host; null without a model or block.
    double* HandOutCurrentBlock();
    // Releases the current record and clears CurrentDtm. Its block stays allocated when it was
    // handed out; a block no host knows of goes with the record.
    void CloseCurrentDtm();
};

// The single instance, in its load state on first use.
GridState& SharedGridState();

// Puts the state back to its load state, releasing every model, slot and retired block (for tests).
void ResetGridState();

}  // namespace norvax
