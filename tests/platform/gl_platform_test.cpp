/*
 * Drives pixel-format choice, GL context handling and buffer swapping against small host windows,
 * comparing what the calls return with what GL and the window surface then report. The fixture
 * gives each test a new 6 x 4 window and its DC. The path to a visible frame has a fixed order:
 * set a format on the DC, create a context, make it current, draw, then swap. Tests that leave
 * this order, or use handles past their lifetime, expect a refusal value.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl_platform.h"
#include "platform/window_system.h"
#include "support/gl_window.h"

namespace norvax::platform {
namespace {

using testing::GlFormatRequest;
using testing::PixelAt;
using testing::Rgb;
using testing::SurfacePixels;

class GlPlatform : public ::testing::Test {
protected:
    // The live context count is taken before the test makes a context, so TearDown can compare
    // against it without assuming that it starts at 0.
    void SetUp() override {
        window = CreateHostWindow(6, 4);
        dc = GetDC(window);
        contextsBefore = LiveGlContextCount();
    }
    void TearDown() override {
        // No context is current while the contexts are deleted. The count is compared after the
        // last deletion, so a test that makes a context without MakeCurrent must delete it itself.
        wglMakeCurrent(nullptr, nullptr);
        for (HGLRC context : made) wglDeleteContext(context);
        EXPECT_EQ(LiveGlContextCount(), contextsBefore);
        DestroyHostWindow(window);
    }
    // A context of the format closest to the request, current on the window.
    HGLRC MakeCurrent(int colourBits, int depthBits) {
        const PIXELFORMATDESCRIPTOR wanted = GlFormatRequest(colourBits, depthBits);
        // The index comes from ChoosePixelFormat, but the descriptor passed along is the request
        // itself, not the offered format. EXPECT is used because gtest's ASSERT macros need a
        // function that returns void.
        EXPECT_EQ(SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted), 1);
        HGLRC context = wglCreateContext(dc);
        EXPECT_NE(context, nullptr);
        made.push_back(context);
        EXPECT_EQ(wglMakeCurrent(dc, context), 1);
        return context;
    }

    HWND window = nullptr;
    HDC dc = nullptr;
    int contextsBefore = 0;
    // Contexts owned by the fixture. They stay alive until TearDown, even when a later MakeCurrent
    // replaces them as the current one.
    std::vector<HGLRC> made;
};

TEST_F(GlPlatform, ChoosesTheSmallestFormatAtOrAboveTheRequestAndTheContextHasIt) {
    // Colour and depth are rounded up separately: 8/20 becomes 16/24, and a depth of 0 still gets
    // 16. A request above the largest format, 64/64, falls back to 32/32. Red has 5 bits at 16-bit
    // colour and 8 at 24 or 32.
    const struct {
        int colour, depth;
        int chosenColour, chosenDepth, redBits;
    } cases[] = {
        {16, 16, 16, 16, 5}, {24, 24, 24, 24, 8}, {32, 32, 32, 32, 8}, {32, 0, 32, 16, 8},
        {8, 20, 16, 24, 5},  {64, 64, 32, 32, 8},
    };
    for (const auto& c : cases) {
        const PIXELFORMATDESCRIPTOR wanted = GlFormatRequest(c.colour, c.depth);
        const int format = ChoosePixelFormat(dc, &wanted);
        ASSERT_GT(format, 0);
        PIXELFORMATDESCRIPTOR offered;
        // DescribePixelFormat returns the highest format index, hence a result at or above the
        // index asked about.
        ASSERT_GE(DescribePixelFormat(dc, format, sizeof offered, &offered), format);
        EXPECT_EQ(offered.cColorBits, c.chosenColour) << c.colour << "/" << c.depth;
        EXPECT_EQ(offered.cDepthBits, c.chosenDepth) << c.colour << "/" << c.depth;
        EXPECT_EQ(offered.dwFlags, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
        // The same window takes a new format in each round, and the GL queries below read the
        // context just made for it.
        MakeCurrent(c.colour, c.depth);
        GLint red = 0, depth = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        EXPECT_EQ(red, c.redBits) << c.colour << "/" << c.depth;
        EXPECT_EQ(depth, c.chosenDepth) << c.colour << "/" << c.depth;
        const PixelFormatRequest recorded = LastPixelFormatRequest(dc);
        EXPECT_TRUE(recorded.chosen && recorded.set);
        EXPECT_EQ(recorded.setFormat, format);
        // The record keeps the request as passed: for 8/20 it holds 8 and 20, although the format
        // set has 16 and 24.
        EXPECT_EQ(recorded.setDescriptor.cColorBits, c.colour);
        EXPECT_EQ(recorded.setDescriptor.cDepthBits, c.depth);
    }
}

TEST_F(GlPlatform, FormatRequestsThatCannotBeMetAreRefused) {
    PIXELFORMATDESCRIPTOR colourIndex = GlFormatRequest(8, 16);
    // The pixel type is what gets this refused: the test above shows that 8 colour bits alone are
    // rounded up to 16.
    colourIndex.iPixelType = 1;
    EXPECT_EQ(ChoosePixelFormat(dc, &colourIndex), 0);
    EXPECT_EQ(ChoosePixelFormat(dc, nullptr), 0);
    const PIXELFORMATDESCRIPTOR wanted = GlFormatRequest(32, 24);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &wanted), 0);
    // Neither refused index may leave a format behind, otherwise wglCreateContext below would
    // succeed.
    EXPECT_EQ(SetPixelFormat(dc, 0, &wanted), 0);
    EXPECT_EQ(SetPixelFormat(dc, 1000, &wanted), 0);
    EXPECT_EQ(wglCreateContext(dc), nullptr);  // no format set on this window yet
    HDC memory = CreateMemoryDC(4, 4);
    // The inner result is not checked, so the expected 0 covers a refusal at either step.
    EXPECT_EQ(SetPixelFormat(memory, ChoosePixelFormat(memory, &wanted), &wanted), 0);
    EXPECT_EQ(wglCreateContext(memory), nullptr);
    DeleteMemoryDC(memory);
}

TEST_F(GlPlatform, SwapBuffersShowsTheFrameTopRowFirst) {
    MakeCurrent(32, 24);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 3, 6, 1);  // GL row 3 is the top row of a window 4 pixels high
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    ASSERT_EQ(SwapBuffers(dc), 1);
    const std::vector<uint8_t> pixels = SurfacePixels(window);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(PixelAt(pixels, 6, x, 0), (Rgb{255, 0, 0}));
        for (int row = 1; row < 4; ++row) EXPECT_EQ(PixelAt(pixels, 6, x, row), (Rgb{0, 0, 255}));
    }
    // The red strip was cleared with alpha 0 and the rest with alpha 1, yet the window's fourth
    // byte reads 255 for both.
    for (std::size_t k = 3; k < pixels.size(); k += 4) EXPECT_EQ(pixels[k], 255);
}

TEST_F(GlPlatform, SwapBuffersNeedsTheContextThatDrawsForThatWindow) {
    HWND other = CreateHostWindow(6, 4);
    EXPECT_EQ(SwapBuffers(dc), 0);  // nothing current
    MakeCurrent(32, 24);
    // Both windows have the same size, so the refusal comes from the context being current on
    // another window, not from a mismatch in dimensions.
    EXPECT_EQ(SwapBuffers(GetDC(other)), 0);
    HDC memory = CreateMemoryDC(1, 1);
    EXPECT_EQ(SwapBuffers(memory), 0);
    DeleteMemoryDC(memory);
    // The handle from GetDC above was not kept; WindowOwnDC returns the same one without counting
    // another use.
    ReleaseDC(other, WindowOwnDC(other));
    DestroyHostWindow(other);
}

TEST_F(GlPlatform, MakeCurrentFailsWithoutAContextCurrentForADcOfAnotherFormat) {
    HGLRC deep = MakeCurrent(32, 32);
    const PIXELFORMATDESCRIPTOR shallow = GlFormatRequest(16, 16);
    ASSERT_EQ(SetPixelFormat(dc, ChoosePixelFormat(dc, &shallow), &shallow), 1);
    // The window's format is now 16/16 while the context was made for 32/32. The failed call also
    // drops `deep`, which was current until here, so the query below leaves depth at -1.
    EXPECT_EQ(wglMakeCurrent(dc, deep), 0);
    GLint depth = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);  // no context: the call has no effect
    EXPECT_EQ(depth, -1);
    // A DC handle passed as a context must be recognised as unknown.
    EXPECT_EQ(wglMakeCurrent(dc, reinterpret_cast<HGLRC>(dc)), 0);
}

TEST_F(GlPlatform, DeletedContextsAndDestroyedWindowsAreRefusedSafely) {
    HWND doomed = CreateHostWindow(3, 3);
    HDC doomedDc = GetDC(doomed);
    const PIXELFORMATDESCRIPTOR wanted = GlFormatRequest(32, 24);
    SetPixelFormat(doomedDc, ChoosePixelFormat(doomedDc, &wanted), &wanted);
    HGLRC context = wglCreateContext(doomedDc);
    ASSERT_EQ(wglMakeCurrent(doomedDc, context), 1);
    EXPECT_EQ(LiveGlContextCount(), contextsBefore + 1);
    // The window goes away while its context is current. The context outlives it, so the clear
    // below must not crash and the first wglDeleteContext still succeeds.
    DestroyHostWindow(doomed);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(SwapBuffers(doomedDc), 0);
    EXPECT_EQ(wglMakeCurrent(doomedDc, context), 0);
    EXPECT_EQ(wglDeleteContext(context), 1);
    // A second deletion of the same handle reports 0 and must not lower the live count again,
    // which TearDown would notice.
    EXPECT_EQ(wglDeleteContext(context), 0);
    EXPECT_EQ(ReleaseDC(doomed, doomedDc), 0);
}

}  // namespace
}  // namespace norvax::platform
