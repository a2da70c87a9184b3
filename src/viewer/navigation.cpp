/*
 * Moves the view by changing the matrices of the current context, which are the only record of
 * where the camera stands. Pans and forward or back steps go onto the projection, model turns onto
 * the modelview, and each step then asks for a redraw. The camera functions load both matrices
 * afresh, so they drop the steps made before, while later steps build on the camera they set.
 */
#include "viewer/navigation.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "viewer/draw_routines.h"
#include "viewer/gl_context.h"

namespace norvax {
namespace {

// One step: a turn of `degrees` about the axis, or (turn false) a move by the axis vector,
// multiplied onto the right of `matrix`.
struct StepMove {
    GLenum matrix = GL_PROJECTION;
    bool turn = false;
    // Read only when turn is true.
    float degrees = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The eye looks down negative z, so a positive z move brings the scene nearer: the default model
// origin goes from -12 to -11.
constexpr StepMove Forward{GL_PROJECTION, false, 0.0f, 0.0f, 0.0f, ForwardStep};
constexpr StepMove Back{GL_PROJECTION, false, 0.0f, 0.0f, 0.0f, -ForwardStep};
constexpr StepMove PanRight{GL_PROJECTION, true, PanStepDegrees, 0.0f, 1.0f, 0.0f};
constexpr StepMove PanLeft{GL_PROJECTION, true, -PanStepDegrees, 0.0f, 1.0f, 0.0f};
constexpr StepMove PanUp{GL_PROJECTION, true, -PanStepDegrees, 1.0f, 0.0f, 0.0f};
constexpr StepMove PanDown{GL_PROJECTION, true, PanStepDegrees, 1.0f, 0.0f, 0.0f};

// Multiplying on the right makes the newest step act on the vertices before the earlier ones of
// the same matrix. A forward step after a pan therefore still moves the scene along the z axis
// from before that pan.
void MultiplyStep(const StepMove& move) {
    glMatrixMode(move.matrix);
    if (move.turn)
        glRotatef(move.degrees, move.x, move.y, move.z);
    else
        glTranslatef(move.x, move.y, move.z);
}

void Step(ViewerState& viewer, const StepMove& move) {
    // Tested before the matrix changes, so a step that arrives during a frame is dropped whole and
    // not applied later.
    if (viewer.ViewerBusy != 0) return;
    MultiplyStep(move);
    Redraw(viewer);
}

// The model turn about its vertical axis (model-space y) for an angle in radians.
StepMove ModelTurn(float degrees) { return StepMove{GL_MODELVIEW, true, degrees, 0.0f, 1.0f, 0.0f}; }

// An angle of 3.1415 gives -180 degrees, and 1.57075 gives -90.
float TurnDegrees(float angle) { return static_cast<float>(angle / TurnPi * -180.0); }

}  // namespace

void RuotaOGL(ViewerState& viewer, float angle) { Step(viewer, ModelTurn(TurnDegrees(angle))); }

void AvantiOGL(ViewerState& viewer) { Step(viewer, Forward); }

void IndietroOGL(ViewerState& viewer) { Step(viewer, Back); }

void PanDXOGL(ViewerState& viewer) { Step(viewer, PanRight); }

void PanSXOGL(ViewerState& viewer) { Step(viewer, PanLeft); }

void PanAltoOGL(ViewerState& viewer) { Step(viewer, PanUp); }

void PanBassoOGL(ViewerState& viewer) { Step(viewer, PanDown); }

void PanAvantiOGL(ViewerState&) {}

void PanIndietroOGL(ViewerState&) {}

void RotateAnimated(ViewerState& viewer, float angle, int32_t steps) {
    if (viewer.ViewerBusy != 0 || steps < 1) return;
    const float degrees = TurnDegrees(angle);
    for (int32_t k = 0; k < steps; ++k) {
        // The turns add up in the modelview: an angle of 3.1415 in 4 steps makes four turns of -45
        // degrees. The matrix is multiplied even when Redraw makes no frame, so the full turn is
        // always reached.
        MultiplyStep(ModelTurn(degrees / static_cast<float>(steps)));
        Redraw(viewer);
    }
}

void SetCamera(const CameraPlacement& camera) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    MultiplyDefaultProjection();
    // Multiplied after the frustum, so vertices pass through the look-at first. With the modelview
    // left as identity, eye and centre are in the coordinates of the drawn vertices.
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centreX, camera.centreY, camera.centreZ, camera.upX,
              camera.upY, camera.upZ);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SetCameraRealCoord(ViewerState& viewer, const CameraPlacement& ground) {
    if (!viewer.ViewerDtm) return;
    // Each point alone, as element 1 of a list of one.
    Vec3f eye[2] = {{}, {static_cast<float>(ground.eyeX), static_cast<float>(ground.eyeY),
                         static_cast<float>(ground.eyeZ)}};
    Vec3f centre[2] = {{}, {static_cast<float>(ground.centreX), static_cast<float>(ground.centreY),
                            static_cast<float>(ground.centreZ)}};
    viewer.ViewerDtm->ToModelSpaceStored(eye, 1);
    viewer.ViewerDtm->ToModelSpaceStored(centre, 1);
    // The up vector is read in model axes, where y is vertical: upright is (0, 1, 0), not the (0,
    // 0, 1) of ground coordinates.
    SetCamera(CameraPlacement{eye[1].x, eye[1].y, eye[1].z, centre[1].x, centre[1].y, centre[1].z,
                              static_cast<float>(ground.upX), static_cast<float>(ground.upY),
                              static_cast<float>(ground.upZ)});
}

}  // namespace norvax
