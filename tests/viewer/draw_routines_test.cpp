#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <vector>

#include "norvaxlib2.h"
#include "platform/gl_platform.h"
#include "support/gl_window.h"
#include "viewer/draw_routines.h"
#include "viewer/gl_context.h"
#include "viewer/gl_feedback.h"
#include "viewer/render_calls.h"
#include "viewer/shading.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

using testing::CaptureFeedback;
using testing::ColourOf;
using testing::CornerSets;
using testing::FlatSquare;
using testing::PixelAt;
using testing::ProjectPoints;
using testing::Rgb;
using testing::SurfacePixels;
using testing::White;

class DrawRoutines : public testing::ViewerWindowTest {};

const Rgb Red{255, 0, 0};
const Rgb Black{0, 0, 0};

TEST_F(DrawRoutines, RedrawWithoutAViewDrawsNothing) {
    testing::PaintWindow(window, Red);
    ::RefrOGL();
    ::SetWF(1);
    EXPECT_EQ(Centre(), Red);
    EXPECT_EQ(Viewer().ViewerBusy, 0);

    // After ChiudiOGL the mode and the caller's stream are still named, but nothing is drawn.
    FlatSquare square;
    ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data());
    ::ChiudiOGL();
    testing::PaintWindow(window, Red);
    ::RefrOGL();
    ::SetWF(0);
    EXPECT_EQ(Centre(), Red);
    EXPECT_EQ(Viewer().DrawMode, 6);
}

TEST_F(DrawRoutines, WhiteHorizontalStreamShowsTheBakedValue) {
    testing::PaintWindow(window, Red);
    FlatSquare square;
    // Normal (0, 1, 0) and light (0.5, 0.5, 0.5): V = 0.8 x 0.5 + 0.2 x 1 = 0.6.
    EXPECT_EQ(::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data()), 4);
    EXPECT_EQ(Centre(), Red);
    ::RefrOGL();
    EXPECT_EQ(Centre(), (Rgb{153, 153, 153}));
    EXPECT_EQ(Viewer().ViewerBusy, 0);
}

TEST_F(DrawRoutines, EmptyStreamStillClearsToBlack) {
    FlatSquare square;
    const std::vector<int32_t> empty = {0};
    testing::PaintWindow(window, Red);
    ::RendVekOGLStr(window, 4, square.positions.data(), empty.data(), square.classes.data());
    ::RefrOGL();
    const std::vector<uint8_t> pixels = SurfacePixels(window);
    for (int row = 0; row < Height; ++row)
        for (int x = 0; x < Width; ++x) ASSERT_EQ(PixelAt(pixels, Width, x, row), Black) << x << ", " << row;
}

// Eight points on the ground plane, apart on screen, and the stream of a strip, a fan and two single
// triangles.
struct MixedStream {
    std::vector<Vec3f> positions = {{},         {-3, 0, -3}, {-1, 0, -3}, {-3, 0, -1}, {-1, 0, -1},
                                    {1, 0, 1},  {3, 0, 1},   {3, 0, 3},   {1, 0, 3}};
    std::vector<int32_t> stream = {4, 1, 2, 3, 4, -4, 5, 6, 7, 8, 3, 1, 5, 2, -3, 2, 5, 3, 0};
    std::vector<uint8_t> classes = std::vector<uint8_t>(9, White);
};

TEST_F(DrawRoutines, StreamEntriesDrawAsStripsFansAndTrianglesOrAsOpenWireframes) {
    MixedStream mesh;
    ::RendVekOGLStr(window, 8, mesh.positions.data(), mesh.stream.data(), mesh.classes.data());
    const auto placed = ProjectPoints(mesh.positions);  // draw mode 6 draws the positions as they stand
    const auto filled = CornerSets(CaptureFeedback([] { ::RefrOGL(); }), placed);
    const std::vector<std::set<int>> triangles = {{1, 2, 3}, {2, 3, 4}, {5, 6, 7}, {5, 7, 8}, {1, 5, 2}, {2, 5, 3}};
    EXPECT_EQ(filled, triangles);
    ::RefrOGL();
    const std::vector<uint8_t> filledPixels = SurfacePixels(window);

    ::SetWF(5);
    EXPECT_TRUE(Viewer().Wireframe);
    // Two 4-vertex line strips, the open line strip 1-5-2, and of the last triangle its first edge.
    const auto lines = CornerSets(CaptureFeedback([] { ::RefrOGL(); }), placed);
    const std::vector<std::set<int>> edges = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {1, 5}, {5, 2}, {2, 5}};
    EXPECT_EQ(lines, edges);
    ::RefrOGL();
    EXPECT_NE(SurfacePixels(window), filledPixels);

    ::SetWF(0);
    EXPECT_FALSE(Viewer().Wireframe);
    EXPECT_EQ(SurfacePixels(window), filledPixels);
}

