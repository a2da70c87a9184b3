#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gl_platform.h"
#include "platform/window_system.h"

// The platform's process-wide state: every live window, device context and GL context, and the
// EGL display with its pixel formats. One mutex guards all of it; hosts may call from any thread.
namespace norvax::platform {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first, PixelBytes per pixel
};

struct DeviceContext {
    HostWindow* window = nullptr;  // the window it draws on; null for a memory DC
    PixelBuffer bitmap;            // a memory DC's own pixels
    int pixelFormat = 0;           // set by SetPixelFormat (window DCs only)
    PixelFormatRequest request;
};

struct HostWindow {
    PixelBuffer surface;
    DeviceContext* ownDc = nullptr;  // owned by PlatformState::dcs
    int invalidations = 0;
    DcUseCounts dcUses;
};

struct GlContext {
    EGLContext context = EGL_NO_CONTEXT;
    int pixelFormat = 0;
    // The pbuffer that stands for the window's back buffer, made at wglMakeCurrent with the size
    // the window had then.
    EGLSurface surface = EGL_NO_SURFACE;
    HostWindow* window = nullptr;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
};

struct PixelFormat {
    EGLConfig config = nullptr;
    PIXELFORMATDESCRIPTOR descriptor;
};

struct PlatformState {
    std::mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<HostWindow>> windows;
    std::unordered_map<const void*, std::unique_ptr<DeviceContext>> dcs;
    std::unordered_map<const void*, std::unique_ptr<GlContext>> contexts;
    bool displayTried = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    std::vector<PixelFormat> pixelFormats;  // format k is element k - 1
};

PlatformState& Platform();

// Lookups of live objects by handle (the caller holds the mutex); null when not live.
HostWindow* FindWindow(PlatformState& state, const void* handle);
DeviceContext* FindDc(PlatformState& state, const void* handle);
GlContext* FindContext(PlatformState& state, const void* handle);
// The pixels a window or DC shows (a window DC shows its window's); null for an unknown handle.
PixelBuffer* FindPixels(PlatformState& state, const void* windowOrDc);

}  // namespace norvax::platform
