/*
 * Checks heights, normals and drawing of a triangle whose corner points belong to the caller. The
 * geometry tests use figures worked out by hand, mostly on one sloping plane. The drawing test
 * needs an OpenGL context without a window and is skipped when none can be made. It uses feedback
 * mode, which returns transformed vertices as numbers, so no image has to be read back.
 */
#include "grid/shapes_3d.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "grid/heights.h"

namespace norvax {
namespace {

// Corners of the plane z = x + 2 * y.
struct PlaneTriangle {
    Point3D c0, c1, c2;
    Triangle3D triangle;
    PlaneTriangle() {
        c0.Set(0, 0, 0);
        c1.Set(10, 0, 10);
        c2.Set(0, 10, 20);
        // The triangle keeps these addresses and ComputeNormal writes through them, so the corners
        // must outlive it. A copied PlaneTriangle would still point at the original's corners.
        triangle.Set(&c0, &c1, &c2);
    }
};

TEST(Point3D, StartsAndMeasures) {
    Point3D p;
    EXPECT_EQ(p.flag, 0);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.normal[2], 0.0f);
    EXPECT_EQ(p.r, 0.7f);
    EXPECT_EQ(p.b, 0.7f);
    Point3D q;
    q.Set(3, 4, 12);
    // The planar distance leaves out z: sqrt(9 + 16) = 5, against sqrt(9 + 16 + 144) = 13.
    EXPECT_EQ(p.PlanarDistanceTo(q), 5.0);
    EXPECT_EQ(p.DistanceTo(q), 13.0);
}

TEST(Triangle3D, HeightCountsTheEdgesLeftOfThePoint) {
    PlaneTriangle t;
    struct Row {
        const char* name;
        double x, y, z;
    };
    // A height is expected where exactly one edge lies at or left of the point. At y = 3 the edges
    // cross at x = 0 and x = 7, so x = 2 has one and gets 2 + 2 * 3 = 8, while x = 8 has two.
    const Row rows[] = {
        {"InsideOneEdgeToTheLeft", 2, 3, 8},
        {"OnTheLeftEdgeCounts", 0, 3, 6},
        {"BeyondTheHypotenuseTwoEdges", 8, 3, NoDataHeight},
        {"WestOfTheTriangleNoEdge", -1, 3, NoDataHeight},
        // Both edges at the apex end at the row: two crossings.
        {"RowOfTheApex", 0, 10, NoDataHeight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(t.triangle.ZAt(row.x, row.y), row.z, 1e-12);
    }
    Triangle3D undefined;
    EXPECT_EQ(undefined.ZAt(2, 3), NoDataHeight);
}

TEST(Triangle3D, NormalIsStoredAndAccumulatedAtTheCorners) {
    PlaneTriangle t;
    t.triangle.ComputeNormal();
    // The second call tells the two results apart: the face normal is replaced and keeps length 1,
    // while the corner normals add up to twice that.
    t.triangle.ComputeNormal();
    // (c0 - c1) x (c2 - c1) = (10, 20, -10) for these corners.
    const float expected[3] = {0.408248290f, 0.816496581f, -0.408248290f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t.triangle.faceNormal[k], expected[k], 1e-6f) << k;
        for (const Point3D* corner : {&t.c0, &t.c1, &t.c2}) EXPECT_NEAR(corner->normal[k], 2 * expected[k], 2e-6f);
    }
    // Both points stay at the origin, so the cross product has length zero; the normal must be 0,
    // not the not-a-number of dividing by that length.
    Point3D a, b;
    Triangle3D flat;
    flat.Set(&a, &b, &a);
    flat.ComputeNormal();
    EXPECT_EQ(flat.faceNormal[0], 0.0f);
    EXPECT_EQ(a.normal[2], 0.0f);
}

// A headless GL context, made current once and kept for the whole program, so that the GL
// driver's own allocations stay reachable until exit and the leak checker does not report them.
bool MakeHeadlessGlCurrent() {
    // Runs on the first call only, so a failure is remembered too.
    static const bool current = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) return false;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
            return false;
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig can succeed without a match, hence the count check.
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) return false;
        const EGLint size[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, size);
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
        return surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT &&
               eglMakeCurrent(display, surface, surface, context);
    }();
    return current;
}

// Feedback mode shows what Draw sends.
class HeadlessGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeHeadlessGlCurrent()) GTEST_SKIP() << "no headless GL context";
        glViewport(0, 0, 16, 16);
    }
    // Window x, y and colour r, g, b of each vertex Draw sends inside one GL_TRIANGLES primitive.
    static std::vector<std::vector<float>> Feedback(const Triangle3D& triangle) {
        std::vector<GLfloat> buffer(256);
        // The buffer must be set before feedback mode is entered. One triangle takes 2 + 3 * 7 =
        // 23 floats.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        glBegin(GL_TRIANGLES);
        triangle.Draw();
        glEnd();
        // Returns the number of floats written, negative on overflow, which then yields an empty
        // result.
        const int values = glRenderMode(GL_RENDER);
        std::vector<std::vector<float>> vertices;
        // A polygon token, the vertex count, then x, y, z, r, g, b, a per vertex.
        if (values >= 2 && buffer[0] == GL_POLYGON_TOKEN) {
            for (int v = 0; v < static_cast<int>(buffer[1]) && 2 + 7 * v + 7 <= values; ++v) {
                const GLfloat* at = &buffer[2 + 7 * v];
                vertices.push_back({at[0], at[1], at[3], at[4], at[5]});
            }
        }
        return vertices;
    }
};

TEST_F(HeadlessGl, DrawSendsColourNormalAndPositionOfEachCorner) {
    Point3D corners[3];
    corners[0].Set(-0.5, -0.5, 0);
    corners[1].Set(0.5, -0.5, 0);
    corners[2].Set(0, 0.5, 0);
    corners[1].r = 0.25f;
    corners[2].g = 0.5f;
    corners[2].normal[0] = 0.25f;
    corners[2].normal[2] = 1.0f;
    Triangle3D triangle;
    EXPECT_TRUE(Feedback(triangle).empty());

    triangle.Set(&corners[0], &corners[1], &corners[2]);
    const auto vertices = Feedback(triangle);
    ASSERT_EQ(vertices.size(), 3u);
    // Window x is (x + 1) * 8 in the 16-pixel viewport, so -0.5 gives 4, 0 gives 8 and 0.5 gives
    // 12; y works alike.
    const float expected[3][5] = {{4, 4, 0.7f, 0.7f, 0.7f}, {12, 4, 0.25f, 0.7f, 0.7f}, {8, 12, 0.7f, 0.5f, 0.7f}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(vertices[v][k], expected[v][k], 1e-5f) << v << " " << k;
    // Feedback carries no normals, so the current normal is read; it is the one sent for the last
    // corner.
    GLfloat normal[3] = {};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[0], 0.25f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], 1.0f);
}

}  // namespace
}  // namespace norvax
