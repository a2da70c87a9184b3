// Grid terrain model exports: argument conversion, then the core.
#include "grid/cell_interpolation.h"
#include "norvaxlib2.h"

using namespace norvax;

extern "C" {

double interpolzPlusGen(double x, double y, const double* block, int nx, int ny, int cell, double x0, double y0,
                        int stride) {
    return InterpolateCellIntStep(x, y, block, nx, ny, cell, x0, y0, stride);
}

double interpolzPlusGenNet(double x, double y, const double* block, int nx, int ny, int cell, double x0, double y0,
                           int stride) {
    return InterpolateCellColumnMajor(x, y, block, nx, ny, cell, x0, y0, stride);
}

double InterpolzInregolareNorvax(double x, double y, const double* block, int nx, int ny, double cell, double X0,
                                 double Y0, double, double, double, double, double Xa, double Ya, int stride) {
    return InterpolateRotatedGrid(x, y, block, nx, ny, cell, X0, Y0, Xa, Ya, stride);
}

}  // extern "C"
