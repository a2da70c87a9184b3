#pragma once

#include <cstdint>

// Cuts a simple polygon into triangles without adding points. The vertex arrays (flags, x, y, z,
// 1-based, entries 1..N in order around the polygon) are working storage with room for 4N entries:
// each split rearranges a range of entries in place by a diagonal and makes it two entries longer.
// Each three-vertex range is copied out as a triangle; a flag of 1 marks an entry whose incoming
// edge is a diagonal. z is carried along. Counts and positions are full ints here.
namespace norvax {

// The entry of least x in j..end (the first of equal ones).
int LeftmostVertex(int j, int end, const double* x);
// The vertex of least x, other than g and its neighbours h and l, in the y-band of the three and in
// the wedge at g; h or l (the one of greater x) when none qualifies.
int InnerVertexSearch(int g, int h, int l, int j, int end, const double* x, const double* y);
// Rearranges range j..end by the diagonal (lo, hi), lo < hi: entries j..j + hi - lo become the
// vertices lo..hi, entries j + hi - lo + 1..end + 2 the vertices j..lo and hi..end; the two entries
// the diagonal leads into get flag 1. Uses entries end + 3.. as scratch.
void SplitPolygon(int j, int lo, int hi, int end, int16_t* flags, double* x, double* y, double* z);
// Copies entries j..end to the outputs at pos, pos + 1, ..., advancing pos.
void EmitTriangle(int j, int end, int& pos, const int16_t* flags, const double* x, const double* y, const double* z,
                  int16_t* outFlags, double* outX, double* outY, double* outZ);
void CopyVertex(int from, int to, int16_t* flags, double* x, double* y, double* z);
void SetVertex(int16_t flag, double x, double y, double z, int index, int16_t* flags, double* xs, double* ys,
               double* zs);

// N - 2 triangles at the output positions pos..pos + 3 (N - 2) - 1; the triangle whose first entry
// is at position p is tagged at triTag[(p + 2) / 3]. Nothing happens with N < 3 or pos < 0.
void polygonsplit(int N, int pos, int16_t tag, int16_t* triTag, int16_t* flags, double* x, double* y, double* z,
                  int16_t* outFlags, double* outX, double* outY, double* outZ);

}  // namespace norvax
