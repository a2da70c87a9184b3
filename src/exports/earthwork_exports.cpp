// Earthwork modeller exports: argument conversion, then the core.
#include "earthwork/inside_tests.h"
#include "norvaxlib2.h"

extern "C" {

// The vertex numbers were 16-bit once; they arrive as 32-bit values and are used whole.
int Check_Punti_Interni(double x, double y, const double* X, const double* Y, int first, int last) {
    return norvax::Check_Punti_Interni(x, y, X, Y, first, last);
}

int Check_Punti_InterniB(double x, double y, const double* X, const double* Y, int first, int last) {
    return norvax::Check_Punti_InterniB(x, y, X, Y, first, last);
}

}  // extern "C"
