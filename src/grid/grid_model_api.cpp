/*
 * Opens, fills, reads and closes the two grid models held in the shared GridState, and tests a 3 x
 * 3 block of heights without touching that state. The current model is opened first and then
 * reached node by node through the record, or directly through the block address that opening
 * returned. Its reads answer OffGridHeight and its writes do nothing while no model is open. The
 * other model is filled in one call and taken out once.
 */
#include "grid/grid_model_api.h"

#include <cmath>

#include "grid/grid_state.h"
#include "grid/heights.h"

namespace norvax {

double* OpenCurrentDtm(int nx, int ny, int step, double x0, double y0, int stride) {
    GridState& state = SharedGridState();
    // Replacing comes first because it settles the old block by the hand-out flag, which
    // HandOutCurrentBlock then sets anew for this block.
    state.ReplaceCurrentDtm().Allocate(nx, ny, step, x0, y0, stride);
    return state.HandOutCurrentBlock();
}

double* OpenCompactDtm(int nx, int ny, int step, double x0, double y0) {
    GridState& state = SharedGridState();
    state.ReplaceCurrentDtm().AllocateRows(nx, ny, step, x0, y0, nx + 1);
    return state.HandOutCurrentBlock();
}

void CloseCurrentDtm() { SharedGridState().CloseCurrentDtm(); }

void SetCurrentDtmNode(short i, short j, double z) {
    if (DtmGrid* grid = SharedGridState().CurrentDtm.get()) grid->SetNode(i, j, z);
}

double GetCurrentDtmNode(short i, short j) {
    const DtmGrid* grid = SharedGridState().CurrentDtm.get();
    return grid != nullptr ? grid->GetNode(i, j) : OffGridHeight;
}

void CopyOutCurrentDtm(double* dst) {
    if (const DtmGrid* grid = SharedGridState().CurrentDtm.get()) grid->CopyOut(dst);
}

double CurrentDtmHeightAt(double x, double y) {
    const DtmGrid* grid = SharedGridState().CurrentDtm.get();
    return grid != nullptr ? grid->HeightAt(x, y) : OffGridHeight;
}

void SetNetDtm(double x0, double y0, const double* src, int nx, int ny, int step, int stride) {
    GridState& state = SharedGridState();
    state.NetDtm = std::make_unique<DtmGrid>();
    state.NetDtm->FillTransposed(src, nx, ny, step, x0, y0, stride);
}

void TakeNetDtm(double* dst) {
    GridState& state = SharedGridState();
    // Without an array to write into the model is kept rather than lost.
    if (!state.NetDtm || dst == nullptr) return;
    state.NetDtm->CopyOutTransposed(dst);
    state.NetDtm.reset();
}

int IsBlockFlat(const float block[9], int a) {
    // A value below this marks a node without a height.
    constexpr float MissingBelow = -80000.0f;
    // All nine values are checked before any line, so a missing value gives -1 even when the block
    // is also uneven.
    for (int k = 0; k < 9; ++k)
        if (block[k] < MissingBelow) return -1;
    enum { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };
    // Each middle value against the two ends of its line, in the order the tests are made.
    struct Line {
        int middle, first, last;
    };
    constexpr Line lines[] = {
        {Top, TopLeft, TopRight},          {Left, TopLeft, BottomLeft},   {Centre, TopLeft, BottomRight},
        {Right, BottomRight, TopRight},    {Bottom, BottomRight, BottomLeft}, {Centre, BottomLeft, TopRight},
    };
    // With a = 5 the tolerance is 1: ends 10 and 12 have midpoint 11, so a middle value of 12
    // passes and 12.5 returns 0.
    const float tolerance = static_cast<float>(0.2 * a);
    for (const Line& line : lines) {
        const float m = block[line.middle], p = block[line.first], q = block[line.last];
        // The negated <= also catches a height that is not a number, which passes the missing test
        // above and gives 0 here.
        if (!(std::fabs(m - p - (q - p) * 0.5f) <= tolerance)) return 0;
    }
    return 1;
}

int LoadAndDropGrid(const double* src, int step, int nx, int ny, int stride) {
    DtmGrid grid;
    grid.Fill(src, nx, ny, step, 0.0, 0.0, stride);
    return 0;
}

}  // namespace norvax
