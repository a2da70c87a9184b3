/*
 * The drivers convert the host's .NET record into a native one on their own stack, so settle
 * writes to the record land there. Grid drivers hand that record to ModelGrid together with the
 * host's own; the point driver copies its arrays into a 1-based list and gives it to one worker
 * thread. Host-grid calls share a path that loads NetDtm in the shared grid state, models it,
 * copies it out and releases it. The array copies in the shared earthwork state take no part in
 * this.
 */
#include "earthwork/net_drivers.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "earthwork/dispatch.h"
#include "earthwork/earthwork_state.h"
#include "earthwork/grid_drivers.h"
#include "earthwork/model_params.h"
#include "earthwork/model_workers.h"
#include "grid/grid_model_api.h"
#include "grid/grid_state.h"

namespace norvax {
namespace {

constexpr GridDriverOptions NetDriver{.workers = PassWorkers::FourWorkers};
constexpr GridDriverOptions NetRecordDriver{.workers = PassWorkers::FourNetWorkers};

// Loads the host's grid into NetDtm, runs the procedure, writes the grid back and deletes NetDtm.
void ModelNetHostGrid(double x0, double y0, double* grid, int nx, int ny, int cell, int stride, double* X,
                      double* Y, double* Z, int n, const ModelParamsNet* params, const GridDriverOptions& options) {
    // Returning before SetNetDtm leaves both the host's grid and the NetDtm already held as they
    // were.
    if (params == nullptr) return;
    ModelParams record{};
    ModelParamsFromNet(*params, record);
    SetNetDtm(x0, y0, grid, nx, ny, cell, stride);
    GridState& state = SharedGridState();
    // The spacing comes from the cell size argument itself, not from the grid's 16-bit step.
    ModelGrid(*state.NetDtm, cell, X, Y, Z, n, record, params, options);
    // The heights live in NetDtm until this copy, so it must come before the reset.
    state.NetDtm->CopyOutTransposed(grid);
    state.NetDtm.reset();
}

}  // namespace

void modellatoreVekOptDTMMT_Net(double x0, double y0, double* grid, int nx, int ny, int cell, int stride,
                                double* X, double* Y, double* Z, int n, const ModelParamsNet* params) {
    ModelNetHostGrid(x0, y0, grid, nx, ny, cell, stride, X, Y, Z, n, params, NetDriver);
}

void ModelNetGridThreads(double x0, double y0, double* grid, int nx, int ny, int cell, int stride, double* X,
                         double* Y, double* Z, int n, const ModelParamsNet* params) {
    ModelNetHostGrid(x0, y0, grid, nx, ny, cell, stride, X, Y, Z, n, params, NetRecordDriver);
}

void ModelNetDtmInPlace(double* X, double* Y, double* Z, int n, const ModelParamsNet* params) {
    // A borrowed pointer: the shared state keeps ownership, and the model stays set after the
    // call.
    DtmGrid* net = SharedGridState().NetDtm.get();
    if (net == nullptr || params == nullptr) return;
    ModelParams record{};
    ModelParamsFromNet(*params, record);
    ModelGrid(*net, net->Step(), X, Y, Z, n, record, params, NetRecordDriver);
}

void modellatoreVekOptPunti_NET(const double* X, const double* Y, double* Z, int n, const double* PX,
                                const double* PY, double* PZ, int m, const ModelParamsNet* params) {
    if (params == nullptr || X == nullptr || Y == nullptr || Z == nullptr) return;
    // With any outline array missing, the vertex count is 0 for the settle step and the worker
    // alike; the call still goes on.
    if (PX == nullptr || PY == nullptr || PZ == nullptr) m = 0;
    ModelParams record{};
    ModelParamsFromNet(*params, record);
    std::vector<Vec3f> points;
    try {
        // Record 0 is unused padding for the 1-based list: n = 3 gives four records, and a
        // negative n gives one, which the loops below never touch.
        points.resize(n >= 0 ? static_cast<size_t>(n) + 1 : 1);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "earthwork modeller: not enough memory for %d points; nothing modelled\n", n);
        return;
    }
    for (int i = 0; i <= n; ++i)
        points[i] = Vec3f{static_cast<float>(X[i]), static_cast<float>(Y[i]), static_cast<float>(Z[i])};
    // Must precede the thread, because the worker only reads the record and PZ and takes them as
    // settled.
    SettleModelOperation(PX, PY, PZ, m, record);
    // The job holds bare pointers to locals; they stay valid because RunJobsOnThreads joins its
    // thread before returning.
    const ModelJob job{points.data(), n, PX, PY, PZ, m, &record, 0};
    RunJobsOnThreads(&job, 1);
    // Record 0 is not modelled, yet comes back through a float like the others.
    for (int i = 0; i <= n; ++i) Z[i] = static_cast<double>(points[i].z);
}

void KeepArrayCopies(const double* src1, const double* src2, const double* src3, const double* src4, int count,
                     int per) {
    // Dropping first matters for a null source too: the loop skips it, so an older copy would
    // otherwise survive.
    DropArrayCopies();
    // Widened before multiplying: 70000 x 40000 is 2.8e9, beyond a 32-bit int.
    const int64_t elements = static_cast<int64_t>(count) * per;
    if (elements <= 0) return;
    const double* sources[] = {src1, src2, src3, src4};
    auto& copies = SharedEarthworkState().arrayCopies;
    try {
        for (int k = 0; k < 4; ++k)
            if (sources[k] != nullptr) copies[k].assign(sources[k], sources[k] + elements);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "earthwork modeller: not enough memory to keep the array copies\n");
        // All or nothing: if the third copy fails, the first two go as well.
        DropArrayCopies();
    }
}

void DropArrayCopies() {
    // Swapping with an empty temporary frees the storage, whereas clear() would keep the capacity.
    for (std::vector<double>& copy : SharedEarthworkState().arrayCopies) std::vector<double>().swap(copy);
}

}  // namespace norvax
