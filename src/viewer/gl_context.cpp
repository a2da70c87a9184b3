/*
 * Makes and releases the GL context on the host window and loads the default view into its
 * matrices. Each new context replaces the one before, and the window and DC it was made with are
 * kept in ContextWindow and ContextDC. Release works from that pair and not from ViewerWindow and
 * ViewerDC, because SetHDC can put another DC in ViewerDC meanwhile. The quality is only stored,
 * and the next context made reads it.
 */
#include "viewer/gl_context.h"

#include <GL/gl.h>

#include "grid/grid_state.h"

namespace norvax {
namespace {

using namespace platform;

// Colour and depth bits of the qualities; every quality but 1 and 2 takes the 16-bit form.
constexpr uint8_t BitsOfQuality(int32_t quality) { return quality == 1 ? 24 : quality == 2 ? 32 : 16; }

PIXELFORMATDESCRIPTOR DescriptorWithBits(uint8_t bits) {
    PIXELFORMATDESCRIPTOR descriptor;
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = bits;
    descriptor.cDepthBits = bits;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

}  // namespace

PIXELFORMATDESCRIPTOR ViewerPixelFormat(int32_t quality) { return DescriptorWithBits(BitsOfQuality(quality)); }

void CreateGlContext(HWND window, HDC* dc, HGLRC* context, int32_t quality) {
    *dc = GetDC(window);
    const PIXELFORMATDESCRIPTOR descriptor = ViewerPixelFormat(quality);
    const int format = ChoosePixelFormat(*dc, &descriptor);
    // The format has to be on the DC before wglCreateContext, which makes a context for the format
    // the DC has then.
    SetPixelFormat(*dc, format, &descriptor);
    *context = wglCreateContext(*dc);
    wglMakeCurrent(*dc, *context);
}

void MakeViewerContext(ViewerState& viewer) {
    // Released first, because CreateGlContext overwrites ViewerContext and the old handle would be
    // lost.
    ReleaseViewerContext(viewer);
    CreateGlContext(viewer.ViewerWindow, &viewer.ViewerDC, &viewer.ViewerContext, viewer.PixelFormatQuality);
    viewer.ContextWindow = viewer.ViewerWindow;
    viewer.ContextDC = viewer.ViewerDC;
}

void ReleaseViewerContext(ViewerState& viewer) {
    // With nothing made (before any render call, or a second time) the platform finds null handles
    // and releases nothing.
    ReleaseGlContext(viewer.ContextWindow, viewer.ContextDC, viewer.ViewerContext);
    viewer.ViewerContext = nullptr;
    viewer.ContextWindow = nullptr;
    viewer.ContextDC = nullptr;
}

void MultiplyDefaultProjection() {
    // Half side over near distance is 0.0025 / 0.005 = 0.5, a field of view of about 53 degrees;
    // at DefaultDistance 12 the view reaches 6 units to each side of the axis.
    glFrustum(-DefaultFrustumHalfSide, DefaultFrustumHalfSide, -DefaultFrustumHalfSide, DefaultFrustumHalfSide,
              DefaultNear, DefaultFar);
}

void MultiplyDefaultModelview() {
    // GL applies the last multiplied transformation to a vertex first, so the model tilts about
    // its own origin and is then moved away. In the opposite order the tilt would swing it around
    // the eye.
    glTranslatef(0.0f, 0.0f, -DefaultDistance);
    glRotatef(DefaultTilt, 1.0f, 0.0f, 0.0f);
}

int32_t set_quality(ViewerState& viewer, int32_t quality) {
    viewer.PixelFormatQuality = quality;
    return quality;
}

HDC SetHDC(ViewerState& viewer, HDC dc) {
    viewer.ViewerDC = dc;
    return dc;
}

BOOL PictureBlit(ViewerState& viewer, HDC destination, int32_t width, int32_t height, HDC source) {
    return BitBlt(destination, 0, 0, width, height, source != nullptr ? source : viewer.ViewerDC, 0, 0, SRCCOPY);
}

void ResetOGL(ViewerState& viewer) {
    // New matrices in the middle of a frame would draw the rest of the mesh under another view.
    if (viewer.ViewerBusy != 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    MultiplyDefaultProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    MultiplyDefaultModelview();
}

void ChiudiOGL(ViewerState& viewer) {
    InvalidateRect(viewer.ViewerWindow, nullptr, 0);
    ReleaseViewerContext(viewer);
    ReleaseMeshBuffers(viewer);
    viewer.ViewerDtm.reset();
    ReleaseOverlay(viewer);
    viewer.ViewerBusy = 0;
}

void ReleaseGlContext(HWND window, HDC dc, HGLRC context) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
}

// With DmSize 100, i = 3 and j = 2 give 203; i has to stay below DmSize or the index falls in a
// later row.
int32_t SlotNodeIndex(int32_t i, int32_t j) { return i + j * SharedGridState().DmSize; }

void SetViewport(int32_t width, int32_t height) { glViewport(0, 0, width, height); }

int32_t SetupPixelFormat16(HDC dc) {
    PIXELFORMATDESCRIPTOR descriptor = DescriptorWithBits(16);
    int format = ChoosePixelFormat(dc, &descriptor);
    if (format == 0) {
        // Overwrites the descriptor with that of format 1, so that SetPixelFormat gets a matching
        // pair; 0 here means that the DC has no format to describe.
        if (DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), &descriptor) == 0) return 0;
        format = 1;
    }
    return SetPixelFormat(dc, format, &descriptor) != 0 ? 1 : 0;
}

}  // namespace norvax
