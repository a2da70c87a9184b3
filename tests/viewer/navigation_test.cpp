/*
 * Drives the viewer's navigation calls on a rendered hill and judges them by the window's pixels
 * and by the GL matrices. The fixture renders the hill once and keeps that picture as the
 * reference for the default view. Steps and turns are compared with their opposites, with a reset
 * or with matrices built directly in GL. The camera tests rely on the camera living in the
 * projection matrix and showing only after a redraw. The remaining checks cover calls that must
 * change nothing: during a frame, after closing, or without a grid.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "norvaxlib2.h"
#include "support/gl_window.h"
#include "viewer/navigation.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

using testing::CurrentMatrix;
using testing::SurfacePixels;

// A hill of 21 x 21 nodes, step 5 from (1000, 2000), of two classes split along a diagonal, so
// that every turn and move of the view changes the picture.
struct HillGrid {
    // Nodes are numbered from 1, so row 0 and column 0 are padding: node (i, j) sits at j * 22 + i
    // in arrays of 22 * 22 = 484 elements.
    static constexpr int N = 21;
    static constexpr int Stride = N + 1;
    std::vector<double> heights = std::vector<double>(Stride * Stride, 0.0);
    std::vector<uint8_t> classes = std::vector<uint8_t>(Stride * Stride, 0);

    HillGrid() {
        for (int j = 1; j <= N; ++j)
            for (int i = 1; i <= N; ++i) {
                // The peak of 130 stands at node (8, 12), away from the middle node (11, 11), so
                // the relief is not symmetric about the centre of the view.
                heights[j * Stride + i] = 100.0 + 30.0 * std::exp(-((i - 8) * (i - 8) + (j - 12) * (j - 12)) / 30.0);
                classes[j * Stride + i] = i < j ? 1 : 8;
            }
    }
    int Render(void* window) {
        return ::Rend(window, heights.data(), N, N, 5, 1000.0, 2000.0, Stride, classes.data());
    }
};

class Navigation : public testing::ViewerWindowTest {
protected:
    // The reference picture must be taken after the first render and before any step, because the
    // tests compare against it byte for byte.
    void SetUp() override {
        ViewerWindowTest::SetUp();
        hill.Render(window);
        defaultPicture = SurfacePixels(window);
    }
    HillGrid hill;
    std::vector<uint8_t> defaultPicture;
};

TEST_F(Navigation, EachStepIsUndoneByItsOpposite) {
    const struct {
        const char* name;
        void (*step)();
        void (*back)();
    } pairs[] = {
        {"AvantiOGL", ::AvantiOGL, ::IndietroOGL},
        {"PanDXOGL", ::PanDXOGL, ::PanSXOGL},
        {"PanAltoOGL", ::PanAltoOGL, ::PanBassoOGL},
    };
    // There is no RefrOGL here: a step has to redraw by itself for the picture to differ. Each
    // pair starts from the default picture that the pair before it restored.
    for (const auto& pair : pairs) {
        pair.step();
        EXPECT_NE(SurfacePixels(window), defaultPicture) << pair.name;
        pair.back();
        EXPECT_EQ(SurfacePixels(window), defaultPicture) << pair.name;
    }
}

TEST_F(Navigation, ResetOglGivesBackTheDefaultView) {
    ::AvantiOGL();
    ::PanDXOGL();
    ::RuotaOGL(0.4f);
    EXPECT_NE(SurfacePixels(window), defaultPicture);
    ::ResetOGL();
    ::RefrOGL();
    EXPECT_EQ(SurfacePixels(window), defaultPicture);
}

// The expected turn is -radians * 180 / 3.1415 degrees about the y axis, so 3.1415 gives exactly
// -180. With a full-precision pi it would be about -179.995, and the exact matrix comparison would
// fail.
TEST_F(Navigation, RuotaOglTurnsTheModelByTheAngleOverPiTakenAs3Point1415) {
    const struct {
        float radians;
        float degrees;
    } cases[] = {{3.1415f, -180.0f}, {-1.57075f, 90.0f}};
    for (const auto& c : cases) {
        ::ResetOGL();
        glMatrixMode(GL_MODELVIEW);
        glRotatef(c.degrees, 0.0f, 1.0f, 0.0f);
        const std::vector<float> expected = CurrentMatrix(GL_MODELVIEW_MATRIX);
        // The turn belongs to the modelview matrix alone, so the projection after a reset must
        // survive it unchanged.
        const std::vector<float> projection = CurrentMatrix(GL_PROJECTION_MATRIX);
        ::ResetOGL();
        ::RuotaOGL(c.radians);
        EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX), expected) << c.radians;
        EXPECT_EQ(CurrentMatrix(GL_PROJECTION_MATRIX), projection) << c.radians;
    }
    EXPECT_NE(SurfacePixels(window), defaultPicture);
}

TEST_F(Navigation, AnimatedTurnReachesTheTurnOfRuotaOglInEqualSteps) {
    ::RuotaOGL(1.2f);
    const std::vector<float> turned = CurrentMatrix(GL_MODELVIEW_MATRIX);
    const std::vector<uint8_t> turnedPicture = SurfacePixels(window);
    ::ResetOGL();
    // Six steps of 0.2 add up to 1.2. Rounding builds up over the separate multiplications, so the
    // matrices are compared within 1e-5 instead of exactly.
    RotateAnimated(Viewer(), 1.2f, 6);
    const std::vector<float> animated = CurrentMatrix(GL_MODELVIEW_MATRIX);
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(animated[k], turned[k], 1e-5) << k;
    ::ResetOGL();
    // A count of zero steps must leave the view unturned, and must not divide the angle into an
    // endless or invalid step.
    RotateAnimated(Viewer(), 1.2f, 0);
    ::RefrOGL();
    EXPECT_EQ(SurfacePixels(window), defaultPicture);
    EXPECT_NE(turnedPicture, defaultPicture);
}

TEST_F(Navigation, StepsDoNothingWhileAFrameIsBeingDrawnOrWithoutAView) {
    void (*const steps[])() = {::AvantiOGL, ::IndietroOGL, ::PanDXOGL, ::PanSXOGL, ::PanAltoOGL,
                               ::PanBassoOGL, ::PanAvantiOGL, ::PanIndietroOGL, [] { ::RuotaOGL(1.0f); }};
    const std::vector<float> projection = CurrentMatrix(GL_PROJECTION_MATRIX);
    const std::vector<float> modelview = CurrentMatrix(GL_MODELVIEW_MATRIX);
    // The flag is set by hand to imitate a frame in progress. It must still be 1 afterwards: a
    // call that is turned away may not clear a flag it did not set.
    Viewer().ViewerBusy = 1;
    for (auto step : steps) step();
    EXPECT_EQ(CurrentMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX), modelview);
    EXPECT_EQ(Viewer().ViewerBusy, 1);
    // These two calls leave both matrices alone even when the viewer is idle.
    Viewer().ViewerBusy = 0;
    ::PanAvantiOGL();
    ::PanIndietroOGL();
    EXPECT_EQ(CurrentMatrix(GL_PROJECTION_MATRIX), projection);
    EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX), modelview);

    // After ChiudiOGL there is no context and no mesh: the picture stays.
    ::ChiudiOGL();
    // With the context gone the matrices can no longer be read, so the window's pixels are the
    // only evidence left.
    for (auto step : steps) step();
    ::SetCamera(0, 10, 0, 0, 0, 0, 0, 0, 1);
    ::SetCameraRealCoord(1050, 2050, 200, 1050, 2050, 100, 0, 1, 0);
    EXPECT_EQ(SurfacePixels(window), defaultPicture);
}

TEST_F(Navigation, SetCameraShowsAtTheNextRedrawUntilARenderCall) {
    ::SetCamera(0.0, 14.0, 3.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    EXPECT_EQ(SurfacePixels(window), defaultPicture);
    std::vector<float> identity(16, 0.0f);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix. An identity modelview means
    // that the camera went into the projection matrix.
    for (int k = 0; k < 4; ++k) identity[k * 5] = 1.0f;
    EXPECT_EQ(CurrentMatrix(GL_MODELVIEW_MATRIX), identity);
    ::RefrOGL();
    const std::vector<uint8_t> fromCamera = SurfacePixels(window);
    EXPECT_NE(fromCamera, defaultPicture);
    // Later steps multiply onto the camera.
    ::AvantiOGL();
    ::IndietroOGL();
    EXPECT_EQ(SurfacePixels(window), fromCamera);
    // A new render drops the camera and returns to the default view.
    hill.Render(window);
    EXPECT_EQ(SurfacePixels(window), defaultPicture);
}

TEST_F(Navigation, SetCameraRealCoordTurnsGroundPointsIntoModelSpace) {
    // The reference dies with the ViewerDtm reset further down, so the middle and the scale are
    // copied into plain doubles that stay usable after it.
    const DtmGrid& grid = *Viewer().ViewerDtm;
    const double cx = (grid.x0 + grid.x1) / 2, cy = (grid.y0 + grid.y1) / 2, cz = (grid.zMin + grid.zMax) / 2;
    // The longest side of the box is scaled to 10 model units. The hill is 20 * 5 = 100 units wide
    // and less than 30 high, so s is 0.1, and 200 up and 80 north become 20 and 8.
    const double s = 10.0 / std::max({grid.x1 - grid.x0, grid.y1 - grid.y0, grid.zMax - grid.zMin});
    // From 200 units above and 80 north of the middle, looking at the middle: the middle becomes the
    // origin, the height the second coordinate, and north the third, unmirrored (+s(y - cy)).
    ::SetCameraRealCoord(cx, cy + 80.0, cz + 200.0, cx, cy, cz, 0.0, 1.0, 0.0);
    const std::vector<float> fromGround = CurrentMatrix(GL_PROJECTION_MATRIX);
    ::SetCamera(0.0, s * 200.0, s * 80.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    const std::vector<float> inModel = CurrentMatrix(GL_PROJECTION_MATRIX);
    // The tolerance is relative for large elements, with a small absolute part for those at or
    // near zero.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(fromGround[k], inModel[k], 1e-4 * std::fabs(inModel[k]) + 1e-6) << k;

    // Without a grid render there is nothing to convert with.
    Viewer().ViewerDtm.reset();
    ::ResetOGL();
    const std::vector<float> projection = CurrentMatrix(GL_PROJECTION_MATRIX);
    ::SetCameraRealCoord(cx, cy + 80.0, cz + 200.0, cx, cy, cz, 0.0, 1.0, 0.0);
    EXPECT_EQ(CurrentMatrix(GL_PROJECTION_MATRIX), projection);
}

}  // namespace
}  // namespace norvax
