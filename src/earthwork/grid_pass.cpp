#include "earthwork/grid_pass.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "earthwork/dispatch.h"
#include "earthwork/model_params.h"
#include "earthwork/model_workers.h"

namespace norvax {
namespace {

// Point-list records for the valid nodes: one per node and the unused record 0.
size_t NodeRecords(const DtmGrid& grid) {
    if (grid.Heights() == nullptr) return 1;
    return static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.ny) + 1;
}

// The threaded passes size their list as the block's rows and columns, row 0 and column 0 included.
size_t PaddedRecords(const DtmGrid& grid) {
    if (grid.Heights() == nullptr) return 1;
    return static_cast<size_t>(grid.nx + 1) * static_cast<size_t>(grid.ny + 1);
}

// A zeroed list of `records` records holding the grid's valid nodes as records 1..count.
std::vector<Vec3f> PointListOf(DtmGrid& grid, size_t records, int& count) {
    std::vector<Vec3f> points(records);
    grid.ToVerticesInto(points.data(), &count, 0.0f);
    return points;
}

}  // namespace

std::array<PointBlock, PassWorkerCount> SplitPointList(int c, int q) {
    std::array<PointBlock, PassWorkerCount> blocks{};
    for (int k = 0; k < PassWorkerCount; ++k) {
        const int start = std::min(k * q, c);
        const int rest = c - start;
        blocks[k] = PointBlock{start, k < PassWorkerCount - 1 ? std::min(q, rest) : rest};
    }
    return blocks;
}

void DtmGrid::RunModel(const double* X, const double* Y, double* Z, int m, ModelParams& params) {
    int count = 0;
    std::vector<Vec3f> points = PointListOf(*this, NodeRecords(*this), count);
    ApplyModelOperation(points.data(), count, X, Y, Z, m, params);
    WriteBackZ(points.data());
}

void DtmGrid::RunModelMT(const double* X, const double* Y, double* Z, int m, ModelParams& params) {
    int count = 0;
    std::vector<Vec3f> points = PointListOf(*this, PaddedRecords(*this), count);
    const auto blocks = SplitPointList(count, count / PassWorkerCount);
    ModelJob jobs[PassWorkerCount];
    for (int k = 0; k < PassWorkerCount; ++k)
        jobs[k] = ModelJob{points.data() + blocks[k].start, blocks[k].count, X, Y, Z, m, &params, blocks[k].start};
    // The workers share the record and the outline and only read them. Each writes the z of its own
    // block only and may read the x and y of the records before it, which nobody writes.
    SettleModelOperation(X, Y, Z, m, params);
    RunJobsOnThreads(jobs, PassWorkerCount);
    WriteBackZ(points.data());
}

void RunModelMTNet(DtmGrid& grid, const double* X, const double* Y, double* Z, int m, const ModelParamsNet& params) {
    int count = 0;
    std::vector<Vec3f> points = PointListOf(grid, PaddedRecords(grid), count);
    // Blocks of one point more than a quarter, so the last block holds fewest.
    const int q = count / PassWorkerCount + 1;
    const auto blocks = SplitPointList(count, q);
    ModelJobNet jobs[PassWorkerCount];
    for (int k = 0; k < PassWorkerCount; ++k) {
        jobs[k] = ModelJobNet{ModelJobNetTag, points.data() + blocks[k].start, blocks[k].count, X, Y, Z, m, &params,
                              blocks[k].start};
        std::printf("%d  \n", k * q);
    }
    std::fflush(stdout);
    // Each worker makes the record writes in a record of its own; the shared outline is settled here.
    ModelParams record{};
    ModelParamsFromNet(params, record);
    SettleModelOperation(X, Y, Z, m, record);
    RunJobsOnThreads(jobs, PassWorkerCount);
    grid.WriteBackZ(points.data());
}

void DtmGrid::RunModelMTNet(const double* X, const double* Y, double* Z, int m, const ModelParamsNet& params) {
    norvax::RunModelMTNet(*this, X, Y, Z, m, params);
}

}  // namespace norvax
