/*
 * Checks the normals and colours computed for lit meshes, from single triangles up to whole vertex
 * lists and strips. Single-face functions are tested first, as their rule of turning normals
 * towards positive y decides what the mesh builders add up. The builders read a stream of counts
 * and 1-based vertex numbers ended by 0, and write into VertexRecords, which the caller sizes to
 * the vertex count plus one beforehand. Most tests use a ViewerState of their own; the exported
 * palette call works on the shared one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "norvaxlib2.h"
#include "viewer/normals.h"
#include "viewer/shading.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

void ExpectVec(const Vec3f& actual, float x, float y, float z) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
}

Vec3f NormalOf(const VertexRecord& record) { return Vec3f{record.nx, record.ny, record.nz}; }

// The cross product of b - a and c - a is (0, -1, 0) and has to be flipped, while the reversed
// order gives (0, 1, 0) directly. Refilling out with nines keeps the second check from passing on
// the first result.
TEST(ComputeFaceNormal, PointsUpWhateverTheWinding) {
    const Vec3f a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
    Vec3f out{9, 9, 9};
    EXPECT_EQ(::ComputeFaceNormal(&a, &b, &c, &out), 1);
    ExpectVec(out, 0, 1, 0);
    out = Vec3f{9, 9, 9};
    EXPECT_EQ(::ComputeFaceNormal(&c, &b, &a, &out), 1);
    ExpectVec(out, 0, 1, 0);
}

// With y = 0 there is no upward side to choose, so the winding decides: (1, 0, 0) x (0, 1, 0) is
// (0, 0, 1), and the reversed order gives the opposite.
TEST(ComputeFaceNormal, VerticalTriangleKeepsTheSignOfTheCrossProduct) {
    const Vec3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    Vec3f out;
    ASSERT_EQ(::ComputeFaceNormal(&a, &b, &c, &out), 1);
    ExpectVec(out, 0, 0, 1);
    ASSERT_EQ(::ComputeFaceNormal(&c, &b, &a, &out), 1);
    ExpectVec(out, 0, 0, -1);
}

// All the calls share one out, so the single check at the end covers every one of them. Callers
// have to look at the return value, because after a 0 the result still holds whatever was there
// before.
TEST(ComputeFaceNormal, DegenerateTriangleAndMissingPointsLeaveTheResultAlone) {
    const Vec3f p{2, 3, 4}, q{4, 6, 8};
    Vec3f out{9, 8, 7};
    EXPECT_EQ(::ComputeFaceNormal(&p, &p, &p, &out), 0);
    EXPECT_EQ(::ComputeFaceNormal(&p, &q, &p, &out), 0);
    const Vec3f r{6, 9, 12};  // on the line through p and q
    EXPECT_EQ(::ComputeFaceNormal(&p, &q, &r, &out), 0);
    EXPECT_EQ(::ComputeFaceNormal(&p, nullptr, &q, &out), 0);
    EXPECT_EQ(::ComputeFaceNormal(&p, &q, &r, nullptr), 0);
    ExpectVec(out, 9, 8, 7);
}

// The inputs are edge vectors, not points, and the length is kept: (1, 2, 3) x (4, 5, 6) stays
// (-3, 6, -3). Swapping the inputs changes the result only when y is 0.
TEST(UpwardCross, CrossProductTurnedUpAndNotNormalised) {
    const struct {
        Vec3f a, b;
        Vec3f expected;
    } cases[] = {
        {{2, 0, 0}, {0, 0, 3}, {0, 6, 0}},     // (0, -6, 0) turned up
        {{0, 0, 3}, {2, 0, 0}, {0, 6, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},   // y already up
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},     // y = 0 keeps the sign
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        Vec3f out{9, 9, 9};
        UpwardCross(&c.a, &c.b, &out);
        ExpectVec(out, c.expected.x, c.expected.y, c.expected.z);
    }
}

// Vertex 1 is shared by three faces with the normals (0, 1, 0), (1, 0, 0) and (0, 1, 0), in that
// order; vertex 6 lies in no face.
struct SharedVertexMesh {
    // Element 0 is a placeholder, as vertices count from 1. Vertices 3 and 5 share a position,
    // which lets the second face stand upright on vertex 1.
    std::vector<Vec3f> positions = {{}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, {5, 5, 5}};
    // Each entry is a count followed by its vertex numbers. A count of -3 is read as a triangle
    // too, and the 0 ends the list, so the 99s behind it must not be reached.
    std::vector<int32_t> list = {3, 1, 2, 3, 3, 1, 4, 5, -3, 1, 2, 3, 0, 99, 99, 99};
    std::vector<uint8_t> classes = {0, 1, 2, 3, 16, 200, 5};
    static constexpr int32_t n = 6;
};

TEST(BuildListNormals, VertexNormalIsTheRunningNormalisedSumInListOrder) {
    SharedVertexMesh mesh;
    ViewerState viewer;
    viewer.VertexRecords.resize(SharedVertexMesh::n + 1);
    BuildListNormals(viewer, SharedVertexMesh::n, mesh.positions.data(), mesh.list.data(), mesh.classes.data());
    // (0,1,0), then normalise((0,1,0) + (1,0,0)), then that plus (0,1,0) normalised again.
    const float h = 1.0f / std::sqrt(2.0f);
    // With h about 0.7071, len is about 1.848 and vertex 1 ends at roughly (0.383, 0.924, 0). The
    // plain average would be (0.447, 0.894, 0), so the later face weighs more and the order of the
    // list matters.
    const float len = std::sqrt(h * h + (h + 1) * (h + 1));
    ExpectVec(NormalOf(viewer.VertexRecords[1]), h / len, (h + 1) / len, 0);
    ExpectVec(NormalOf(viewer.VertexRecords[2]), 0, 1, 0);
    ExpectVec(NormalOf(viewer.VertexRecords[4]), 1, 0, 0);
    ExpectVec(NormalOf(viewer.VertexRecords[6]), 0, 0, 0);
    // Three faces plus the unused element 0, since faces count from 1 like vertices.
    ASSERT_EQ(viewer.FaceNormals.size(), 4u);
    ExpectVec(viewer.FaceNormals[1], 0, 1, 0);
    ExpectVec(viewer.FaceNormals[2], 1, 0, 0);
    ExpectVec(viewer.FaceNormals[3], 0, 1, 0);
    // Colours by class; the palette is not used for lists.
    EXPECT_EQ(viewer.VertexRecords[1].g, 0.9f);
    EXPECT_EQ(viewer.VertexRecords[2].r, 0.9f);
    EXPECT_EQ(viewer.VertexRecords[3].b, 0.9f);
    for (int v : {4, 5}) {  // classes 16 and 200: the grey of class 4
        EXPECT_EQ(viewer.VertexRecords[v].r, 0.7f);
        EXPECT_EQ(viewer.VertexRecords[v].g, 0.7f);
        EXPECT_EQ(viewer.VertexRecords[v].b, 0.7f);
    }
}

TEST(BuildListNormalsAveraged, VertexNormalIsTheNormalisedPlainSum) {
    SharedVertexMesh mesh;
    ViewerState viewer;
    viewer.VertexRecords.resize(SharedVertexMesh::n + 1);
    BuildListNormalsAveraged(viewer, SharedVertexMesh::n, mesh.positions.data(), mesh.list.data(),
                             mesh.classes.data());
    // The three face normals add up to (1, 2, 0), whose length is the square root of 5, and are
    // normalised once at the end. This variant stores no face normals.
    const float len = std::sqrt(5.0f);
    ExpectVec(NormalOf(viewer.VertexRecords[1]), 1 / len, 2 / len, 0);
    ExpectVec(NormalOf(viewer.VertexRecords[4]), 1, 0, 0);
    ExpectVec(NormalOf(viewer.VertexRecords[6]), 0, 0, 0);
    EXPECT_TRUE(viewer.FaceNormals.empty());
}

TEST(BuildListNormals, DegenerateTriangleTakesTheNormalTheTriangleBeforeItLeft) {
    // Vertices 4, 5 and 6 stand on one point; vertex 7 is out of the mesh's range.
    const std::vector<Vec3f> positions = {{}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
    // Four triangles: degenerate, flat, degenerate again, and one that names vertex 7, for which
    // neither a position nor a record exists.
    const std::vector<int32_t> list = {3, 4, 5, 6, 3, 1, 2, 3, 3, 4, 5, 6, 3, 1, 2, 7, 0};
    ViewerState viewer;
    viewer.VertexRecords.resize(7);
    BuildListNormals(viewer, 6, positions.data(), list.data(), nullptr);
    ASSERT_EQ(viewer.FaceNormals.size(), 5u);
    ExpectVec(viewer.FaceNormals[1], 0, 0, 0);  // degenerate first: zero
    ExpectVec(viewer.FaceNormals[2], 0, 1, 0);
    ExpectVec(viewer.FaceNormals[3], 0, 1, 0);
    ExpectVec(viewer.FaceNormals[4], 0, 1, 0);  // names a vertex outside 1..6: read as degenerate
    // The first triangle adds zero to vertices 4 to 6 and the third adds the (0, 1, 0) carried
    // over from the second, so they end up pointing upwards.
    for (int v = 4; v <= 6; ++v) ExpectVec(NormalOf(viewer.VertexRecords[v]), 0, 1, 0);
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(viewer.VertexRecords[v].r, 0.7f);  // no class array
    // The out-of-range number must not make the record array grow.
    EXPECT_EQ(viewer.VertexRecords.size(), 7u);
}

TEST(BuildStreamNormals, StripsAlternateTheirWinding) {
    // A vertical strip in the plane z = 0: with the second triangle turned round, both faces give
    // (0, 0, -1); without the turn they would cancel at vertices 2 and 3.
    const std::vector<Vec3f> positions = {{}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    // A positive count of 4 is a strip of two triangles, (1, 2, 3) and (2, 3, 4). Taken as
    // written, the second gives (0, 0, 1) against the first one's (0, 0, -1). As y is 0 in both,
    // the upward rule cannot hide a missing turn.
    const std::vector<int32_t> stream = {4, 1, 2, 3, 4, 0};
    ViewerState viewer;
    viewer.VertexRecords.resize(5);
    BuildStreamNormals(viewer, 4, positions.data(), stream.data(), std::vector<uint8_t>(5, 5).data());
    for (int v = 1; v <= 4; ++v) ExpectVec(NormalOf(viewer.VertexRecords[v]), 0, 0, -1);
    EXPECT_EQ(viewer.VertexRecords[1].r, 1.0f);
}

TEST(BuildStreamNormals, FansAndShortEntriesAreSteppedOver) {
    const std::vector<Vec3f> positions = {{}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2},
                                          {0, 5, 0}, {1, 5, 0}, {0, 5, 1}};
    // The entries are two fans with counts -5 and -3, two entries too short for a triangle with
    // counts 2 and 1, and one triangle. The size of a count says how many numbers to skip; a wrong
    // skip would take a vertex number for a count and lose the last triangle. Unlike in a list, -3
    // adds no normal here.
    const std::vector<int32_t> stream = {-5, 1, 2, 3, 4, 5, -3, 1, 2, 3, 2, 1, 2, 1, 4, 3, 6, 7, 8, 0};
    ViewerState viewer;
    viewer.VertexRecords.resize(9);
    BuildStreamNormals(viewer, 8, positions.data(), stream.data(), std::vector<uint8_t>(9, 0).data());
    for (int v = 1; v <= 5; ++v) ExpectVec(NormalOf(viewer.VertexRecords[v]), 0, 0, 0);
    for (int v = 6; v <= 8; ++v) ExpectVec(NormalOf(viewer.VertexRecords[v]), 0, 1, 0);
}

TEST(BuildStreamNormals, PaletteColoursVerticesByNumberAndGreyBeyondIt) {
    const uint8_t red[] = {255, 0, 128}, green[] = {0, 0, 0}, blue[] = {0, 0, 0};
    ViewerState viewer;
    // Bytes are scaled by 1/255, so 128 becomes about 0.50196.
    OGLSetPaette(viewer, 3, red, green, blue);
    EXPECT_EQ(viewer.PaletteCount, 3);
    EXPECT_EQ(viewer.Palette[0].r, 1.0f);
    EXPECT_EQ(viewer.Palette[1].r, 0.0f);
    EXPECT_NEAR(viewer.Palette[2].r, 0.50196, 1e-5);
    const std::vector<Vec3f> positions(6);
    // The stream ends at once, so this shows that vertices are coloured even when no triangle
    // names them.
    const std::vector<int32_t> stream = {0};
    viewer.VertexRecords.resize(6);
    BuildStreamNormals(viewer, 5, positions.data(), stream.data(), nullptr);  // classes not read
    // Vertex v takes palette entry v, so entry 0 colours no vertex and three entries reach only
    // vertices 1 and 2. The rest get the palette's grey of 0.5, not the 0.7 used for classes.
    EXPECT_EQ(viewer.VertexRecords[1].r, 0.0f);
    EXPECT_NEAR(viewer.VertexRecords[2].r, 0.50196, 1e-5);
    EXPECT_EQ(viewer.VertexRecords[2].g, 0.0f);
    for (int v = 3; v <= 5; ++v) {
        EXPECT_EQ(viewer.VertexRecords[v].r, 0.5f);
        EXPECT_EQ(viewer.VertexRecords[v].b, 0.5f);
    }
}

TEST(OGLSetPaette, KeepsAtMost255EntriesAndSwitchesOffForNoEntries) {
    std::vector<uint8_t> bytes(300);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(k);
    ::OGLSetPaette(300, bytes.data(), bytes.data(), bytes.data());
    // The last entry kept is number 254; the other 45 of the 300 are dropped.
    EXPECT_EQ(Viewer().PaletteCount, 255);
    EXPECT_FLOAT_EQ(Viewer().Palette[254].g, 254.0f / 255.0f);
    ::OGLSetPaette(0, bytes.data(), bytes.data(), bytes.data());
    EXPECT_EQ(Viewer().PaletteCount, 0);
    ::OGLSetPaette(2, bytes.data(), bytes.data(), bytes.data());
    ::OGLSetPaette(-4, bytes.data(), bytes.data(), bytes.data());
    // The palette of two entries was set in between so that the negative count has something to
    // switch off. The shared viewer is left without a palette.
    EXPECT_EQ(Viewer().PaletteCount, 0);
}

}  // namespace
}  // namespace norvax
