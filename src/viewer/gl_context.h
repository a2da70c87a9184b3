#pragma once

#include <cstdint>

#include "platform/gl_platform.h"
#include "platform/window_system.h"
#include "viewer/viewer_state.h"

// The viewer's GL context on the host window, its pixel format and default view, and the small
// operations that only touch the viewer state.
namespace norvax {

// The default view: a frustum of half side DefaultFrustumHalfSide from DefaultNear to DefaultFar,
// the model moved DefaultDistance units away and tilted DefaultTilt degrees about x.
inline constexpr double DefaultFrustumHalfSide = 0.0025;
inline constexpr double DefaultNear = 0.005;
inline constexpr double DefaultFar = 50.0;
inline constexpr float DefaultDistance = 12.0f;
inline constexpr float DefaultTilt = 30.0f;

// The descriptor of a viewer context: quality 1 gives 24 colour and 24 depth bits, 2 gives 32 and
// 32, any other value 16 and 16.
platform::PIXELFORMATDESCRIPTOR ViewerPixelFormat(int32_t quality);

// *dc = the window's DC, the pixel format of `quality` set on it, and a new context made current
// on it. Results of the platform calls are not checked: without a context GL calls do nothing.
void CreateGlContext(platform::HWND window, platform::HDC* dc, platform::HGLRC* context, int32_t quality);

// The context of a render call: releases the context and DC that the viewer made before, then
// CreateGlContext(ViewerWindow, &ViewerDC, &ViewerContext) with PixelFormatQuality, remembering
// that context's window and DC as the viewer's own.
void MakeViewerContext(ViewerState& viewer);
// Makes no context current, deletes the viewer's context and releases the DC that the viewer took
// (never a DC that the host gave to SetHDC); a second call finds nothing to release.
void ReleaseViewerContext(ViewerState& viewer);

// Multiply the default projection and the default modelview onto the current matrix.
void MultiplyDefaultProjection();
void MultiplyDefaultModelview();

int32_t set_quality(ViewerState& viewer, int32_t quality);
platform::HDC SetHDC(ViewerState& viewer, platform::HDC dc);
// BitBlt of width x height pixels from the origin of source (ViewerDC when null) to the origin of
// destination.
platform::BOOL PictureBlit(ViewerState& viewer, platform::HDC destination, int32_t width, int32_t height,
                           platform::HDC source);
// Unless a frame is being drawn: both matrices of the current context back to the default view.
void ResetOGL(ViewerState& viewer);
// Ends the view: the window is invalidated, the viewer's context and DC released, every buffer the
// viewer made released, the overlay dropped and the busy flag cleared. DrawMode, DrawIndices,
// TextureId, Wireframe, the palette, Ambient and PixelFormatQuality keep their values.
void ChiudiOGL(ViewerState& viewer);

void ReleaseGlContext(platform::HWND window, platform::HDC dc, platform::HGLRC context);
// Node index of the slot grids: i + j x DmSize.
int32_t SlotNodeIndex(int32_t i, int32_t j);
void SetViewport(int32_t width, int32_t height);
// The 16-bit format on the DC (format 1 when none matches): 1 when it is set, else 0.
int32_t SetupPixelFormat16(platform::HDC dc);

}  // namespace norvax
