// Grid terrain model exports: argument conversion, then the core.
#include <cstdint>

#include "grid/cell_interpolation.h"
#include "grid/grid_model_api.h"
#include "grid/interop_test.h"
#include "grid/level_lines/level_lines.h"
#include "grid/memory_slots.h"
#include "grid/regridding/regridding.h"
#include "norvaxlib2.h"

using namespace norvax;

extern "C" {

// The cell size is an int in this export and in interpolzPlusGenNet. The two share one parameter
// list but call different core functions, so a host that mixes them up gets no error from the
// compiler, only the other function's reading of the block.
double interpolzPlusGen(double x, double y, const double* block, int nx, int ny, int cell, double x0, double y0,
                        int stride) {
    return InterpolateCellIntStep(x, y, block, nx, ny, cell, x0, y0, stride);
}

double interpolzPlusGenNet(double x, double y, const double* block, int nx, int ny, int cell, double x0, double y0,
                           int stride) {
    return InterpolateCellColumnMajor(x, y, block, nx, ny, cell, x0, y0, stride);
}

// The four unnamed doubles are accepted and dropped. They must stay in the signature, because
// removing them would shift Xa, Ya and stride for hosts that still pass them.
double InterpolzInregolareNorvax(double x, double y, const double* block, int nx, int ny, double cell, double X0,
                                 double Y0, double, double, double, double, double Xa, double Ya, int stride) {
    return InterpolateRotatedGrid(x, y, block, nx, ny, cell, X0, Y0, Xa, Ya, stride);
}

// The current grid is held by the library, which is why SettaDTM, LeggiDTM, PrendiDTM and
// InterpolaDTM take no grid argument. A host opens it here before using them and ends with
// ChiudiIlDTM.
double* ApriDTM(int nx, int ny, int step, double x0, double y0, int stride) {
    return OpenCurrentDtm(nx, ny, step, x0, y0, stride);
}

void ChiudiIlDTM(void) { CloseCurrentDtm(); }

// Both indices are cut to 16 bits before the core sees them. Values from -32768 to 32767 pass
// unchanged, while 40000 arrives as -25536 and 65537 as 1. LeggiDTM cuts in the same way, so a
// read names the same node as a write with equal indices.
void SettaDTM(int i, int j, double z) { SetCurrentDtmNode(static_cast<int16_t>(i), static_cast<int16_t>(j), z); }

double LeggiDTM(int i, int j) { return GetCurrentDtmNode(static_cast<int16_t>(i), static_cast<int16_t>(j)); }

// No size comes with dst, so the host must provide room for the whole current grid.
void PrendiDTM(double* dst) { CopyOutCurrentDtm(dst); }

// Hands the address straight back, so a caller that can pass an array but not take its address
// gets that address as a value.
void* PuntatoreD(void* pointer) { return pointer; }

double InterpolaDTM(double x, double y) { return CurrentDtmHeightAt(x, y); }

void SetDTM_Net(double x0, double y0, const double* src, int nx, int ny, int step, int stride) {
    SetNetDtm(x0, y0, src, nx, ny, step, stride);
}

void GetDTM_Net(double* dst) { TakeNetDtm(dst); }

// SetSize and SetDMSize are two names for one setter, so a call to either replaces what the other
// set.
int SetSize(int n) { return SetSlotGridSize(n); }

int SetDMSize(int n) { return SetSlotGridSize(n); }

void SalvaDTM(const double* grid, int slot, int n, int mode) {
    // The mode keeps its low 8 bits: 1 stays 1, 256 becomes 0 and -1 becomes 255. CaricaDTM
    // converts it the same way, so equal modes still match between saving and loading.
    SaveSlotGrid(grid, slot, n, static_cast<uint8_t>(mode));
}

void SalvaDtmDovePuoi(const double* grid, int slot) { StoreInSlotAtSlotSize(grid, slot); }

void CaricaDTM(double* grid, int slot, int n, int mode) { LoadSlotGrid(grid, slot, n, static_cast<uint8_t>(mode)); }

int TrovaECaricaDTM(double* grid, int slot) { return CopyFromSlotAtSlotSize(grid, slot) ? 1 : 0; }

void ChiudiDTM(void) { FreeNumberedSlots(); }

int ProvaNet(const char* text) { return WriteInteropText(text); }

void ProvaNet2(const InteropTestRecord* record) {
    // The core takes the record by reference, so a null pointer is stopped here and nothing is
    // written.
    if (record != nullptr) WriteInteropRecord(*record);
}

// ---- level lines

void ZZZtoPol(double x0, double y0, double zFrom, double zTo, int step, int nx, int ny, int interval,
              const double* heights, int stride, double* X, double* Y, double* Z, int32_t* ID, int32_t* count) {
    // The qualifier is needed despite the using directive: the unqualified name would also find
    // this export, which has the same parameters. No array capacity is passed, so the host sizes
    // X, Y, Z and ID beforehand.
    norvax::ZZZtoPol(x0, y0, zFrom, zTo, step, nx, ny, interval, heights, stride, X, Y, Z, ID, count);
}

void CurveDTM(double zFrom, double zTo, int interval, double* X, double* Y, double* Z, int32_t* ID, int32_t* count) {
    norvax::CurveDTM(zFrom, zTo, interval, X, Y, Z, ID, count);
}

// This variant takes a float interval and float X, Y and Z, where ZZZtoPol takes an int and
// doubles, so the arrays of one cannot be given to the other. The three unused values are
// forwarded to keep both argument lists aligned.
void DTMToLivello(double x0, double y0, double unused1, double zFrom, double unused2, double zTo, int step, int nx,
                  int ny, float interval, const double* heights, int stride, float* X, float* Y, float* Z,
                  int unused3, int32_t* count) {
    norvax::DTMToLivello(x0, y0, unused1, zFrom, unused2, zTo, step, nx, ny, interval, heights, stride, X, Y, Z,
                         unused3, count);
}

void GridPlus3(int cell, int interval, int nx, int ny, double x0, double y0, int npoly, const int* nvert,
               const double* PX, const double* PY, const double* PZ, double* g, int gStride, int pStride) {
    norvax::GridPlus3(cell, interval, nx, ny, x0, y0, npoly, nvert, PX, PY, PZ, g, gStride, pStride);
}

}  // extern "C"
