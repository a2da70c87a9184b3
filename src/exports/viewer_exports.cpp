// 3D viewer exports: argument conversion, then the core on the viewer's state.
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/gl_context.h"
#include "viewer/normals.h"
#include "viewer/shading.h"
#include "viewer/viewer_state.h"

using norvax::Viewer;
using norvax::platform::HDC;

extern "C" {

int set_quality(int quality) { return norvax::set_quality(Viewer(), quality); }

void* SetHDC(void* dc) { return norvax::SetHDC(Viewer(), static_cast<HDC>(dc)); }

int PictureBlit(void* destination, int width, int height, void* source) {
    return norvax::PictureBlit(Viewer(), static_cast<HDC>(destination), width, height, static_cast<HDC>(source));
}

void ResetOGL(void) { norvax::ResetOGL(Viewer()); }

void ChiudiOGL(void) { norvax::ChiudiOGL(Viewer()); }

int ComputeFaceNormal(const Vec3f* p1, const Vec3f* p2, const Vec3f* p3, Vec3f* out) {
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr || out == nullptr) return 0;
    return norvax::ComputeFaceNormal(*p1, *p2, *p3, out);
}

void ReLight(float lx, float ly, float lz) { norvax::ReLight(Viewer(), lx, ly, lz); }

void OGLSetPaette(int n, const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    norvax::OGLSetPaette(Viewer(), n, red, green, blue);
}

}  // extern "C"