TEST_F(DrawRoutines, OverlayTrianglesTakeRecordsInOrderAndStepOverOtherEntries) {
    MixedStream mesh;
    const std::vector<int32_t> empty = {0};
    ::RendVekOGLStr(window, 8, mesh.positions.data(), empty.data(), mesh.classes.data());
    ViewerState& viewer = Viewer();
    // Immediate mode negates the third coordinate: these points show where the mesh points are.
    viewer.OverlayPositions = mesh.positions;
    for (Vec3f& p : viewer.OverlayPositions) p.z = -p.z;
    viewer.OverlayRecords = {{}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const std::vector<int32_t> overlay = {99, 3, 1, 2, 3, 4, 1, 2, 3, 4, 3, 2, 3, 4, 0};
    viewer.OverlayStream = overlay.data();

    const auto drawn = CaptureFeedback([] { ::RefrOGL(); });
    const std::vector<std::set<int>> triangles = {{1, 2, 3}, {2, 3, 4}};
    EXPECT_EQ(CornerSets(drawn, ProjectPoints(mesh.positions)), triangles);
    ASSERT_EQ(drawn.size(), 2u);
    using Colour3 = std::array<float, 3>;
    for (const testing::FeedbackVertex& vertex : drawn[0].vertices) EXPECT_EQ(ColourOf(vertex), (Colour3{1, 0, 0}));
    for (const testing::FeedbackVertex& vertex : drawn[1].vertices) EXPECT_EQ(ColourOf(vertex), (Colour3{0, 1, 0}));

    // The overlay ignores the wireframe flag.
    ::SetWF(1);
    EXPECT_EQ(CornerSets(CaptureFeedback([] { ::RefrOGL(); }), ProjectPoints(mesh.positions)), triangles);
}

TEST_F(DrawRoutines, ListModesIgnoreTheWireframeFlag) {
    MixedStream mesh;
    const std::vector<int32_t> list = {5, 1, 2, 3, 5, 2, 3, 4, 0};
    ::RendVekOGL(window, 8, mesh.positions.data(), list.data(), mesh.classes.data());
    ::RefrOGL();
    const std::vector<uint8_t> pixels = SurfacePixels(window);
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t c) { return c != 0 && c != 255; }));
    ::SetWF(1);
    EXPECT_TRUE(Viewer().Wireframe);
    EXPECT_EQ(SurfacePixels(window), pixels);
}

TEST_F(DrawRoutines, UnshadedListDrawsItsCornersWithTheThirdCoordinateNegated) {
    MixedStream mesh;
    const std::vector<int32_t> list = {5, 1, 2, 3, 5, 2, 3, 4, 0};
    EXPECT_EQ(RenderListGlLit(Viewer(), window, 8, mesh.positions.data(), list.data(), mesh.classes.data()), 4);
    EXPECT_EQ(Viewer().DrawMode, 3);
    EXPECT_EQ(Viewer().VertexRecords[1].r, 1.0f);  // white as the class gives it, no baked shading
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    std::vector<Vec3f> drawnAt = mesh.positions;
    for (Vec3f& p : drawnAt) p.z = -p.z;
    const std::vector<std::set<int>> triangles = {{1, 2, 3}, {2, 3, 4}};
    EXPECT_EQ(CornerSets(CaptureFeedback([] { ::RefrOGL(); }), ProjectPoints(drawnAt)), triangles);
}

TEST_F(DrawRoutines, FlatListRecordsTakeTheirFaceNormalAndOthersTheVertexNormals) {
    // Vertex 4 is raised, so the second face leans and the shared vertices 2 and 3 take a normal
    // between the two faces.
    const std::vector<Vec3f> positions = {{}, {-2, 0, -2}, {2, 0, -2}, {-2, 0, 2}, {2, 3, 2}};
    const std::vector<int32_t> list = {-3, 1, 2, 3, 1, 2, 3, 4, 0};
    const std::vector<uint8_t> classes(5, White);
    ::RendVekOGL(window, 4, positions.data(), list.data(), classes.data());
    // GL lighting turns each normal into a colour that feedback reads back, once every vertex has
    // the same colour.
    for (VertexRecord& record : Viewer().VertexRecords) record.r = record.g = record.b = 1.0f;
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const auto drawn = CaptureFeedback([] { ::RefrOGL(); });
    ASSERT_EQ(drawn.size(), 2u);
    const auto red = [](const testing::FeedbackVertex& v) { return v.r; };
    const std::vector<testing::FeedbackVertex>& flat = drawn[0].vertices;
    const std::vector<testing::FeedbackVertex>& smooth = drawn[1].vertices;
    EXPECT_EQ(red(flat[0]), red(flat[1]));
    EXPECT_EQ(red(flat[1]), red(flat[2]));
    EXPECT_NE(red(smooth[0]), red(flat[0]));  // vertex 2 with its own normal
    EXPECT_NE(red(smooth[2]), red(smooth[0]));  // vertex 4 with the leaning face's normal
}

