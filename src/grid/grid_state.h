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
    // Node blocks of current models that were replaced or closed. Hosts keep writing through the
    // address ApriDTM gave them, so these live until the process ends.
    std::vector<NodeBlock> retiredBlocks;

    // Puts a new record (constructor defaults, no block) in CurrentDtm and returns it. The block of
    // the model it replaces stays allocated.
    DtmGrid& ReplaceCurrentDtm();
    // Releases the current record and clears CurrentDtm; its block stays allocated.
    void CloseCurrentDtm();
};

// The single instance, in its load state on first use.
GridState& SharedGridState();

// Puts the state back to its load state, releasing every model, slot and retired block (for tests).
void ResetGridState();

}  // namespace norvax
