#pragma once

#include <array>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"

// One modelling pass over a grid: its valid nodes become a point list, the operation runs over it
// on the calling thread or on worker threads, and the heights go back into the grid. The passes
// are DtmGrid::RunModel, RunModelMT and RunModelMTNet (grid/dtm_grid.h).
namespace norvax {

// Who runs a pass.
enum class PassWorkers {
    CallingThread,   // DtmGrid::RunModel
    FourWorkers,     // DtmGrid::RunModelMT
    FourNetWorkers,  // RunModelMTNet, with the host's .NET record
};

// Workers of a threaded pass, whatever the number of processors.
inline constexpr int PassWorkerCount = 4;

// Records start + 1 .. start + count of a point list.
struct PointBlock {
    int start = 0;
    int count = 0;
};

// The blocks of points 1..c for blocks of q points: blocks 0..2 hold q points each (fewer, down to
// none, where the list ends), block 3 what remains. Together they cover 1..c once each.
std::array<PointBlock, PassWorkerCount> SplitPointList(int c, int q);

// DtmGrid::RunModelMT with blocks of c / 4 + 1 points on ModelWorkerNet threads that read the
// host's .NET record. Writes the four block starts to standard output ("%d  \n" each) and makes
// the outline's settle writes, with a record converted from `params`, before the threads start.
void RunModelMTNet(DtmGrid& grid, const double* X, const double* Y, double* Z, int m, const ModelParamsNet& params);

}  // namespace norvax
