#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "norvaxlib2.h"
#include "platform/gl_platform.h"
#include "platform/window_system.h"
#include "support/gl_window.h"
#include "viewer/viewer_state.h"

namespace norvax::testing {

// A host window surface for the viewer, and a viewer state back at its load values afterwards.
class ViewerWindowTest : public ::testing::Test {
protected:
    static constexpr int Width = 32;
    static constexpr int Height = 24;

    void SetUp() override {
        window = static_cast<platform::HWND>(NvxHostCreateWindow(Width, Height));
        ASSERT_NE(window, nullptr);
        contextsBefore = platform::LiveGlContextCount();
    }
    void TearDown() override {
        ::ChiudiOGL();
        Viewer() = ViewerState{};
        EXPECT_EQ(platform::LiveGlContextCount(), contextsBefore);
        NvxHostDestroyWindow(window);
    }
    // The pixel in the middle of the window.
    Rgb Centre() const { return PixelAt(SurfacePixels(window), Width, Width / 2, Height / 2); }

    platform::HWND window = nullptr;
    int contextsBefore = 0;
};

// Class byte of a white vertex.
inline constexpr uint8_t White = 5;

// A horizontal square of side 10 around the origin, white, as a strip and as a triangle list, with
// texture coordinates running 0..1 over it.
struct FlatSquare {
    std::vector<Vec3f> positions = {{}, {-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    std::vector<int32_t> stream = {4, 1, 2, 3, 4, 0};
    std::vector<int32_t> list = {5, 1, 2, 3, 5, 2, 3, 4, 0};
    std::vector<uint8_t> classes = {0, White, White, White, White};
    std::vector<float> textureCoords = {0, 0, 0, 0, 1, 0, 0, 1, 1, 1};
};

// The current matrix of `which` (GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX), column by column.
inline std::vector<float> CurrentMatrix(GLenum which) {
    std::vector<float> m(16);
    glGetFloatv(which, m.data());
    return m;
}

}  // namespace norvax::testing
