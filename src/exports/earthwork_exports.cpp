// Earthwork modeller exports: argument checks and record conversion, then the core.
#include "earthwork/design_plane.h"
#include "earthwork/dispatch.h"
#include "earthwork/model_params.h"
#include "norvaxlib2.h"

using namespace norvax;

extern "C" {

void modellatoreVekOptVertici2Net(Vec3f* points, int count, double* X, double* Y, double* Z, int m,
                                  const ModelParamsNet* params) {
    if (params == nullptr) return;
    // A record of our own: the settle writes to `level` never reach the host's record.
    ModelParams record{};
    ModelParamsFromNet(*params, record);
    if (points == nullptr) count = 0;
    if (X == nullptr || Y == nullptr || Z == nullptr) m = 0;
    ApplyModelOperation(points, count, X, Y, Z, m, record);
}

double ZPuntoSuPiano(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                     double z3, double x, double y) {
    return HeightOnPlane(PlanePoints{x1, y1, z1, x2, y2, z2, x3, y3, z3}, x, y);
}

}  // extern "C"
