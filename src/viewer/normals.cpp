/*
 * Turns triangle lists and strip streams into unit face normals, gathers these into vertex normals
 * and gives each vertex its base colour. Each builder sizes and zeroes the vertex records first,
 * since the later steps index them unchecked. A degenerate triangle returns 0 and leaves its
 * output alone, and the builders rely on that: two of them carry the previous triangle's normal
 * forward, while the averaging one keeps a zero.
 */
#include "viewer/normals.h"

#include <cmath>

#include "viewer/draw_routines.h"

namespace norvax {
namespace {

// Length of a list (records of 4 integers) up to its closing record of tag 0.
int32_t ListRecordCount(const int32_t* list) {
    // A null list counts as empty, so the builders never step into it.
    int32_t count = 0;
    if (list != nullptr)
        while (list[4 * static_cast<std::size_t>(count)] != 0) ++count;
    return count;
}

bool IsVertex(int32_t v, int32_t n) { return v >= 1 && v <= n; }

// Face normal of the triangle (a, b, c) into *working when it is not degenerate, then normalised
// again: a degenerate triangle keeps the normal that the triangle before it left (zero for the
// first one).
void UpdateWorkingNormal(const Vec3f* positions, int32_t n, int32_t a, int32_t b, int32_t c, Vec3f* working) {
    // The result is ignored on purpose: on 0, working still holds the earlier normal.
    MeshFaceNormal(positions, n, a, b, c, working);
    NormalizeVec3f(working, working);
}

// The running normalised sum: the face is added, and the sum normalised unless it is zero.
void AddToVertexNormal(std::vector<VertexRecord>& records, int32_t n, int32_t v, const Vec3f& face) {
    if (!IsVertex(v, n)) return;
    VertexRecord& record = records[static_cast<std::size_t>(v)];
    // Normalising after each face makes the result depend on order, with later faces weighing
    // more. Faces (0,1,0), (0,1,0), (1,0,0) give about (0.71, 0.71, 0), where a plain sum would
    // give (0.45, 0.89, 0).
    Vec3f sum{record.nx + face.x, record.ny + face.y, record.nz + face.z};
    NormalizeVec3f(&sum, &sum);
    record.nx = sum.x;
    record.ny = sum.y;
    record.nz = sum.z;
}

void SetColour(VertexRecord& record, const Colour& colour) {
    record.r = colour.r;
    record.g = colour.g;
    record.b = colour.b;
}

// Makes room for records 0..n and zeroes the normals of 1..n.
void PrepareRecords(ViewerState& viewer, int32_t n) {
    if (n < 0) return;
    // Only ever grows, so records past n may remain from a larger mesh.
    if (viewer.VertexRecords.size() < static_cast<std::size_t>(n) + 1)
        viewer.VertexRecords.resize(static_cast<std::size_t>(n) + 1);
    for (int32_t v = 1; v <= n; ++v) {
        VertexRecord& record = viewer.VertexRecords[static_cast<std::size_t>(v)];
        record.nx = record.ny = record.nz = 0.0f;
    }
}

void ColourByClass(ViewerState& viewer, int32_t n, const uint8_t* classes) {
    for (int32_t v = 1; v <= n; ++v)
        SetColour(viewer.VertexRecords[static_cast<std::size_t>(v)],
                  classes != nullptr ? ClassColours[classes[v]] : UnclassedColour);
}

}  // namespace

int32_t ComputeFaceNormal(const Vec3f& p1, const Vec3f& p2, const Vec3f& p3, Vec3f* out) {
    const Vec3f a{p1.x - p2.x, p1.y - p2.y, p1.z - p2.z};
    const Vec3f b{p3.x - p2.x, p3.y - p2.y, p3.z - p2.z};
    // This is b x a, taken at p2. For (0,0,0), (1,0,0), (0,0,1) it gives (0,-1,0), which the next
    // line turns to (0,1,0).
    Vec3f n{a.z * b.y - a.y * b.z, a.x * b.z - a.z * b.x, a.y * b.x - a.x * b.y};
    // A vertical face has y = 0 and is not turned, so its side still follows the winding.
    if (n.y < 0.0f) n = Vec3f{-n.x, -n.y, -n.z};
    return NormalizeVec3f(&n, out);
}

int32_t NormalizeVec3f(const Vec3f* src, Vec3f* dst) {
    const float length = std::sqrt(src->x * src->x + src->y * src->y + src->z * src->z);
    // The test is exact, with no tolerance: a very thin triangle still yields a unit normal unless
    // its length comes out as exactly 0.
    if (length == 0.0f) return 0;
    *dst = Vec3f{src->x / length, src->y / length, src->z / length};
    return 1;
}

int32_t MeshFaceNormal(const Vec3f* positions, int32_t n, int32_t a, int32_t b, int32_t c, Vec3f* out) {
    if (positions == nullptr || !IsVertex(a, n) || !IsVertex(b, n) || !IsVertex(c, n)) return 0;
    return ComputeFaceNormal(positions[a], positions[b], positions[c], out);
}

void SubtractVec3f(const Vec3f* a, const Vec3f* b, Vec3f* out) {
    *out = Vec3f{a->x - b->x, a->y - b->y, a->z - b->z};
}

void UpwardCross(const Vec3f* a, const Vec3f* b, Vec3f* out) {
    // Built in a local so that out may be a or b. The length is kept, and parallel inputs give
    // zero.
    Vec3f n{a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - b->x * a->y};
    if (n.y < 0.0f) n = Vec3f{-n.x, -n.y, -n.z};
    *out = n;
}

// If either value is NaN the comparison is false and b is returned; MinFloat behaves the same way.
float MaxFloat(float a, float b) { return a > b ? a : b; }

float MinFloat(float a, float b) { return a < b ? a : b; }

void BuildListNormals(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* list,
                      const uint8_t* classes) {
    PrepareRecords(viewer, n);
    const int32_t triangles = ListRecordCount(list);
    viewer.FaceNormals.assign(static_cast<std::size_t>(triangles) + 1, Vec3f{0.0f, 0.0f, 0.0f});
    Vec3f working{0.0f, 0.0f, 0.0f};
    for (int32_t k = 1; k <= triangles; ++k) {
        const int32_t* record = list + 4 * static_cast<std::size_t>(k - 1);
        // Must run in list order, because working carries over from one record to the next.
        UpdateWorkingNormal(positions, n, record[1], record[2], record[3], &working);
        viewer.FaceNormals[static_cast<std::size_t>(k)] = working;
        // A skipped triangle still adds the carried normal to its corners inside 1..n, and a
        // vertex named twice receives it twice.
        for (int corner = 1; corner <= 3; ++corner) AddToVertexNormal(viewer.VertexRecords, n, record[corner], working);
    }
    ColourByClass(viewer, n, classes);
}

void BuildListNormalsAveraged(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* list,
                              const uint8_t* classes) {
    PrepareRecords(viewer, n);
    const int32_t triangles = ListRecordCount(list);
    // Degenerate triangles keep a zero entry and so add nothing.
    std::vector<Vec3f> faces(static_cast<std::size_t>(triangles) + 1, Vec3f{0.0f, 0.0f, 0.0f});
    for (int32_t k = 1; k <= triangles; ++k) {
        const int32_t* record = list + 4 * static_cast<std::size_t>(k - 1);
        MeshFaceNormal(positions, n, record[1], record[2], record[3], &faces[static_cast<std::size_t>(k)]);
    }
    // Scans the whole list for every vertex, so the cost grows as n times triangles.
    for (int32_t v = 1; v <= n; ++v) {
        Vec3f sum{0.0f, 0.0f, 0.0f};
        for (int32_t k = 1; k <= triangles; ++k) {
            const int32_t* record = list + 4 * static_cast<std::size_t>(k - 1);
            const Vec3f& face = faces[static_cast<std::size_t>(k)];
            for (int corner = 1; corner <= 3; ++corner) {
                if (record[corner] != v) continue;
                sum = Vec3f{sum.x + face.x, sum.y + face.y, sum.z + face.z};
            }
        }
        VertexRecord& out = viewer.VertexRecords[static_cast<std::size_t>(v)];
        // Still zero from PrepareRecords, which is what a zero sum leaves in place.
        Vec3f normal{out.nx, out.ny, out.nz};
        NormalizeVec3f(&sum, &normal);
        out.nx = normal.x;
        out.ny = normal.y;
        out.nz = normal.z;
    }
    ColourByClass(viewer, n, classes);
}

void BuildStreamNormals(ViewerState& viewer, int32_t n, const Vec3f* positions, const int32_t* stream,
                        const uint8_t* classes) {
    PrepareRecords(viewer, n);
    // Lives across entries, so a degenerate first triangle of a strip takes the last normal of the
    // strip before.
    Vec3f working{0.0f, 0.0f, 0.0f};
    if (stream != nullptr) {
        for (std::size_t at = 0; stream[at] != 0; at += StreamEntryLength(stream[at])) {
            const int32_t count = stream[at];
            const int32_t* w = stream + at + 1;  // w[0] is the entry's first vertex
            // k is the position of the triangle's last vertex. A count of 5 gives (w0,w1,w2),
            // (w3,w2,w1), (w2,w3,w4); counts below 3 never enter the loop.
            for (int32_t k = 3; k <= count; ++k) {
                // Strip winding: every second triangle is turned round.
                if (k % 2 == 1)
                    UpdateWorkingNormal(positions, n, w[k - 3], w[k - 2], w[k - 1], &working);
                else
                    UpdateWorkingNormal(positions, n, w[k - 1], w[k - 2], w[k - 3], &working);
                for (int32_t corner = k - 3; corner <= k - 1; ++corner)
                    AddToVertexNormal(viewer.VertexRecords, n, w[corner], working);
            }
        }
    }
    // The palette is indexed by vertex number here, not by class. With PaletteCount 4, vertices 1
    // to 3 take entries 1 to 3 and vertex 4 onward is grey.
    if (viewer.PaletteCount > 0) {
        for (int32_t v = 1; v <= n; ++v) {
            VertexRecord& record = viewer.VertexRecords[static_cast<std::size_t>(v)];
            SetColour(record, v < viewer.PaletteCount ? viewer.Palette[static_cast<std::size_t>(v)]
                                                      : Colour{0.5f, 0.5f, 0.5f});
        }
    } else {
        ColourByClass(viewer, n, classes);
    }
}

}  // namespace norvax
