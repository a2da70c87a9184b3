// 3D viewer exports: argument conversion, then the core on the viewer's state.
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/draw_routines.h"
#include "viewer/gl_context.h"
#include "viewer/navigation.h"
#include "viewer/normals.h"
#include "viewer/render_calls.h"
#include "viewer/shading.h"
#include "viewer/viewer_state.h"

using norvax::CameraPlacement;
using norvax::HostGrid;
using norvax::HostOverlay;
using norvax::Viewer;
using norvax::platform::HDC;
using norvax::platform::HWND;

namespace {

// Restores the window type from the host's opaque pointer. The cast checks nothing, so the pointer
// must be a window and not a DC.
HWND Window(void* window) { return static_cast<HWND>(window); }

}  // namespace

extern "C" {

// Viewer() supplies the one state that these exports share, so a setting made in one call is there
// for the render and navigation calls that follow.
int set_quality(int quality) { return norvax::set_quality(Viewer(), quality); }

void* SetHDC(void* dc) { return norvax::SetHDC(Viewer(), static_cast<HDC>(dc)); }

// The order is destination, size, source. Both DCs are void*, so exchanging them would compile and
// copy the wrong way.
int PictureBlit(void* destination, int width, int height, void* source) {
    return norvax::PictureBlit(Viewer(), static_cast<HDC>(destination), width, height, static_cast<HDC>(source));
}

void ResetOGL(void) { norvax::ResetOGL(Viewer()); }

void ChiudiOGL(void) { norvax::ChiudiOGL(Viewer()); }

int ComputeFaceNormal(const Vec3f* p1, const Vec3f* p2, const Vec3f* p3, Vec3f* out) {
    // The points are passed on as references, so null ones must be stopped first. A 0 from here
    // means that out was not written.
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr || out == nullptr) return 0;
    return norvax::ComputeFaceNormal(*p1, *p2, *p3, out);
}

void ReLight(float lx, float ly, float lz) { norvax::ReLight(Viewer(), lx, ly, lz); }

// The three colour arrays are parallel and hold n entries each. They are forwarded without a null
// or length check at this level.
void OGLSetPaette(int n, const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    norvax::OGLSetPaette(Viewer(), n, red, green, blue);
}

void RefrOGL(void) { norvax::RefrOGL(Viewer()); }

void SetWF(int on) { norvax::SetWF(Viewer(), on); }

// This entry takes a list where the three below take a stream. Both are plain int pointers, so the
// compiler cannot tell one layout from the other.
int RendVekOGL(void* window, int n, const Vec3f* positions, const int* list, const uint8_t* classes) {
    return norvax::RendVekOGL(Viewer(), Window(window), n, positions, list, classes);
}

int RendVekOGLStr(void* window, int n, const Vec3f* positions, const int* stream, const uint8_t* classes) {
    return norvax::RendVekOGLStr(Viewer(), Window(window), n, positions, stream, classes);
}

int RendVekOGLTexture(void* window, int n, const Vec3f* positions, const int* stream, const uint8_t* classes) {
    return norvax::RendVekOGLTexture(Viewer(), Window(window), n, positions, stream, classes);
}

// Texture coordinates come from the host here, whereas RendVekOGLTexture has no argument for them.
int RendVekOGLTexture2(void* window, int n, const Vec3f* positions, const int* stream, const uint8_t* classes,
                       const float* textureCoords) {
    return norvax::RendVekOGLTexture2(Viewer(), Window(window), n, positions, stream, classes, textureCoords);
}

// No heights or grid size are passed, unlike in TestRend and Rend, so what is drawn has to come
// from what the library already holds.
int RenderDTM(void* window, const uint8_t* classes) { return norvax::RenderDTM(Viewer(), Window(window), classes); }

int TestRend(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride) {
    // HostGrid is filled by position, and its last member is the class grid. The null pointer
    // there says that this entry has none, while Rend passes the host's.
    return norvax::TestRend(Viewer(), Window(window), HostGrid{heights, nx, ny, step, x0, y0, stride, nullptr});
}

int Rend(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride,
         const uint8_t* classGrid) {
    return norvax::Rend(Viewer(), Window(window), HostGrid{heights, nx, ny, step, x0, y0, stride, classGrid});
}

int RendIllo(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride,
             const uint8_t* classGrid, const Vec3f* overlayPoints, int m, const int* overlayStream) {
    // The overlay is grouped apart from the grid: m counts overlayPoints, and overlayStream has no
    // length of its own in the call.
    return norvax::RendIllo(Viewer(), Window(window), HostGrid{heights, nx, ny, step, x0, y0, stride, classGrid},
                            HostOverlay{overlayPoints, m, overlayStream});
}

// Adds lx, ly and lz to the arguments of RendIllo. RendIlloNET below has the same parameter list
// but its own core function, so the two must not be merged on the strength of their signatures.
int RendIllo2(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride,
              const uint8_t* classGrid, const Vec3f* overlayPoints, int m, const int* overlayStream, double lx,
              double ly, double lz) {
    return norvax::RendIllo2(Viewer(), Window(window), HostGrid{heights, nx, ny, step, x0, y0, stride, classGrid},
                             HostOverlay{overlayPoints, m, overlayStream}, lx, ly, lz);
}

int RendIlloNET(void* window, const double* heights, int nx, int ny, int step, double x0, double y0, int stride,
                const uint8_t* classGrid, const Vec3f* overlayPoints, int m, const int* overlayStream, double lx,
                double ly, double lz) {
    return norvax::RendIlloNET(Viewer(), Window(window), HostGrid{heights, nx, ny, step, x0, y0, stride, classGrid},
                               HostOverlay{overlayPoints, m, overlayStream}, lx, ly, lz);
}

// The turn takes its angle from the host. The movement calls that follow have no amount, so their
// step is decided in the core.
void RuotaOGL(float angle) { norvax::RuotaOGL(Viewer(), angle); }

void AvantiOGL(void) { norvax::AvantiOGL(Viewer()); }

void IndietroOGL(void) { norvax::IndietroOGL(Viewer()); }

void PanDXOGL(void) { norvax::PanDXOGL(Viewer()); }

void PanSXOGL(void) { norvax::PanSXOGL(Viewer()); }

void PanAltoOGL(void) { norvax::PanAltoOGL(Viewer()); }

void PanBassoOGL(void) { norvax::PanBassoOGL(Viewer()); }

void PanAvantiOGL(void) { norvax::PanAvantiOGL(Viewer()); }

void PanIndietroOGL(void) { norvax::PanIndietroOGL(Viewer()); }

void SetCamera(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ, double upX,
               double upY, double upZ) {
    // No viewer state is passed here, unlike in SetCameraRealCoord, so this placement cannot be
    // adjusted by anything kept in Viewer(). The nine doubles fill CameraPlacement by position:
    // eye, centre, then up.
    norvax::SetCamera(CameraPlacement{eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ});
}

void SetCameraRealCoord(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                        double upX, double upY, double upZ) {
    // The same nine values, but the core also gets the viewer's state and can relate the host's
    // coordinates to it. The two camera calls are therefore not interchangeable, even with equal
    // numbers.
    norvax::SetCameraRealCoord(Viewer(), CameraPlacement{eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ});
}

}  // extern "C"
