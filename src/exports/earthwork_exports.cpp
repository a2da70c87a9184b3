// Earthwork modeller exports: argument conversion, then the core.
#include "earthwork/design_plane.h"
#include "earthwork/dispatch.h"
#include "earthwork/inside_tests.h"
#include "earthwork/model_params.h"
#include "norvaxlib2.h"

extern "C" {

// The vertex numbers were 16-bit once; they arrive as 32-bit values and are used whole.
int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last) {
    return norvax::Check_Punti_Interni(x, y, X, Y, first, last);
}

int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last) {
    return norvax::Check_Punti_InterniB(x, y, X, Y, first, last);
}

void modellatoreVekOptVertici2Net(Vec3f* points, int count, double* X, double* Y, double* Z, int m,
                                  const ModelParamsNet* params) {
    if (params == nullptr) return;
    // A record of our own: the settle writes to `level` never reach the host's record.
    ModelParams record{};
    norvax::ModelParamsFromNet(*params, record);
    if (points == nullptr) count = 0;
    if (X == nullptr || Y == nullptr || Z == nullptr) m = 0;
    norvax::ApplyModelOperation(points, count, X, Y, Z, m, record);
}

double ZPuntoSuPiano(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                     double z3, double x, double y) {
    return norvax::HeightOnPlane(norvax::PlanePoints{x1, y1, z1, x2, y2, z2, x3, y3, z3}, x, y);
}

}  // extern "C"