TEST_F(DrawRoutines, ReLightShowsInListModesOnlyAtTheNextRedraw) {
    FlatSquare square;
    const struct {
        const char* name;
        std::function<int()> render;
        bool changes;  // draw mode 6 draws from its colour array, which ReLight leaves alone
    } cases[] = {
        {"RendVekOGL", [&] { return ::RendVekOGL(window, 4, square.positions.data(), square.list.data(), square.classes.data()); }, true},
        {"RendVekOGLStr", [&] { return ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data()); }, false},
    };
    for (const auto& c : cases) {
        c.render();
        ::RefrOGL();
        const Rgb before = Centre();
        ::ReLight(0.0f, 0.2f, 0.0f);
        EXPECT_EQ(Centre(), before) << c.name;  // no redraw of its own
        ::RefrOGL();
        EXPECT_EQ(Centre() != before, c.changes) << c.name;
    }
}

TEST_F(DrawRoutines, BusyFlagKeepsRefreshAndWireframeFromStartingAFrame) {
    FlatSquare square;
    ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data());
    Viewer().ViewerBusy = 1;
    ::RefrOGL();
    ::SetWF(1);
    EXPECT_TRUE(Viewer().Wireframe);
    EXPECT_EQ(Viewer().ViewerBusy, 1);  // a frame would have cleared it
    EXPECT_EQ(Centre(), Black);
}

TEST_F(DrawRoutines, DispatcherSetsUpAndResizesOnlyOnItsMessages) {
    FlatSquare square;
    ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data());
    // The render call's unlit set-up: depth test and colour material on, GL lighting off, the
    // viewer's specular material and shininess on both faces.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        GLfloat specular[4] = {}, shininess = 0.0f;
        glGetMaterialfv(face, GL_SPECULAR, specular);
        glGetMaterialfv(face, GL_SHININESS, &shininess);
        EXPECT_EQ(std::vector<GLfloat>(specular, specular + 4), (std::vector<GLfloat>{1, 1, 1, 1}));
        EXPECT_EQ(shininess, 40.0f);
    }

    const int invalidations = NvxHostInvalidationCount(window);
    glViewport(0, 0, 1, 1);
    EXPECT_EQ(DispatchViewer(Viewer(), window, ResizeMessage), 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], Width);
    EXPECT_EQ(viewport[3], Height);
    EXPECT_EQ(NvxHostInvalidationCount(window), invalidations + 1);

    // The lit set-up multiplies the default view once more and places light 0 through it: a
    // direction turned 60 degrees about x, whose x stays -10.
    EXPECT_EQ(DispatchViewer(Viewer(), window, LitSetupMessage), 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    GLfloat light[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    EXPECT_EQ(light[0], -10.0f);
    EXPECT_EQ(light[3], 0.0f);
}

TEST_F(DrawRoutines, LightSidePlacesLightZeroInFrontOrBehindWithLightingOn) {
    Viewer().ViewerWindow = window;
    MakeViewerContext(Viewer());  // identity modelview: light positions read back as given
    const struct {
        bool front;
        std::vector<GLfloat> position;
    } cases[] = {{true, {-10, 10, 1, 0}}, {false, {10, 10, -1, 0}}};
    for (const auto& c : cases) {
        SetLightSide(c.front);
        std::vector<GLfloat> position(4);
        glGetLightfv(GL_LIGHT0, GL_POSITION, position.data());
        EXPECT_EQ(position, c.position) << c.front;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    }
}

TEST_F(DrawRoutines, QuadFormDrawsStripsAsQuadStripsAndRunsOfTriangles) {
    MixedStream mesh;
    ::RendVekOGLStr(window, 8, mesh.positions.data(), mesh.stream.data(), mesh.classes.data());
    std::vector<Vec3f> drawnAt = mesh.positions;  // immediate mode negates z
    for (Vec3f& p : drawnAt) p.z = -p.z;
    auto drawn = CornerSets(CaptureFeedback([] { DrawStreamQuads(Viewer()); }), ProjectPoints(drawnAt));
    // The strip as one quad, which reaches feedback as two triangles on its diagonal 1-4 (a
    // triangle strip would share the edge 2-3); the fan and the count -3 entry are stepped over.
    ASSERT_EQ(drawn.size(), 3u);
    std::sort(drawn.begin(), drawn.begin() + 2);
    const std::vector<std::set<int>> expected = {{1, 2, 4}, {1, 3, 4}, {1, 2, 5}};
    EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace norvax
