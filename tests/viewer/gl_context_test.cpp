/*
 * Checks how the viewer makes, replaces and gives up its GL context and device context, against
 * counts kept by the simulated window platform. Tests share the state behind Viewer():
 * MakeRenderContext puts a window into it and builds a context there, then the exported calls act
 * on it and the test reads back state, pixels or GL values. InstalledMesh fills that state as if a
 * mesh had been rendered, and ExpectReleased checks what has to be gone after ChiudiOGL.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "norvaxlib2.h"
#include "platform/gl_platform.h"
#include "platform/window_system.h"
#include "support/gl_window.h"
#include "viewer/gl_context.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

using platform::HDC;
using platform::PIXELFORMATDESCRIPTOR;
using testing::PixelAt;
using testing::Rgb;
using testing::CurrentMatrix;
using testing::SurfacePixels;

class ViewerContext : public testing::ViewerWindowTest {};

// What a render call does to the context: the window, then a new context on it.
void MakeRenderContext(platform::HWND window) {
    // The window has to be stored first, because MakeViewerContext gets nothing but the state and
    // finds its target there.
    Viewer().ViewerWindow = window;
    MakeViewerContext(Viewer());
}

TEST_F(ViewerContext, QualityDecidesTheDescriptorBitsOfTheNextContext) {
    // Quality 1 asks for 24 bits and 2 for 32; the values on either side of that pair, 0, 3 and
    // -1, fall back to 16. A 16-bit colour format leaves 5 bits for red, the deeper ones 8.
    const struct {
        int quality;
        uint8_t bits;
        int redBits;
    } cases[] = {{1, 24, 8}, {2, 32, 8}, {0, 16, 5}, {3, 16, 5}, {-1, 16, 5}};
    for (const auto& c : cases) {
        // The setter hands back its argument even when it is out of range, and takes effect only
        // when the next context is made.
        EXPECT_EQ(::set_quality(c.quality), c.quality);
        MakeRenderContext(window);
        const platform::PixelFormatRequest request = platform::LastPixelFormatRequest(Viewer().ViewerDC);
        ASSERT_TRUE(request.chosen && request.set) << c.quality;
        PIXELFORMATDESCRIPTOR expected;
        expected.nSize = 40;
        expected.nVersion = 1;
        // 0x25 is 0x20 + 0x04 + 0x01: OpenGL support, drawing to a window and double buffering.
        expected.dwFlags = 0x25;
        expected.cColorBits = c.bits;
        expected.cDepthBits = c.bits;
        // memcmp covers the whole descriptor, so fields not assigned above must also keep their
        // initial values. Choosing and setting the format must use the same bytes.
        EXPECT_EQ(std::memcmp(&request.chooseDescriptor, &expected, sizeof expected), 0) << c.quality;
        EXPECT_EQ(std::memcmp(&request.setDescriptor, &expected, sizeof expected), 0) << c.quality;
        EXPECT_EQ(request.setFormat, request.chosenFormat);
        GLint red = 0, depth = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        EXPECT_EQ(red, c.redBits) << c.quality;
        EXPECT_EQ(depth, c.bits) << c.quality;
    }
    // A fresh state asks for 32 bits, as quality 2 does, so the default differs from the 16-bit
    // fallback that 0 selects.
    EXPECT_EQ(ViewerPixelFormat(ViewerState{}.PixelFormatQuality).cColorBits, 32);
    EXPECT_EQ(ViewerPixelFormat(ViewerState{}.PixelFormatQuality).cDepthBits, 32);
}

TEST_F(ViewerContext, EachNewContextReleasesTheContextAndDcOfTheOneBefore) {
    MakeRenderContext(window);
    MakeRenderContext(window);
    MakeRenderContext(window);
    // Three contexts were made but only one may outlive the sequence, and likewise one DC stays
    // taken out.
    EXPECT_EQ(platform::LiveGlContextCount(), contextsBefore + 1);
    const platform::DcUseCounts uses = platform::WindowDcUses(window);
    EXPECT_EQ(uses.gets - uses.releases, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);  // the last context is the current one, on the window
    EXPECT_EQ(viewport[2], Width);
    EXPECT_EQ(viewport[3], Height);
}

TEST_F(ViewerContext, PictureBlitCopiesFromTheSetHdcDcUntilAContextTakesTheWindowsDc) {
    platform::HWND red = static_cast<platform::HWND>(NvxHostCreateWindow(Width, Height));
    testing::PaintWindow(red, Rgb{255, 0, 0});
    testing::PaintWindow(window, Rgb{0, 255, 0});
    void* picture = NvxHostCreateMemoryDC(Width, Height);
    // SetHDC returns the handle it was given. A null source in PictureBlit then means this DC.
    EXPECT_EQ(::SetHDC(NvxHostGetWindowDC(red)), NvxHostGetWindowDC(red));
    EXPECT_EQ(::PictureBlit(picture, Width, Height, nullptr), 1);
    EXPECT_EQ(PixelAt(SurfacePixels(picture), Width, Width - 1, Height - 1), (Rgb{255, 0, 0}));

    MakeRenderContext(window);
    // Only the left half is copied, over the red left by the first blit, so one picture shows both
    // the new source and the limit of the width.
    EXPECT_EQ(::PictureBlit(picture, Width / 2, Height, nullptr), 1);
    const std::vector<uint8_t> pixels = SurfacePixels(picture);
    EXPECT_EQ(PixelAt(pixels, Width, 0, 0), (Rgb{0, 255, 0}));
    EXPECT_EQ(PixelAt(pixels, Width, Width - 1, 0), (Rgb{255, 0, 0}));  // outside width: untouched
    // An explicit source wins over the viewer's DC.
    EXPECT_EQ(::PictureBlit(picture, Width, Height, NvxHostGetWindowDC(red)), 1);
    EXPECT_EQ(PixelAt(SurfacePixels(picture), Width, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(::PictureBlit(nullptr, Width, Height, nullptr), 0);
    NvxHostDeleteMemoryDC(picture);
    NvxHostDestroyWindow(red);
}

// A viewer state as a grid render with an overlay leaves it, on host arrays of the test.
struct InstalledMesh {
    // Vertex numbers start at 1, so three vertices need four elements and element 0 is a filler.
    std::vector<Vec3f> positions = std::vector<Vec3f>(4);
    std::vector<int32_t> stream = {3, 1, 2, 3, 0};
    // The overlay stream has an unused entry in front, so its first record starts at index 1,
    // while the draw stream above starts at index 0.
    std::vector<int32_t> overlayStream = {0, 3, 1, 2, 3, 0};

    // The viewer receives bare pointers into these vectors, so the InstalledMesh must outlive
    // every use of them.
    void Install(ViewerState& viewer) {
        viewer.DrawMode = 6;
        viewer.VertexCount = 3;
        viewer.VertexRecords.assign(4, VertexRecord{1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f});
        viewer.VertexPositions = positions.data();
        viewer.DrawIndices = stream.data();
        viewer.FaceNormals.assign(2, Vec3f{0.0f, 1.0f, 0.0f});
        viewer.ColourArray.assign(12, 0.5f);
        viewer.OverlayPositions.assign(4, Vec3f{});
        viewer.OverlayStream = overlayStream.data();
        viewer.OverlayRecords.assign(2, VertexRecord{});
        viewer.ViewerDtm = std::make_unique<DtmGrid>();
        const std::vector<double> heights(16, 1.0);
        viewer.ViewerDtm->Fill(heights.data(), 3, 3, 1, 0.0, 0.0, 4);
        viewer.TextureId = 7;
        viewer.Wireframe = true;
        viewer.PaletteCount = 2;
        viewer.Ambient = 0.5f;
        // Left busy on purpose, so that the release is seen to clear the flag.
        viewer.ViewerBusy = 1;
    }
};

// DrawIndices is left out because ChiudiOGL keeps that pointer, although it drops VertexPositions
// and OverlayStream.
void ExpectReleased(const ViewerState& viewer) {
    EXPECT_TRUE(viewer.FaceNormals.empty());
    EXPECT_TRUE(viewer.VertexRecords.empty());
    EXPECT_EQ(viewer.VertexPositions, nullptr);
    EXPECT_TRUE(viewer.ColourArray.empty());
    EXPECT_TRUE(viewer.OverlayPositions.empty());
    EXPECT_TRUE(viewer.OverlayRecords.empty());
    EXPECT_EQ(viewer.OverlayStream, nullptr);
    EXPECT_EQ(viewer.ViewerDtm, nullptr);
    EXPECT_EQ(viewer.ViewerContext, nullptr);
    EXPECT_EQ(viewer.ViewerBusy, 0);
}

TEST_F(ViewerContext, ChiudiOglReleasesWhatTheViewerMadeAndIsSafeTwice) {
    InstalledMesh mesh;
    ::set_quality(1);
    MakeRenderContext(window);
    mesh.Install(Viewer());
    const int invalidations = NvxHostInvalidationCount(window);
    ::ChiudiOGL();
    ExpectReleased(Viewer());
    EXPECT_EQ(NvxHostInvalidationCount(window), invalidations + 1);
    EXPECT_EQ(platform::LiveGlContextCount(), contextsBefore);
    const platform::DcUseCounts uses = platform::WindowDcUses(window);
    EXPECT_EQ(uses.gets, uses.releases);
    // What ChiudiOGL keeps.
    EXPECT_EQ(Viewer().DrawMode, 6);
    EXPECT_EQ(Viewer().DrawIndices, mesh.stream.data());
    EXPECT_EQ(Viewer().TextureId, 7u);
    EXPECT_TRUE(Viewer().Wireframe);
    EXPECT_EQ(Viewer().PaletteCount, 2);
    EXPECT_EQ(Viewer().Ambient, 0.5f);
    EXPECT_EQ(Viewer().PixelFormatQuality, 1);

    ::ChiudiOGL();
    ExpectReleased(Viewer());
    // The second call must not release the DC again, so the count stays where the first call left
    // it.
    EXPECT_EQ(platform::WindowDcUses(window).releases, uses.releases);
    // VertexCount still names three vertices; the calls that read records find none.
    EXPECT_EQ(Viewer().VertexCount, 3);
    ::ReLight(0.5f, 0.5f, 0.5f);
    ::ResetOGL();
    EXPECT_TRUE(Viewer().VertexRecords.empty());
}

TEST_F(ViewerContext, ChiudiOglBeforeAnyRenderCallFindsNothingToRelease) {
    ::ChiudiOGL();
    ExpectReleased(Viewer());
    EXPECT_EQ(platform::WindowDcUses(window).releases, 0);
    EXPECT_EQ(NvxHostInvalidationCount(window), 0);
}

TEST_F(ViewerContext, ChiudiOglAfterSetHdcLeavesTheHostsDcAlone) {
    void* hostDc = NvxHostCreateMemoryDC(4, 4);
    ::SetHDC(hostDc);
    ::ChiudiOGL();
    // A size can still be read from the DC, which shows that closing did not delete it.
    EXPECT_EQ(NvxHostGetSize(hostDc, nullptr, nullptr), 1);

    // Now the context holds the window's DC while SetHDC has named another one, so closing must
    // release the DC the context was made with.
    MakeRenderContext(window);
    ::SetHDC(hostDc);
    ::ChiudiOGL();
    const platform::DcUseCounts uses = platform::WindowDcUses(window);
    EXPECT_EQ(uses.gets, 1);
    EXPECT_EQ(uses.releases, 1);  // the window's DC, not the host's
    EXPECT_EQ(platform::LiveGlContextCount(), contextsBefore);
    EXPECT_EQ(NvxHostDeleteMemoryDC(hostDc), 1);
}

// Elements are in OpenGL's column-major order; the tolerance absorbs the difference between float
// matrices and double expectations.
void ExpectMatrixNear(const std::vector<float>& actual, const std::vector<double>& expected) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-6) << "element " << k;
}

TEST_F(ViewerContext, ResetOglRestoresTheDefaultViewUnlessAFrameIsBeingDrawn) {
    MakeRenderContext(window);
    // Both matrices are moved off their defaults, so a reset that does nothing, or one that runs
    // while busy, is noticed.
    glMatrixMode(GL_PROJECTION);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_MODELVIEW);
    glRotatef(45.0f, 0.0f, 1.0f, 0.0f);
    const std::vector<float> projection = CurrentMatrix(GL_PROJECTION_MATRIX);
    const std::vector<float> modelview = CurrentMatrix(GL_MODELVIEW_MATRIX);

    Viewer().ViewerBusy = 1;
    ::ResetOGL();
    EXPECT_EQ(CurrentMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX), modelview);

    Viewer().ViewerBusy = 0;
    ::ResetOGL();
    // glFrustum(-0.0025, 0.0025, -0.0025, 0.0025, 0.005, 50).
    const double n = 0.005, f = 50.0;
    // The scale is 2n / (right - left) = 0.01 / 0.005 = 2. The depth terms come to about -1.0002
    // and -0.0100, and the -1 at element 11 gives the perspective divide.
    ExpectMatrixNear(CurrentMatrix(GL_PROJECTION_MATRIX),
                     {2.0, 0, 0, 0, 0, 2.0, 0, 0, 0, 0, -(f + n) / (f - n), -1.0, 0, 0, -2.0 * f * n / (f - n), 0});
    // Translation by (0, 0, -12) times a rotation of 30 degrees about x.
    const double c = std::cos(30.0 * M_PI / 180.0), s = std::sin(30.0 * M_PI / 180.0);
    // The rotation acts on points first, so the translation stays (0, 0, -12) in elements 12 to
    // 14. In the opposite order it would be turned to about (0, 6, -10.39).
    ExpectMatrixNear(CurrentMatrix(GL_MODELVIEW_MATRIX), {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, -12.0, 1});
}

TEST_F(ViewerContext, SetupPixelFormat16SetsTheSixteenBitFormatOnWindowsOnly) {
    HDC dc = platform::GetDC(window);
    EXPECT_EQ(SetupPixelFormat16(dc), 1);
    const platform::PixelFormatRequest request = platform::LastPixelFormatRequest(dc);
    // The request records only a format number, so its colour and depth bits are looked up from
    // the DC.
    PIXELFORMATDESCRIPTOR offered;
    platform::DescribePixelFormat(dc, request.setFormat, sizeof offered, &offered);
    EXPECT_EQ(offered.cColorBits, 16);
    EXPECT_EQ(offered.cDepthBits, 16);
    platform::ReleaseDC(window, dc);
    void* memory = NvxHostCreateMemoryDC(2, 2);
    EXPECT_EQ(SetupPixelFormat16(static_cast<HDC>(memory)), 0);
    NvxHostDeleteMemoryDC(memory);
    // No format chosen and none to describe: the fallback to format 1 fails as well.
    EXPECT_EQ(SetupPixelFormat16(nullptr), 0);
}

}  // namespace
}  // namespace norvax
