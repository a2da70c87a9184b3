/*
 * Drives the exported mesh and grid render calls against a host window and checks the return
 * value, the viewer state each call leaves and the pixels or GL primitives that come out. A mesh
 * call prepares records and invalidates the window, and RefrOGL then draws; a grid call has drawn
 * by the time it returns. The calls share one state, Viewer(), so the ambient term and the overlay
 * carry over from call to call within a test. The model opened by ApriDTM lies outside that state,
 * so tests that open one end with ResetGridState. Point, class and height arrays count from 1 and
 * leave slot 0 unused.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "grid/grid_state.h"
#include "norvaxlib2.h"
#include "platform/message_box.h"
#include "support/gl_window.h"
#include "support/jpeg_files.h"
#include "support/temp_dir.h"
#include "viewer/gl_feedback.h"
#include "viewer/normals.h"
#include "viewer/render_calls.h"
#include "viewer/shading.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

using testing::FlatSquare;
using testing::PixelAt;
using testing::Rgb;
using testing::SurfacePixels;

// Background painted before a render, a colour the tested scenes do not show at the centre, so a
// centre pixel still equal to it means that nothing was drawn there.
const Rgb Red{255, 0, 0};
// Class bytes index ClassColours, whose entries 1, 2 and 3 are pure green, red and blue at 0.9, so
// the class of a vertex can be read from its one non-zero component.
constexpr uint8_t Green = 1, RedClass = 2, Blue = 3;

// The fixture closes the viewer and resets Viewer() after each test but leaves the grid state
// alone.
class RenderCalls : public testing::ViewerWindowTest {};

// A host grid of nx x ny nodes of step `step` from (0, 0), row-major with stride max(nx, ny) + 1,
// heights and classes given per node; also in the column-major layout of a .NET host.
struct HostGridData {
    // The constructor parameters hide these members, so stride is computed from the arguments. A 3
    // x 2 grid gets stride 4.
    int nx, ny, stride, step;
    std::vector<double> heights;
    std::vector<uint8_t> classes;

    HostGridData(int nx, int ny, int step, const std::function<double(int i, int j)>& height,
                 const std::function<uint8_t(int i, int j)>& cls)
        : nx(nx), ny(ny), stride(std::max(nx, ny) + 1), step(step) {
        // The array is stride x stride even for a grid that is not square, so the transposed copy
        // fits the same size. Row 0 and column 0 stay zero because nodes count from 1.
        heights.assign(static_cast<size_t>(stride) * stride, 0.0);
        classes.assign(heights.size(), 0);
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i) {
                // In the 3 x 2 grid with stride 4, node (3, 2) goes to 2 x 4 + 3 = 11.
                heights[static_cast<size_t>(j) * stride + i] = height(i, j);
                classes[static_cast<size_t>(j) * stride + i] = cls(i, j);
            }
    }
    template <typename T>
    std::vector<T> ColumnMajor(const std::vector<T>& rows) const {
        // Moves node (i, j) from j x stride + i to i x stride + j: with stride 4, node (3, 2) goes
        // from 11 to 3 x 4 + 2 = 14. Unused cells move too, which keeps the loop free of nx and
        // ny.
        std::vector<T> columns(rows.size());
        for (int j = 0; j < stride; ++j)
            for (int i = 0; i < stride; ++i)
                columns[static_cast<size_t>(i) * stride + j] = rows[static_cast<size_t>(j) * stride + i];
        return columns;
    }
};

// Flat ground at height 100, 110 x 110 units, every node of one class.
HostGridData FlatGround(uint8_t cls) {
    return HostGridData(11, 11, 10, [](int, int) { return 100.0; }, [cls](int, int) { return cls; });
}

// One overlay triangle 5 units above that ground, covering its middle.
struct OverlayTriangle {
    // Overlay points hold the height in their third component, unlike the mesh positions of
    // FlatSquare, where y points up. Slot 0 is a filler, as the stream counts points from 1.
    std::vector<Vec3f> points = {{}, {10, 10, 105}, {100, 10, 105}, {55, 100, 105}};
    // After the filler in slot 0 each entry is a point count followed by that many point numbers,
    // and a count of 0 ends the stream.
    std::vector<int32_t> stream = {0, 3, 1, 2, 3, 0};
};

// Writes the same picture to two relative paths, so a test must enter its temporary directory
// before calling this.
void WriteGreenTextures() {
    const std::vector<uint8_t> green(8 * 8 * 3, 0);
    std::vector<uint8_t> pixels = green;
    // Starts at 1 and steps by 3 to set only the middle byte of each RGB triple, which turns the
    // black start picture pure green.
    for (size_t k = 1; k < pixels.size(); k += 3) pixels[k] = 255;
    std::filesystem::create_directory("Textures");
    testing::WriteJpegFile("Grass.jpg", 8, 8, 3, pixels);
    testing::WriteJpegFile("Textures/Grass.jpg", 8, 8, 3, pixels);
}

// Covers both halves of a mesh render: the call itself leaves the window red, and only RefrOGL
// puts the mesh on it.
TEST_F(RenderCalls, MeshRendersReturnFourAndDrawNothingUntilRefrOgl) {
    testing::InTempDir directory;
    WriteGreenTextures();
    FlatSquare square;
    // Draw mode 5 goes with the triangle list and 6 with the strip stream. The cases run in one
    // viewer, so each also replaces the mesh of the case before.
    const struct {
        const char* name;
        std::function<int()> render;
        int32_t drawMode;
        bool textured;
    } cases[] = {
        {"RendVekOGL", [&] { return ::RendVekOGL(window, 4, square.positions.data(), square.list.data(), square.classes.data()); }, 5, false},
        {"RendVekOGLStr", [&] { return ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), square.classes.data()); }, 6, false},
        {"RendVekOGLTexture", [&] { return ::RendVekOGLTexture(window, 4, square.positions.data(), square.stream.data(), square.classes.data()); }, 6, true},
        {"RendVekOGLTexture2", [&] { return ::RendVekOGLTexture2(window, 4, square.positions.data(), square.stream.data(), square.classes.data(), square.textureCoords.data()); }, 6, true},
    };
    for (const auto& c : cases) {
        testing::PaintWindow(window, Red);
        // Read after painting, so that only what the render call itself adds is counted.
        const int invalidations = NvxHostInvalidationCount(window);
        EXPECT_EQ(c.render(), 4) << c.name;
        EXPECT_EQ(Centre(), Red) << c.name;
        EXPECT_EQ(NvxHostInvalidationCount(window), invalidations + 1) << c.name;
        EXPECT_EQ(Viewer().DrawMode, c.drawMode) << c.name;
        // The viewer keeps the host's pointer and not a copy, so the position array has to outlive
        // the call and still be there when RefrOGL runs.
        EXPECT_EQ(Viewer().VertexPositions, square.positions.data()) << c.name;
        ::RefrOGL();
        const Rgb centre = Centre();
        EXPECT_NE(centre, Red) << c.name;
        // The grey of the baked shading times the green texture.
        if (c.textured) {
            // JPEG is lossy, so the green is checked with wide bounds: almost no red, and clearly
            // lit green.
            EXPECT_TRUE(centre[0] < 20 && centre[1] > 100) << c.name << " " << int(centre[1]);
        }
    }
}

// RendVekOGLTexture receives no coordinates, in contrast to RendVekOGLTexture2, and has to fill
// TextureCoords itself.
TEST_F(RenderCalls, RendVekOglTextureTakesCoordinatesFromEachPosition) {
    testing::InTempDir directory;
    WriteGreenTextures();
    FlatSquare square;
    ::RendVekOGLTexture(window, 4, square.positions.data(), square.stream.data(), square.classes.data());
    // Vertex 3 lies at (-5, 0, 5).
    ASSERT_EQ(Viewer().TextureCoords.size(), 10u);
    // Two floats per vertex with slot 0 included make 5 x 2 = 10 values, and vertex 3 starts at 6.
    // Its x of -5 becomes 0 and its z of 5 becomes 10.
    EXPECT_EQ(Viewer().TextureCoords[6], 0.0f);
    EXPECT_EQ(Viewer().TextureCoords[7], 10.0f);
}

// A texture that cannot be loaded is no failure to the caller: the call still returns 4, and the
// user sees one message box.
TEST_F(RenderCalls, MissingTextureIsReportedAndTheMeshDrawnWithoutIt) {
    testing::InTempDir directory;
    // Has to exist before the render call, so that the box is recorded when it comes up.
    platform::MessageBoxRecorder boxes;
    FlatSquare square;
    EXPECT_EQ(::RendVekOGLTexture(window, 4, square.positions.data(), square.stream.data(), square.classes.data()), 4);
    // Stops the test here if there is no record, since the next line reads the first one.
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].text, "Unable to load JPG File!");
    ::RefrOGL();
    EXPECT_EQ(Centre(), (Rgb{153, 153, 153}));  // white lit from (0.5, 0.5, 0): 0.8 x 0.5 + 0.2
}

// Three vertices of three classes make one triangle, so a colour taken from a neighbour's record
// would show at once.
TEST_F(RenderCalls, StreamRenderColoursEachVertexByItsOwnRecord) {
    const std::vector<Vec3f> positions = {{}, {-3, 0, -3}, {3, 0, -3}, {0, 0, 3}};
    const std::vector<int32_t> stream = {3, 1, 2, 3, 0};
    const std::vector<uint8_t> classes = {0, Green, RedClass, Blue};
    ::RendVekOGLStr(window, 3, positions.data(), stream.data(), classes.data());
    // Feedback mode returns the transformed vertices with their colours before rasterising, which
    // allows exact colours to be compared where pixels would be blended between the corners.
    const auto drawn = testing::CaptureFeedback([] { ::RefrOGL(); });
    ASSERT_EQ(drawn.size(), 1u);
    const auto placed = testing::ProjectPoints(positions);
    // Face up, light (0.5, 0.5, 0.5): each 0.9 becomes 0.8 x 0.5 + 0.2 x 0.9.
    const float v = 0.8f * 0.5f + 0.2f * 0.9f;
    // v is 0.4 + 0.18 = 0.58, placed in the component that the vertex's class colours. Entry 0
    // belongs to the unused position 0.
    const std::array<std::array<float, 3>, 4> expected = {{{}, {0, v, 0}, {v, 0, 0}, {0, 0, v}}};
    for (const testing::FeedbackVertex& vertex : drawn[0].vertices) {
        // A feedback vertex carries its window position but no vertex number, so the nearest
        // projected point tells which one it is.
        const int k = testing::NearestPoint(placed, vertex);
        for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(testing::ColourOf(vertex)[c], expected[k][c]) << k;
    }
}

// The grid is 3 x 2 and not square, so that rows read as columns would give vertices the wrong
// classes.
TEST_F(RenderCalls, GridVertexClassesFollowTheClassGridOfEachLayout) {
    // Row 1: classes 1, 2, 3; row 2: 4, 5, 6.
    const HostGridData grid(3, 2, 1, [](int i, int j) { return 10.0 + i + j; },
                            [](int i, int j) { return static_cast<uint8_t>((j - 1) * 3 + i); });
    // The .NET call gets the same nodes transposed, and must therefore end up with the same vertex
    // numbers and classes as the others.
    const std::vector<double> netHeights = grid.ColumnMajor(grid.heights);
    const std::vector<uint8_t> netClasses = grid.ColumnMajor(grid.classes);
    // Gives the calls a valid overlay pointer while the count of 0 says that there is no overlay.
    const Vec3f none{};
    const struct {
        const char* name;
        std::function<int()> render;
    } cases[] = {
        {"Rend", [&] { return ::Rend(window, grid.heights.data(), 3, 2, 1, 0, 0, grid.stride, grid.classes.data()); }},
        {"RendIllo", [&] { return ::RendIllo(window, grid.heights.data(), 3, 2, 1, 0, 0, grid.stride, grid.classes.data(), &none, 0, nullptr); }},
        {"RendIllo2", [&] { return ::RendIllo2(window, grid.heights.data(), 3, 2, 1, 0, 0, grid.stride, grid.classes.data(), &none, 0, nullptr, 0.3, 0.8, 0.1); }},
        {"RendIlloNET", [&] { return ::RendIlloNET(window, netHeights.data(), 3, 2, 1, 0, 0, grid.stride, netClasses.data(), &none, 0, nullptr, 0.3, 0.8, 0.1); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.render(), 1) << c.name;
        // Vertices are numbered row by row without the gaps of the stride, 3 x 2 = 6. The loop
        // below reads records 1 to 6, so a wrong count ends the test.
        ASSERT_EQ(Viewer().VertexCount, 6) << c.name;
        for (int v = 1; v <= 6; ++v) {
            // Shading changes the value only: hue and saturation tell the class.
            const VertexRecord& record = Viewer().VertexRecords[v];
            // Node (i, j) has class (j - 1) x 3 + i, which is also its vertex number: node (2, 2)
            // is vertex 5 of class 5. So v serves as the class index too.
            const Colour& own = ClassColours[v];
            float h = 0, s = 0, value = 0, ownH = 0, ownS = 0;
            ColourToHsv(record.r, record.g, record.b, &h, &s, &value);
            // The value is overwritten and not compared, since the light changes it.
            ColourToHsv(own.r, own.g, own.b, &ownH, &ownS, &value);
            EXPECT_NEAR(h, ownH, 1e-3) << c.name << " vertex " << v;
            EXPECT_NEAR(s, ownS, 1e-5) << c.name << " vertex " << v;
        }
    }
    ::TestRend(window, grid.heights.data(), 3, 2, 1, 0, 0, grid.stride);
    // TestRend takes no class grid and gives each vertex the one class TestRendClass.
    float h = 0, s = 0, value = 0, classH = 0, classS = 0;
    ColourToHsv(ClassColours[TestRendClass].r, ClassColours[TestRendClass].g, ClassColours[TestRendClass].b, &classH,
                &classS, &value);
    for (int v = 1; v <= 6; ++v) {
        const VertexRecord& record = Viewer().VertexRecords[v];
        ColourToHsv(record.r, record.g, record.b, &h, &s, &value);
        EXPECT_NEAR(h, classH, 1e-3) << "TestRend vertex " << v;
    }
}

TEST_F(RenderCalls, GridRendersDrawAtOnce) {
    const HostGridData ground = FlatGround(Blue);
    // RenderDTM takes only classes, so its heights must first be copied into the buffer that
    // ApriDTM hands out. The copy writes stride x stride doubles, the filler row and column
    // included.
    double* current = ::ApriDTM(ground.nx, ground.ny, ground.step, 0, 0, ground.stride);
    std::copy(ground.heights.begin(), ground.heights.end(), current);
    // RenderDTM reads classes by vertex number, 1 to 121, and not by grid cell, hence nx x ny + 1
    // entries instead of a stride-sized grid.
    const std::vector<uint8_t> byVertex(ground.nx * ground.ny + 1, Blue);
    const struct {
        const char* name;
        std::function<int()> render;
    } cases[] = {
        {"RenderDTM", [&] { return ::RenderDTM(window, byVertex.data()); }},
        {"TestRend", [&] { return ::TestRend(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride); }},
        {"Rend", [&] { return ::Rend(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride, ground.classes.data()); }},
    };
    for (const auto& c : cases) {
        testing::PaintWindow(window, Red);
        EXPECT_EQ(c.render(), 1) << c.name;
        // There is no RefrOGL between the call and this check, so the call itself must have drawn.
        EXPECT_NE(Centre(), Red) << c.name;
        EXPECT_EQ(Viewer().DrawMode, 6) << c.name;
    }
    ResetGridState();
}

// The return value is 1 here as well, so a caller cannot tell from it whether anything was drawn.
TEST_F(RenderCalls, RenderDtmWithoutAGridModelDoesNothing) {
    ResetGridState();
    testing::PaintWindow(window, Red);
    const std::vector<uint8_t> classes(10, Blue);
    EXPECT_EQ(::RenderDTM(window, classes.data()), 1);
    EXPECT_EQ(Viewer().DrawMode, 0);
    // The call gives up before it creates a GL context, and so before it touches the window.
    EXPECT_EQ(Viewer().ViewerContext, nullptr);
    EXPECT_EQ(NvxHostInvalidationCount(window), 0);
    EXPECT_EQ(Centre(), Red);
}

TEST_F(RenderCalls, RenderDtmDrawsTheCurrentModelAndLeavesViewerDtmAndOverlay) {
    const HostGridData ground = FlatGround(Blue);
    OverlayTriangle overlay;
    ::RendIllo(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride, ground.classes.data(),
               overlay.points.data(), 3, overlay.stream.data());
    // Only the address is kept, to see later that the viewer still holds the same grid object and
    // has not built a new one.
    const DtmGrid* viewerDtm = Viewer().ViewerDtm.get();
    const std::vector<uint8_t> overlayShown = SurfacePixels(window);

    double* current = ::ApriDTM(ground.nx, ground.ny, ground.step, 0, 0, ground.stride);
    std::copy(ground.heights.begin(), ground.heights.end(), current);
    const std::vector<uint8_t> byVertex(ground.nx * ground.ny + 1, Blue);
    // The opened model has the same ground and classes as the first render, so the picture can
    // stay identical only if the overlay is drawn again as well.
    EXPECT_EQ(::RenderDTM(window, byVertex.data()), 1);
    EXPECT_EQ(Viewer().ViewerDtm.get(), viewerDtm);
    EXPECT_EQ(Viewer().OverlayStream, overlay.stream.data());
    EXPECT_EQ(SurfacePixels(window), overlayShown);
    ResetGridState();
}

// Follows the overlay through four calls: Rend shows bare terrain, RendIllo with 3 points adds the
// overlay, TestRend keeps it, and RendIllo with 0 points removes it.
TEST_F(RenderCalls, OverlayIsDrawnOverTheMeshUntilARenderCallDropsIt) {
    const HostGridData ground = FlatGround(Blue);
    OverlayTriangle overlay;
    ::Rend(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride, ground.classes.data());
    const Rgb terrain = Centre();
    // Blue 0.9 shaded with (0.5, 0.5, 0.5) on flat ground: 0.58.
    EXPECT_EQ(terrain[0], 0);
    // 0.58 x 255 = 147.9; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(terrain[2], 148, 1);

    ::RendIllo(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride, ground.classes.data(),
               overlay.points.data(), 3, overlay.stream.data());
    // White lit from (-0.5, 0.5, 0.5) with the extra ambient term: 0.8 x 0.5 + 0.5 = 0.9.
    const Rgb shown = Centre();
    // 0.9 x 255 = 229.5. Equal red and blue then show that the white overlay is seen and not the
    // blue terrain.
    EXPECT_NEAR(shown[0], 230, 1);
    EXPECT_EQ(shown[0], shown[2]);
    // TestRend keeps the overlay of the call before.
    ::TestRend(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride);
    EXPECT_EQ(Centre(), shown);

    ::RendIllo(window, ground.heights.data(), 11, 11, 10, 0, 0, ground.stride, ground.classes.data(),
               overlay.points.data(), 0, overlay.stream.data());
    // A point count of 0 drops the overlay although the call still passes its points and stream.
    EXPECT_EQ(Centre(), terrain);
    EXPECT_EQ(Viewer().OverlayStream, nullptr);
    EXPECT_TRUE(Viewer().OverlayPositions.empty());
}

// A hill that falls off to every side, of mixed classes, so that light and overlay both show.
HostGridData Hill() {
    // The top, node (11, 11), is at 130; ten nodes away along an axis the height is 100 + 30 x
    // exp(-2.5), about 102.5. The slopes give normals in many directions, which flat ground
    // cannot.
    return HostGridData(
        21, 21, 5,
        [](int i, int j) { return 100.0 + 30.0 * std::exp(-((i - 11) * (i - 11) + (j - 11) * (j - 11)) / 40.0); },
        [](int i, int j) { return static_cast<uint8_t>(i < j ? Green : 8); });
}

// A light of (0, 0, 0) selects the lights of RendIllo and does not mean darkness.
TEST_F(RenderCalls, RendIllo2WithoutLightMatchesRendIllo) {
    const HostGridData hill = Hill();
    OverlayTriangle overlay;
    ::RendIllo(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data(), overlay.points.data(), 3,
               overlay.stream.data());
    const std::vector<uint8_t> rendIllo = SurfacePixels(window);
    ::RendIllo2(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data(), overlay.points.data(),
                3, overlay.stream.data(), 0.0, 0.0, 0.0);
    EXPECT_EQ(SurfacePixels(window), rendIllo);
    ::RendIllo2(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data(), overlay.points.data(),
                3, overlay.stream.data(), 0.5, 0.5, 0.5);
    // Shows that a light other than zero is used at all. With x = 0.5 the terrain is lit from -0.5
    // and the overlay from 0.5, just the reverse of RendIllo.
    EXPECT_NE(SurfacePixels(window), rendIllo);
}

TEST_F(RenderCalls, GridRendersLightTheTerrainAndTheOverlayAsEachCallSays) {
    const HostGridData hill = Hill();
    const std::vector<double> netHeights = hill.ColumnMajor(hill.heights);
    const std::vector<uint8_t> netClasses = hill.ColumnMajor(hill.classes);
    // The same classes numbered by vertex, for RenderDTM and for the expected colours. With nx 21
    // and stride 22, node (1, 2) is grid cell 45 but vertex 22.
    std::vector<uint8_t> byVertex(hill.nx * hill.ny + 1, 0);
    for (int j = 1; j <= hill.ny; ++j)
        for (int i = 1; i <= hill.nx; ++i) byVertex[(j - 1) * hill.nx + i] = hill.classes[j * hill.stride + i];
    double* current = ::ApriDTM(hill.nx, hill.ny, hill.step, 0, 0, hill.stride);
    std::copy(hill.heights.begin(), hill.heights.end(), current);
    // A triangle rising to the east, so that the x of the light matters to it as well.
    const std::vector<Vec3f> points = {{}, {10, 10, 105}, {90, 10, 150}, {50, 90, 105}};
    const std::vector<int32_t> stream = {0, 3, 1, 2, 3, 0};
    // Three different numbers, so that exchanged components would change the shading.
    constexpr double lx = 0.6, ly = 0.5, lz = 0.2;
    // Says how the overlay colour is worked out: Overlay uses ShadeOverlay with its extra ambient,
    // Terrain uses ShadeVertex like the ground, and None skips the overlay checks.
    enum class OverlayRule { None, Overlay, Terrain };
    // The host's x is turned round for the terrain and kept for the overlay: lx = 0.6 gives -0.6
    // and 0.6. Without a host light the terrain has +0.5 and the overlay of RendIllo -0.5.
    const struct {
        const char* name;
        std::function<int()> render;
        Light terrain;
        OverlayRule overlay;
        Light overlayLight;
    } cases[] = {
        {"RenderDTM", [&] { return ::RenderDTM(window, byVertex.data()); }, {0.5f, 0.5f, 0.5f}, OverlayRule::None, {}},
        {"Rend", [&] { return ::Rend(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data()); },
         {0.5f, 0.5f, 0.5f}, OverlayRule::None, {}},
        {"RendIllo", [&] { return ::RendIllo(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data(), points.data(), 3, stream.data()); },
         {0.5f, 0.5f, 0.5f}, OverlayRule::Overlay, {-0.5f, 0.5f, 0.5f}},
        {"RendIllo2", [&] { return ::RendIllo2(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data(), points.data(), 3, stream.data(), lx, ly, lz); },
         {-0.6f, 0.5f, 0.2f}, OverlayRule::Overlay, {0.6f, 0.5f, 0.2f}},
        {"RendIlloNET", [&] { return ::RendIlloNET(window, netHeights.data(), 21, 21, 5, 0, 0, hill.stride, netClasses.data(), points.data(), 3, stream.data(), lx, ly, lz); },
         {-0.6f, 0.5f, 0.2f}, OverlayRule::Terrain, {0.6f, 0.5f, 0.2f}},
    };
    const auto expectShaded = [](const VertexRecord& shaded, VertexRecord expected, const char* name, int at) {
        EXPECT_EQ(shaded.r, expected.r) << name << " " << at;
        EXPECT_EQ(shaded.g, expected.g) << name << " " << at;
        EXPECT_EQ(shaded.b, expected.b) << name << " " << at;
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.render(), 1) << c.name;
        const float ambient = Viewer().Ambient;
        int mirroredDiffers = 0;  // vertices that the light with its x turned round would shade otherwise
        for (int v = 1; v <= hill.nx * hill.ny; ++v) {
            const VertexRecord& shaded = Viewer().VertexRecords[v];
            const Colour& own = ClassColours[byVertex[v]];
            // Starts from the unshaded class colour and borrows the normal of the finished record,
            // so this compares the light and the colour but not the normals.
            VertexRecord expected{own.r, own.g, own.b, shaded.nx, shaded.ny, shaded.nz};
            VertexRecord mirrored = expected;
            ShadeVertex(&expected, c.terrain.x, c.terrain.y, c.terrain.z, ambient);
            ShadeVertex(&mirrored, -c.terrain.x, c.terrain.y, c.terrain.z, ambient);
            expectShaded(shaded, expected, c.name, v);
            mirroredDiffers += mirrored.g != expected.g || mirrored.r != expected.r;
        }
        // Without this, a scene on which the sign of the light's x makes no difference would pass
        // with the wrong sign.
        EXPECT_GT(mirroredDiffers, 0) << c.name;
        if (c.overlay == OverlayRule::None) continue;
        // Slot 0 and one record for the single triangle.
        ASSERT_EQ(Viewer().OverlayRecords.size(), 2u) << c.name;
        const VertexRecord& shaded = Viewer().OverlayRecords[1];
        // The triangle climbs to the east, so its upward normal leans west. With nx at 0 the
        // light's x would drop out of the check below.
        ASSERT_LT(shaded.nx, 0.0f) << c.name;
        VertexRecord expected{1.0f, 1.0f, 1.0f, shaded.nx, shaded.ny, shaded.nz};
        const Light& l = c.overlayLight;
        if (c.overlay == OverlayRule::Overlay)
            ShadeOverlay(&expected, l.x, l.y, l.z, 0.3f, ambient);
        else
            ShadeVertex(&expected, l.x, l.y, l.z, ambient);
        expectShaded(shaded, expected, c.name, 0);
    }
    ResetGridState();
}

TEST_F(RenderCalls, RendIlloNetGivesEveryOverlayTriangleItsOwnRecord) {
    const HostGridData ground = FlatGround(Blue);
    // A flat triangle, a four-point entry, then a triangle that leans.
    const std::vector<Vec3f> points = {{}, {10, 10, 105}, {100, 10, 105}, {55, 100, 105}, {55, 55, 140}};
    // Read as three entries: 3 points (1, 2, 3), 4 points (1, 2, 3, 4) and 3 points (2, 3, 4).
    const std::vector<int32_t> stream = {0, 3, 1, 2, 3, 4, 1, 2, 3, 4, 3, 2, 3, 4, 0};
    ::RendIlloNET(window, ground.ColumnMajor(ground.heights).data(), 11, 11, 10, 0, 0, ground.stride,
                  ground.ColumnMajor(ground.classes).data(), points.data(), 4, stream.data(), 0.0, 0.0, 0.0);
    const ViewerState& viewer = Viewer();
    // Slot 0 plus two triangles. The four-point entry takes no record, so the third entry of the
    // stream owns record 2.
    ASSERT_EQ(viewer.OverlayRecords.size(), 3u);
    // Worked out from points 2, 3 and 4, the ones the last entry names; a shift in the record
    // numbering would bring up another normal.
    Vec3f leaning{};
    ASSERT_EQ(ComputeFaceNormal(viewer.OverlayPositions[2], viewer.OverlayPositions[3], viewer.OverlayPositions[4],
                                &leaning),
              1);
    EXPECT_FLOAT_EQ(viewer.OverlayRecords[2].nx, leaning.x);
    EXPECT_FLOAT_EQ(viewer.OverlayRecords[2].ny, leaning.y);
    EXPECT_FLOAT_EQ(viewer.OverlayRecords[2].nz, leaning.z);
    EXPECT_EQ(viewer.OverlayRecords[1].ny, 1.0f);
    // The two triangles are drawn in their own colours; the four-point entry is not drawn.
    const auto drawn = testing::CaptureFeedback([] { ::RefrOGL(); });
    const auto overlayColour = [&](size_t t) {
        const VertexRecord& r = viewer.OverlayRecords[t];
        return std::array<float, 3>{r.r, r.g, r.b};
    };
    // Counts primitives by the colour of their first vertex. The terrain is blue with no red and
    // cannot match a shaded white, and a four-point entry drawn in either colour would raise a
    // count above 1.
    int first = 0, second = 0;
    for (const testing::FeedbackPrimitive& primitive : drawn) {
        first += testing::ColourOf(primitive.vertices[0]) == overlayColour(1);
        second += testing::ColourOf(primitive.vertices[0]) == overlayColour(2);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(RenderCalls, OverlayByClassStartsFromThePaletteEntryOfTheFirstPointsClass) {
    const HostGridData ground = FlatGround(Blue);
    // Three palette entries for classes 0 to 2, of which only entry 2 has any colour, full red.
    const uint8_t red[3] = {0, 0, 255}, zero[3] = {0, 0, 0};
    ::OGLSetPaette(3, red, zero, zero);
    const std::vector<Vec3f> points = {{}, {10, 10, 105}, {100, 10, 105}, {55, 100, 105}};
    const std::vector<uint8_t> pointClasses = {0, 2, 7, 0};  // 7 has no palette entry
    // The first triangle starts at point 1 with class 2, the second at point 2 with class 7. The
    // classes of the other corners do not count.
    const std::vector<int32_t> stream = {0, 3, 1, 2, 3, 3, 2, 3, 1, 0};
    HostGrid grid{nullptr, 11, 11, 10, 0, 0, ground.stride, nullptr};
    const std::vector<double> heights = ground.ColumnMajor(ground.heights);
    // Points into the vector above, which has to live until the render call has returned.
    grid.heights = heights.data();
    RenderOverlayByClass(Viewer(), window, grid, HostOverlay{points.data(), 3, stream.data(), pointClasses.data()}, 0,
                         0, 0);
    const VertexRecord& fromPalette = Viewer().OverlayRecords[1];
    const VertexRecord& white = Viewer().OverlayRecords[2];
    // Shading scales the palette's red and adds no green or blue; the class without an entry falls
    // back to white, whose components stay equal.
    EXPECT_GT(fromPalette.r, 0.0f);
    EXPECT_EQ(fromPalette.g, 0.0f);
    EXPECT_EQ(white.r, white.g);
    EXPECT_GT(white.g, 0.0f);
}

// The raised ambient term outlives the call and lights later mesh and grid renders too, until the
// viewer state is reset.
TEST_F(RenderCalls, RendVekOglTexture2LeavesTheAmbientTermAtOneHalf) {
    testing::InTempDir directory;
    WriteGreenTextures();
    FlatSquare square;
    ::RendVekOGLTexture2(window, 4, square.positions.data(), square.stream.data(), square.classes.data(),
                         square.textureCoords.data());
    EXPECT_EQ(Viewer().Ambient, 0.5f);
    // Black lit from (0.5, 0.5, 0.5) gets 0.8 x 0.5 = 0.4 from its normal: raised to the ambient 0.5.
    const std::vector<uint8_t> black(5, 0);
    ::RendVekOGLStr(window, 4, square.positions.data(), square.stream.data(), black.data());
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(Viewer().VertexRecords[v].r, 0.5f) << v;
    const HostGridData hill = Hill();
    ::Rend(window, hill.heights.data(), 21, 21, 5, 0, 0, hill.stride, hill.classes.data());
    for (int v = 1; v <= Viewer().VertexCount; ++v) {
        const VertexRecord& record = Viewer().VertexRecords[v];
        // The largest component is the HSV value, which shading does not let fall below the
        // ambient term.
        ASSERT_GE(std::max({record.r, record.g, record.b}), 0.5f) << v;
    }
}

TEST_F(RenderCalls, CurtainBuffersGrowForLongPolylines) {
    const HostGridData ground = FlatGround(Blue);
    DtmGrid grid;
    // Fills the grid directly, without the viewer or a window, since the curtain only needs ground
    // heights.
    grid.Fill(ground.heights.data(), 11, 11, 10, 0, 0, ground.stride);
    grid.UpdateZRange();
    // One polyline of 60 points needs 120 vertices, more than the fixed room of 100.
    std::vector<double> X(61), Y(61);
    // A diagonal from (1.5, 1.5) to (90, 90), which stays over the ground.
    for (int k = 1; k <= 60; ++k) X[k] = Y[k] = 1.5 * k;
    const int counts[2] = {0, 60};
    const double offsets[2] = {0, 2.0};
    const CurtainBuffers curtain = MakeCurtainBuffers(grid, X.data(), Y.data(), counts, offsets, 1);
    EXPECT_EQ(curtain.vertexCount, 120);
    // The count and the 120 vertex numbers make 121; the closing 0 is not counted but needs room,
    // hence at least 122 entries.
    EXPECT_EQ(curtain.indexCount, 121);
    ASSERT_GE(curtain.indices.size(), 122u);
    EXPECT_EQ(curtain.indices[0], 120);
    // The last vertex number, directly before the closing 0. Growing the buffers must not lose the
    // tail of the strip.
    EXPECT_EQ(curtain.indices[120], 120);
    EXPECT_EQ(curtain.indices[121], 0);
}

}  // namespace
}  // namespace norvax
