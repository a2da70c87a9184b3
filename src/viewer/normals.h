#pragma once

#include <cstdint>

#include "norvaxlib2.h"
#include "viewer/viewer_state.h"

// Face and vertex normals of the viewer's meshes, in single precision throughout. Face normals
// point up (+y, the height axis of model space) whatever the winding.
namespace norvax {

// Unit normal of the triangle into *out: 1, or 0 for a degenerate triangle (out untouched). The
// points travel by reference, which keeps this apart from the export of the same name.
int32_t ComputeFaceNormal(const Vec3f& p1, const Vec3f& p2, const Vec3f& p3, Vec3f* out);
// *dst = *src / its length: 1, or 0 when the length is 0 (dst untouched). src may be dst.
int32_t NormalizeVec3f(const Vec3f* src, Vec3f* dst);
// ComputeFaceNormal of the triangle (a, b, c) of positions 1..n: a triangle that names a number
// outside 1..n, or has no positions, is read as degenerate (0, out untouched).
int32_t MeshFaceNormal(const Vec3f* positions, int32_t n, int32_t a, int32_t b, int32_t c, Vec3f* out);

void SubtractVec3f(const Vec3f* a, const Vec3f* b, Vec3f* out);
// a x b, turned to point up when its y is negative.
void UpwardCross(const Vec3f* a, const Vec3f* b, Vec3f* out);
float MaxFloat(float a, float b);
float MinFloat(float a, float b);

// The builders fill viewer.VertexRecords 1..n (made by the caller with n + 1 records; grown when
// shorter). Positions and classes are indexed by vertex number from 1; the list and the stream are
// read from element 0. A triangle that names a number outside 1..n is read as degenerate and adds
// only to the vertices it names inside 1..n. A null class array colours every vertex as an unlisted
// class.

// Triangle list: records {tag, va, vb, vc} up to the first tag 0. Each vertex normal is the running
// normalised sum of its faces in list order; viewer.FaceNormals gets one entry per record, from 1.
// Colours come from the classes.
void BuildListNormals(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* list,
                      const uint8_t* classes);
// As BuildListNormals, but each vertex normal is the normalised plain sum of the face normals of
// every triangle that lists it; a zero sum leaves the normal zero. FaceNormals is not touched.
void BuildListNormalsAveraged(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* list,
                              const uint8_t* classes);
// Primitive stream: strips and single triangles (count >= 3) add their faces with strip winding;
// every other entry (counts 1, 2 and all negative counts) is stepped over. Colours come from the
// palette when one is set (entry v for vertex v < PaletteCount, grey 0.5 beyond), else from the
// classes.
void BuildStreamNormals(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* stream,
                        const uint8_t* classes);

}  // namespace norvax
