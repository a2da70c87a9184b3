// Triangulation exports: argument conversion, then the core.
#include "norvaxlib2.h"
#include "triangulation/advancing_front.h"
#include "triangulation/bucket_grid.h"
#include "triangulation/bucket_layout.h"
#include "triangulation/point_filters.h"
#include "triangulation/polygon_split.h"

extern "C" {

// There is no list or n here, unlike in the three variants below, so flags is the one argument
// through which results can come back.
void TestTriangolazione1(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                         uint8_t* flags, double tol) {
    norvax::TestTriangolazione1(npts, X, Y, boundary, blen, flags, tol);
}

// The host owns flags, list and n, and these are what the core can write to. No capacity is passed
// for list, so it has to be large enough beforehand.
void TestTriangolazione2(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    norvax::TestTriangolazione2(npts, X, Y, boundary, blen, flags, tol, list, n);
}

void TestTriangolazione3(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    norvax::TestTriangolazione3(npts, X, Y, boundary, blen, flags, tol, list, n);
}

// Its parameters match those of TestTriangolazione2 and TestTriangolazione3 exactly, so the
// compiler cannot catch a call forwarded to the wrong one of the three.
void TestTriangolazioneDal(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                           uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    norvax::TestTriangolazioneDal(npts, X, Y, boundary, blen, flags, tol, list, n);
}

// Break lines come as one flat array with cnt and nbl, and this entry has no blStride. A host
// whose array has its own stride needs triangolazione4b or triangolazione0, which take one.
void triangolazione4(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                     const int32_t* breaklines, const int32_t* cnt, int nbl, int32_t* out, int32_t* outCount) {
    norvax::triangolazione4(npts, X, Y, boundary, blen, breaklines, cnt, nbl, out, outCount);
}

void triangolazione4b(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                      const int32_t* breaklines, const int32_t* cnt, int nbl, int blStride, int32_t* out,
                      int32_t* outCount, const uint8_t* usable) {
    // usable is the last argument here, after the outputs, whereas Tri4 has it before them. It is
    // read-only, and a null pointer is forwarded as it is.
    norvax::triangolazione4b(npts, X, Y, boundary, blen, breaklines, cnt, nbl, blStride, out, outCount, usable);
}

// Unlike the triangolazione4 entries, this one takes no boundary. The host supplies edges, first,
// count and closed as well as the outputs, and the core may write to all of them, so their
// contents should not be relied on as unchanged after the call.
void Tri4(int npts, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt, int nbl,
          int blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed, const uint8_t* usable,
          int32_t* out, int32_t* outCount) {
    norvax::Tri4(npts, X, Y, breaklines, cnt, nbl, blStride, edges, first, count, closed, usable, out, outCount);
}

void Tri4OPT(int unused, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt, int nbl,
             int blStride, int32_t* edges, int32_t* first, int32_t* count, uint8_t* closed, const uint8_t* usable,
             int32_t* out, int32_t* outCount, const int32_t* cand, const int32_t* ncand) {
    // The first value is forwarded only to keep the argument positions. cand and ncand are what
    // this entry has beyond Tri4, and both are read-only.
    norvax::Tri4OPT(unused, X, Y, breaklines, cnt, nbl, blStride, edges, first, count, closed, usable, out, outCount,
                    cand, ncand);
}

void triangolazione0(int npts, const double* X, const double* Y, const int32_t* boundary, int blen,
                     const int32_t* breaklines, const int32_t* cnt, int nbl, int blStride, int32_t* out,
                     int32_t* outCount) {
    norvax::triangolazione0(npts, X, Y, boundary, blen, breaklines, cnt, nbl, blStride, out, outCount);
}

// The array types differ from Tri4: closed has 32-bit elements here and 8-bit ones there, and
// first is read-only here. Arrays set up for one entry therefore do not all fit the other. Also,
// out comes before edges, and as both are int32_t pointers a swap would compile.
void triangolazione5(int d, const double* X, const double* Y, const int32_t* breaklines, const int32_t* cnt, int nbl,
                     int32_t* out, int32_t* edges, double bx0, double bx1, double by0, double unused, double cell,
                     int ncols, int nrows, const int32_t* first, int32_t* count, int32_t* deferred,
                     int32_t* deferredCount, int32_t* outCount, int32_t* closed, const double* buckets,
                     const double* values) {
    norvax::triangolazione5(d, X, Y, breaklines, cnt, nbl, out, edges, bx0, bx1, by0, unused, cell, ncols, nrows,
                            first, count, deferred, deferredCount, outCount, closed, buckets, values);
}

// Takes plain numbers and returns nothing, so its effect is on layout values the library keeps
// between calls. A host sets them before the call that is to use them, and they are shared by all
// callers.
void SetBucketLayout(int edgeColumn, int bucketCols, int bucketRows, int blStride, int valueRow) {
    norvax::SetBucketLayout(edgeColumn, bucketCols, bucketRows, blStride, valueRow);
}

// N, pos and tag are 16-bit values; the core counts in full ints, so positions past 32,767 work.
void polygonsplit(int N, int pos, int tag, int16_t* triTag, int16_t* flags, double* x, double* y, double* z,
                  int16_t* outFlags, double* outX, double* outY, double* outZ) {
    // Each cast keeps the low 16 bits: 32767 passes whole, while 32768 arrives as -32768. The tag
    // has the same width as the elements of triTag.
    norvax::polygonsplit(static_cast<int16_t>(N), static_cast<int16_t>(pos), static_cast<int16_t>(tag), triTag,
                         flags, x, y, z, outFlags, outX, outY, outZ);
}

}  // extern "C"
