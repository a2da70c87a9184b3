#pragma once

#include "norvaxlib2.h"

// The drivers of a .NET host: its grid is column-major and goes through NetDtm, its parameters come
// in the .NET layout and are converted into a native record of the driver's own, so the host's
// record is never written.
namespace norvax {

// The grid driver procedure with four workers per pass on NetDtm, loaded from the host's grid,
// copied back into rows 0..ny and columns 0..nx of it, then deleted (a model the host had set is
// gone too).
void modellatoreVekOptDTMMT_Net(double x0, double y0, double* grid, int nx, int ny, int cell, int stride,
                                double* X, double* Y, double* Z, int n, const ModelParamsNet* params);

// One operation on the host's points 1..n, on one worker thread. Z[0..n] come back through 32-bit
// floats; PZ receives the operation's settle writes.
void modellatoreVekOptPunti_NET(const double* X, const double* Y, double* Z, int n, const double* PX,
                                const double* PY, double* PZ, int m, const ModelParamsNet* params);

// Drivers that no export reaches. As modellatoreVekOptDTMMT_Net with the first pass on .NET workers
// reading the host's record:
void ModelNetGridThreads(double x0, double y0, double* grid, int nx, int ny, int cell, int stride, double* X,
                         double* Y, double* Z, int n, const ModelParamsNet* params);
// the same on the NetDtm that the host set, in place: nothing is loaded, copied out or deleted.
void ModelNetDtmInPlace(double* X, double* Y, double* Z, int n, const ModelParamsNet* params);

// Keeps copies of four arrays of count x per elements each (an empty copy for a missing array),
// releasing the copies held before; nothing reads them.
void KeepArrayCopies(const double* src1, const double* src2, const double* src3, const double* src4, int count,
                     int per);
// Releases the copies.
void DropArrayCopies();

}  // namespace norvax
