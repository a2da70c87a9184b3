// Earthwork modeller exports: argument conversion, then the core.
#include "earthwork/demo_drivers.h"
#include "earthwork/design_plane.h"
#include "earthwork/dispatch.h"
#include "earthwork/grid_drivers.h"
#include "earthwork/inside_tests.h"
#include "earthwork/model_params.h"
#include "earthwork/net_drivers.h"
#include "earthwork/point_modeller.h"
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/viewer_state.h"

extern "C" {

// The vertex numbers were 16-bit once; they arrive as 32-bit values and are used whole.
int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last) {
    // The qualifier picks the core function: without it the name would resolve to this export,
    // which has the same parameters, and the call would recurse. The index range goes on as given,
    // with no check of first against last.
    return norvax::Check_Punti_Interni(x, y, X, Y, first, last);
}

int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last) {
    return norvax::Check_Punti_InterniB(x, y, X, Y, first, last);
}

void modellatoreVekOptVertici2Net(Vec3f* points, int count, double* X, double* Y, double* Z, int m,
                                  const ModelParamsNet* params) {
    // The conversion below takes the record by reference, so a null one has to leave here, before
    // it is dereferenced.
    if (params == nullptr) return;
    // A record of our own: the settle writes to `level` never reach the host's record.
    ModelParams record{};
    norvax::ModelParamsFromNet(*params, record);
    // A missing array counts as an empty one: with points null and count 500, the core gets a
    // count of 0. The call still goes ahead, so the core decides what an operation without points
    // or without an outline does.
    if (points == nullptr) count = 0;
    if (X == nullptr || Y == nullptr || Z == nullptr) m = 0;
    norvax::ApplyModelOperation(points, count, X, Y, Z, m, record);
}

double ZPuntoSuPiano(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                     double z3, double x, double y) {
    // PlanePoints is filled by position, as x, y, z of each point in turn. All nine values are
    // doubles, so a swapped pair would still compile and describe another plane.
    return norvax::HeightOnPlane(norvax::PlanePoints{x1, y1, z1, x2, y2, z2, x3, y3, z3}, x, y);
}

void modellatoreVekOptPunti(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                            double* PZ, int m, ModelParams* params) {
    if (params == nullptr) return;
    // One null array of the three empties the whole set, since the core walks X, Y and Z under a
    // single count. The same holds for PX, PY, PZ and m below.
    if (X == nullptr || Y == nullptr || Z == nullptr) n = 0;
    if (PX == nullptr || PY == nullptr || PZ == nullptr) m = 0;
    // The host's own record is passed by reference, so a field the core writes is changed for the
    // host too. modellatoreVekOptVertici2Net differs: it works on a local copy.
    norvax::modellatoreVekOptPunti(X, Y, Z, n, PX, PY, PZ, m, *params);
}

void modellatoreVekGen(double x, double y, double* z, const double* PX, const double* PY, double* PZ, int m,
                       ModelParams* params) {
    // The single height is passed on as a reference to *z, so there is nothing to work on without
    // it and the call is dropped. A null outline, by contrast, just becomes an outline of 0
    // vertices.
    if (z == nullptr || params == nullptr) return;
    if (PX == nullptr || PY == nullptr || PZ == nullptr) m = 0;
    norvax::modellatoreVekGen(x, y, *z, PX, PY, PZ, m, *params);
}

void modellatoreVekOptDTM2(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                           double* Y, double* Z, int n, ModelParams* params) {
    // This core entry takes the record and the arrays as pointers, so null values are handed
    // through as they came, with no count set to 0 here.
    norvax::modellatoreVekOptDTM2(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params);
}

void modellatoreVekOptDTM(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                          double* Y, double* Z, int n, ModelParams* params) {
    norvax::modellatoreVekOptDTM(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params);
}

void ModellaDTM(double* X, double* Y, double* Z, int n, ModelParams* params) {
    norvax::ModellaDTM(X, Y, Z, n, params);
}

void modellatoreVekOptDTMMT(double x0, double y0, double* heights, int nx, int ny, double cell, int stride, double* X,
                            double* Y, double* Z, int n, ModelParams* params) {
    norvax::modellatoreVekOptDTMMT(x0, y0, heights, nx, ny, cell, stride, X, Y, Z, n, params);
}

// The cell size is an int here but a double in modellatoreVekOptDTMMT, so this entry takes whole
// cell sizes: a C caller's 2.5 would arrive as 2. The record goes on as ModelParamsNet, without a
// conversion at this level.
void modellatoreVekOptDTMMT_Net(double x0, double y0, double* grid, int nx, int ny, int cell, int stride, double* X,
                                double* Y, double* Z, int n, const ModelParamsNet* params) {
    norvax::modellatoreVekOptDTMMT_Net(x0, y0, grid, nx, ny, cell, stride, X, Y, Z, n, params);
}

void modellatoreVekOptPunti_NET(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY,
                                double* PZ, int m, const ModelParamsNet* params) {
    norvax::modellatoreVekOptPunti_NET(X, Y, Z, n, PX, PY, PZ, m, params);
}

// The unnamed int keeps its place in the argument list, so that nx and what follows arrive where
// the host puts them. Drawing uses the same Viewer() state as the viewer exports.
void RendSuperDTM(void* window, int /*ignored*/, int nx, int ny, int step, double x0, double y0, int stride) {
    norvax::RendSuperDTM(norvax::Viewer(), static_cast<norvax::platform::HWND>(window), nx, ny, step, x0, y0, stride);
}

}  // extern "C"
