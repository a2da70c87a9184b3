#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window_system.h"
#include "viewer/viewer_state.h"

// The draw routines of the three draw modes and the dispatcher through which every set-up and
// every frame goes. A redraw is DispatchViewer(ViewerWindow, DrawMode), made only while no frame
// is being drawn.
namespace norvax {

// Messages of DispatchViewer; 3, 5 and 6 are also the draw modes.
inline constexpr int32_t LitSetupMessage = 1;
inline constexpr int32_t ResizeMessage = 2;
inline constexpr int32_t DrawListMessage = 3;
inline constexpr int32_t UnlitSetupMessage = 4;
inline constexpr int32_t DrawListLitMessage = 5;
inline constexpr int32_t DrawStreamMessage = 6;

// Positions a stream entry of count c takes: the count and |c| vertex numbers.
inline std::size_t StreamEntryLength(int32_t count) {
    return static_cast<std::size_t>(count < 0 ? -static_cast<int64_t>(count) : count) + 1;
}

// Tag of a triangle-list record that asks for its face normal on all three corners.
inline constexpr int32_t FlatTriangleTag = -3;

// 1 for every message. The set-up messages multiply the default view onto the current matrices
// (they give the default view only in a new context); any unknown message does nothing.
int32_t DispatchViewer(ViewerState& viewer, platform::HWND window, int32_t message);

// Viewport over the window's client area, then the window asked to repaint (the resize message,
// and what every render call does after its set-up).
void FitViewportToWindow(platform::HWND window);

// Each draw routine is one frame: busy flag set, colour and depth cleared, the mesh drawn, buffers
// swapped on ViewerDC, busy flag cleared. Without a view (no render call yet, or after ChiudiOGL)
// there is no frame at all; a mesh whose arrays are gone draws nothing inside its frame.
// Immediate mode (draw modes 3 and 5, the overlay, the quad form) negates the third coordinate;
// the vertex arrays of draw mode 6 draw the positions as they stand.
void DrawList(ViewerState& viewer);
void DrawListLit(ViewerState& viewer);
void DrawStream(ViewerState& viewer);
// Immediate-mode form of DrawStream: strips as quad strips, runs of single triangles as one batch.
void DrawStreamQuads(ViewerState& viewer);

// DispatchViewer(ViewerWindow, DrawMode) unless a frame is being drawn: its result, or 0 when no
// redraw was made.
int32_t Redraw(ViewerState& viewer);
void RefrOGL(ViewerState& viewer);
// Wireframe = (on != 0), even while a frame is being drawn; then a redraw.
void SetWF(ViewerState& viewer, int32_t on);
// Redraws whenever no frame is being drawn, pausing 5 ms between passes; never returns.
[[noreturn]] void RedrawLoop(ViewerState& viewer);

}  // namespace norvax
