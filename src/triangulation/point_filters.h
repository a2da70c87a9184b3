#pragma once

#include <cstdint>

// Point filters that prepare survey points for the advancing front: they write the usable-point
// flags[1..npts] (1 usable, 0 not) so that a point outside the boundary polygon, or within tol of an
// earlier kept point in x and in y, becomes unusable, and every boundary vertex usable. A point whose
// flag is not set on entry is not examined. tol 0 stands for 0.01. The list forms write the usable
// points to list[1..*n]. Boundary numbers outside 1..npts are left out of the polygon and the flags.
namespace norvax {

// Polygon test; a flag counts as set when it is non-zero. No list.
void TestTriangolazione1(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol);
// Polygon test; a flag counts as set when it is 1. Lists the usable points in ascending number.
void TestTriangolazione2(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n);
// As TestTriangolazione2, the list sorted by x.
void TestTriangolazione3(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n);
// No polygon test: every flag is set to 1 first. Lists the usable points sorted by x.
void TestTriangolazioneDal(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                           uint8_t* flags, double tol, int32_t* list, int32_t* n);

}  // namespace norvax
