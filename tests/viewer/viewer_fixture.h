#pragma once

#include <gtest/gtest.h>

#include "norvaxlib2.h"
#include "platform/gl_platform.h"
#include "platform/window_system.h"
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

    platform::HWND window = nullptr;
    int contextsBefore = 0;
};

}  // namespace norvax::testing
