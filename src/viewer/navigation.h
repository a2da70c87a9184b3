#pragma once

#include <cstdint>

#include "viewer/viewer_state.h"

// Moving the view of the installed mesh. The camera is the two matrices of the current context:
// the step commands multiply one transformation onto the right of one of them and redraw; the
// camera exports replace both. A render call discards it all (new context, default view).
namespace norvax {

// π as the model turn converts radians to degrees with it.
inline constexpr double TurnPi = 3.1415;
// Degrees of one pan step, and units of one step forward or back.
inline constexpr float PanStepDegrees = 5.0f;
inline constexpr float ForwardStep = 1.0f;

// Step commands: nothing at all while a frame is being drawn.
// The model turns about its vertical axis by angle / TurnPi x (-180) degrees (modelview).
void RuotaOGL(ViewerState& viewer, float angle);
// The scene one unit nearer, one unit farther (projection).
void AvantiOGL(ViewerState& viewer);
void IndietroOGL(ViewerState& viewer);
// Turns of PanStepDegrees about y (right +, left -) and about x (up -, down +) (projection).
void PanDXOGL(ViewerState& viewer);
void PanSXOGL(ViewerState& viewer);
void PanAltoOGL(ViewerState& viewer);
void PanBassoOGL(ViewerState& viewer);
// Do nothing.
void PanAvantiOGL(ViewerState& viewer);
void PanIndietroOGL(ViewerState& viewer);
// As RuotaOGL in `steps` equal turns, each followed by a redraw; nothing when steps < 1.
void RotateAnimated(ViewerState& viewer, float angle, int32_t steps);

// A camera looking from eye at centre with the given up vector.
struct CameraPlacement {
    double eyeX = 0.0, eyeY = 0.0, eyeZ = 0.0;
    double centreX = 0.0, centreY = 0.0, centreZ = 0.0;
    double upX = 0.0, upY = 0.0, upZ = 0.0;
};

// Projection = the default frustum, then the look-at; modelview = identity. No redraw: the camera
// shows at the next one.
void SetCamera(const CameraPlacement& camera);
// SetCamera with eye and centre given in ground coordinates of ViewerDtm (x east, y north, z
// height), all nine values in single precision, the up vector untransformed. The converted points
// carry +s(y - cy) as their third coordinate, where the drawn terrain has -s(y - cy): the camera
// sees the terrain mirrored north-south. Without ViewerDtm nothing happens.
void SetCameraRealCoord(ViewerState& viewer, const CameraPlacement& ground);

}  // namespace norvax
