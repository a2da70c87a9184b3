/*
 * Governs how long the current model's block lives: handing it out sets a flag, and closing or
 * replacing the model reads that flag to retire the block or free it.
 */
#include "grid/grid_state.h"

namespace norvax {

DtmGrid& GridState::ReplaceCurrentDtm() {
    CloseCurrentDtm();
    CurrentDtm = std::make_unique<DtmGrid>();
    return *CurrentDtm;
}

double* GridState::HandOutCurrentBlock() {
    double* block = CurrentDtm ? CurrentDtm->Heights() : nullptr;
    currentBlockHandedOut = block != nullptr;
    return block;
}

void GridState::CloseCurrentDtm() {
    if (!CurrentDtm) return;
    // The block must leave the record before reset destroys it, or the host's address would
    // dangle.
    if (currentBlockHandedOut)
        if (double* block = CurrentDtm->ReleaseBlock()) retiredBlocks.emplace_back(block);
    currentBlockHandedOut = false;
    CurrentDtm.reset();
}

GridState& SharedGridState() {
    // Destroyed at exit, which releases the retired blocks with everything else.
    static GridState state;
    return state;
}

void ResetGridState() { SharedGridState() = GridState{}; }

}  // namespace norvax
