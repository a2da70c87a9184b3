/*
 * Serves GDI and WGL calls from one shared platform state, with EGL doing the work underneath. A
 * window's DC first gets a format number, wglCreateContext turns that number into an EGL context,
 * wglMakeCurrent gives the context a pbuffer of the window's size, and SwapBuffers reads the
 * pbuffer back into the window's pixels. The public functions take the state's mutex themselves,
 * while the helpers in the unnamed namespace rely on the caller holding it. The display is opened
 * lazily by the first call that needs a format.
 */
#include "platform/gl_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform_state.h"

namespace norvax::platform {
namespace {

// Bits per channel and each channel's position in a packed pixel: in the 5-6-5 entry blue starts
// at bit 0, green at 5 and red at 11.
struct ColourLayout {
    EGLint red, green, blue, alpha;
    uint8_t redShift, greenShift, blueShift, alphaShift;
};

// The formats offered, smallest first: three colour layouts, each with three depth sizes.
constexpr ColourLayout ColourLayouts[] = {
    {5, 6, 5, 0, 11, 5, 0, 0},
    {8, 8, 8, 0, 16, 8, 0, 0},
    {8, 8, 8, 8, 16, 8, 0, 24},
};
constexpr EGLint DepthSizes[] = {16, 24, 32};

// An attribute that cannot be read counts as 0, because value is set before the query.
EGLint ConfigValue(EGLDisplay display, EGLConfig config, EGLint attribute) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}

// EGL sorts deeper colour first (10-bit layouts come before 8-bit ones), so the exact layout is
// looked for by hand rather than taken from eglChooseConfig.
EGLConfig ExactConfig(EGLDisplay display, const std::vector<EGLConfig>& configs, const ColourLayout& colour,
                      EGLint depth) {
    // Sizes must be equal, not merely sufficient, so that the published descriptor tells the truth
    // about the config; stencil must be 0 because DescriptorOf reports none. Surface and
    // renderable types are bit masks, hence the & tests: without the pbuffer bit wglMakeCurrent
    // could not create its surface.
    for (EGLConfig config : configs) {
        if (ConfigValue(display, config, EGL_RED_SIZE) == colour.red &&
            ConfigValue(display, config, EGL_GREEN_SIZE) == colour.green &&
            ConfigValue(display, config, EGL_BLUE_SIZE) == colour.blue &&
            ConfigValue(display, config, EGL_ALPHA_SIZE) == colour.alpha &&
            ConfigValue(display, config, EGL_DEPTH_SIZE) == depth &&
            ConfigValue(display, config, EGL_STENCIL_SIZE) == 0 &&
            ConfigValue(display, config, EGL_COLOR_BUFFER_TYPE) == EGL_RGB_BUFFER &&
            (ConfigValue(display, config, EGL_SURFACE_TYPE) & EGL_PBUFFER_BIT) != 0 &&
            (ConfigValue(display, config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) != 0)
            return config;
    }
    return nullptr;
}

PIXELFORMATDESCRIPTOR DescriptorOf(const ColourLayout& colour, EGLint depth) {
    // Fields not assigned below, such as the accumulation and stencil bits, keep the zero defaults
    // of the struct.
    PIXELFORMATDESCRIPTOR d;
    d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    d.iPixelType = PFD_TYPE_RGBA;
    // Alpha is counted in, giving 16, 24 or 32, so the colour size alone tells the three layouts
    // apart; ChoosePixelFormat depends on that.
    d.cColorBits = static_cast<uint8_t>(colour.red + colour.green + colour.blue + colour.alpha);
    d.cRedBits = static_cast<uint8_t>(colour.red);
    d.cRedShift = colour.redShift;
    d.cGreenBits = static_cast<uint8_t>(colour.green);
    d.cGreenShift = colour.greenShift;
    d.cBlueBits = static_cast<uint8_t>(colour.blue);
    d.cBlueShift = colour.blueShift;
    d.cAlphaBits = static_cast<uint8_t>(colour.alpha);
    d.cAlphaShift = colour.alphaShift;
    d.cDepthBits = static_cast<uint8_t>(depth);
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
}

// Opens the surfaceless Mesa display once and lists the pixel formats; false when there is no GL.
bool EnsureDisplay(PlatformState& state) {
    if (state.displayTried) return state.display != EGL_NO_DISPLAY;
    // Set before the attempt, so a failure is remembered and later calls answer false without
    // trying again.
    state.displayTried = true;
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) return false;
    EGLint count = 0;
    // The first call only asks for the number of configs, the second fills the array and updates
    // the count, and the resize drops entries that were not filled.
    eglGetConfigs(display, nullptr, 0, &count);
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0) eglGetConfigs(display, configs.data(), count, &count);
    configs.resize(static_cast<std::size_t>(count > 0 ? count : 0));
    for (const ColourLayout& colour : ColourLayouts) {
        for (EGLint depth : DepthSizes) {
            // A layout without a matching config is skipped and later ones move up, so a format
            // number is a position in this list and not a fixed layout.
            if (EGLConfig config = ExactConfig(display, configs, colour, depth))
                state.pixelFormats.push_back(PixelFormat{config, DescriptorOf(colour, depth)});
        }
    }
    if (state.pixelFormats.empty()) {
        eglTerminate(display);
        return false;
    }
    // Stored only once everything has succeeded: a display other than EGL_NO_DISPLAY therefore
    // implies at least one pixel format.
    state.display = display;
    return true;
}

// Turns a format number, counted from 1, into its entry. Zero, negative and too large numbers give
// null.
const PixelFormat* FormatAt(const PlatformState& state, int format) {
    if (format < 1 || static_cast<std::size_t>(format) > state.pixelFormats.size()) return nullptr;
    return &state.pixelFormats[static_cast<std::size_t>(format) - 1];
}

// Of the values offered, the smallest one at or above `wanted`, else the largest.
int ClosestAtOrAbove(const std::vector<int>& offered, int wanted) {
    // -1 means nothing found yet. For 16, 24 and 32 with 20 wanted, 16 is too small, 24 becomes
    // best and 32 does not beat it; with 48 wanted best stays -1 and the answer is 32.
    int best = -1;
    int largest = -1;
    for (int value : offered) {
        if (value > largest) largest = value;
        if (value >= wanted && (best < 0 || value < best)) best = value;
    }
    return best >= 0 ? best : largest;
}

// Affects the calling thread only, since EGL keeps a current context per thread. Before a display
// is open there is nothing to release.
void ReleaseCurrent(const PlatformState& state) {
    if (state.display != EGL_NO_DISPLAY)
        eglMakeCurrent(state.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Maps the thread's current EGL context back to its record by a linear search; null when there is
// none or when it was not made through wglCreateContext.
GlContext* CurrentContext(PlatformState& state) {
    const EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) return nullptr;
    for (auto& [handle, context] : state.contexts)
        if (context->context == current) return context.get();
    return nullptr;
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    DeviceContext* live = FindDc(state, dc);
    if (live == nullptr || descriptor == nullptr) return 0;
    // The request is recorded before it is judged, so LastPixelFormatRequest also reports refused
    // ones, with chosenFormat 0.
    live->request.chosen = true;
    live->request.chooseDescriptor = *descriptor;
    live->request.chosenFormat = 0;
    if (descriptor->iPixelType != PFD_TYPE_RGBA || !EnsureDisplay(state)) return 0;
    std::vector<int> colours;
    for (const PixelFormat& format : state.pixelFormats) colours.push_back(format.descriptor.cColorBits);
    const int colour = ClosestAtOrAbove(colours, descriptor->cColorBits);
    // Depths are gathered only from formats of the chosen colour size, so the pair searched for
    // below is sure to exist. With all nine formats on offer, a request for 24 colour and 20 depth
    // bits settles on 24 and 24, which is number 5.
    std::vector<int> depths;
    for (const PixelFormat& format : state.pixelFormats)
        if (format.descriptor.cColorBits == colour) depths.push_back(format.descriptor.cDepthBits);
    const int depth = ClosestAtOrAbove(depths, descriptor->cDepthBits);
    for (std::size_t k = 0; k < state.pixelFormats.size(); ++k) {
        const PIXELFORMATDESCRIPTOR& offered = state.pixelFormats[k].descriptor;
        if (offered.cColorBits == colour && offered.cDepthBits == depth) {
            live->request.chosenFormat = static_cast<int>(k) + 1;
            break;
        }
    }
    return live->request.chosenFormat;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    DeviceContext* live = FindDc(state, dc);
    if (live == nullptr) return 0;
    // Recorded even when the call fails below; a null descriptor is stored as an empty one.
    live->request.set = true;
    live->request.setFormat = format;
    live->request.setDescriptor = descriptor != nullptr ? *descriptor : PIXELFORMATDESCRIPTOR{};
    if (live->window == nullptr || !EnsureDisplay(state) || FormatAt(state, format) == nullptr) return 0;
    live->pixelFormat = format;
    return 1;
}

// With a null descriptor the format number is not checked and the call just answers the count.
int DescribePixelFormat(HDC dc, int format, unsigned bytes, PIXELFORMATDESCRIPTOR* descriptor) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    if (FindDc(state, dc) == nullptr || !EnsureDisplay(state)) return 0;
    if (descriptor != nullptr) {
        const PixelFormat* described = FormatAt(state, format);
        if (described == nullptr || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
        *descriptor = described->descriptor;
    }
    return static_cast<int>(state.pixelFormats.size());
}

HGLRC wglCreateContext(HDC dc) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const DeviceContext* live = FindDc(state, dc);
    if (live == nullptr || !EnsureDisplay(state)) return nullptr;
    // A DC whose stored number matches no entry gets no context.
    const PixelFormat* format = FormatAt(state, live->pixelFormat);
    if (format == nullptr) return nullptr;
    // The bound API is per-thread state and decides what kind of context eglCreateContext makes,
    // so it has to be set first.
    eglBindAPI(EGL_OPENGL_API);
    // The viewer draws with OpenGL 1.1 calls: a compatibility profile keeps all of them.
    const EGLint compatibility[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                    EGL_NONE};
    EGLContext context = eglCreateContext(state.display, format->config, EGL_NO_CONTEXT, compatibility);
    if (context == EGL_NO_CONTEXT) return nullptr;
    // The record's address serves as both handle and map key. It stays valid because the map holds
    // a pointer to the record, and it is read before ownership moves. No surface exists until
    // wglMakeCurrent.
    auto made = std::make_unique<GlContext>();
    made->context = context;
    made->pixelFormat = live->pixelFormat;
    GlContext* handle = made.get();
    state.contexts.emplace(handle, std::move(made));
    return handle;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    if (context == nullptr) {
        ReleaseCurrent(state);
        return 1;
    }
    GlContext* live = FindContext(state, context);
    const DeviceContext* target = FindDc(state, dc);
    // The formats must agree because the surface is created from the context's config. A DC given
    // another format after the context was made is refused until that format is set again.
    if (live == nullptr || target == nullptr || target->window == nullptr ||
        target->pixelFormat != live->pixelFormat) {
        ReleaseCurrent(state);
        return 0;
    }
    HostWindow* window = target->window;
    // The pbuffer is kept while window and size stay the same. After a resize or a change of
    // window a new one replaces it, and what was drawn in the old one is lost.
    if (live->surface == EGL_NO_SURFACE || live->window != window || live->surfaceWidth != window->surface.width ||
        live->surfaceHeight != window->surface.height) {
        // EGL postpones the destruction of a surface that is still current, so replacing the one
        // in use is allowed.
        if (live->surface != EGL_NO_SURFACE) eglDestroySurface(state.display, live->surface);
        const EGLint size[] = {EGL_WIDTH, window->surface.width, EGL_HEIGHT, window->surface.height, EGL_NONE};
        live->surface = eglCreatePbufferSurface(state.display, FormatAt(state, live->pixelFormat)->config, size);
        live->window = window;
        live->surfaceWidth = window->surface.width;
        live->surfaceHeight = window->surface.height;
        // The surface field now holds EGL_NO_SURFACE, so the next call tries to create one again.
        if (live->surface == EGL_NO_SURFACE) {
            ReleaseCurrent(state);
            return 0;
        }
    }
    eglBindAPI(EGL_OPENGL_API);
    if (eglMakeCurrent(state.display, live->surface, live->surface, live->context) != EGL_TRUE) {
        ReleaseCurrent(state);
        return 0;
    }
    return 1;
}

BOOL wglDeleteContext(HGLRC context) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    GlContext* live = FindContext(state, context);
    if (live == nullptr) return 0;
    // EGL would otherwise keep a current context alive after eglDestroyContext, until it is
    // released.
    if (eglGetCurrentContext() == live->context) ReleaseCurrent(state);
    if (live->surface != EGL_NO_SURFACE) eglDestroySurface(state.display, live->surface);
    eglDestroyContext(state.display, live->context);
    // Goes last, since the record holds the EGL handles used above and erasing it frees them.
    state.contexts.erase(live);
    return 1;
}

BOOL SwapBuffers(HDC dc) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const DeviceContext* target = FindDc(state, dc);
    if (target == nullptr || target->window == nullptr) return 0;
    const GlContext* current = CurrentContext(state);
    if (current == nullptr || current->window != target->window) return 0;
    PixelBuffer& shown = target->window->surface;
    // After a resize the pbuffer keeps its old size until the next wglMakeCurrent, so only the
    // part common to both is copied and neither buffer is overrun.
    const int width = std::min(shown.width, current->surfaceWidth);
    const int height = std::min(shown.height, current->surfaceHeight);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * PixelBytes;
    std::vector<uint8_t> frame(rowBytes * static_cast<std::size_t>(height));
    GLint packAlignment = 4;
    // Rows must be packed without gaps to match rowBytes: at width 3 a row has 12 bytes, but an
    // alignment of 8 would pad it to 16. The caller's setting is restored afterwards.
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // GL rows run bottom-up; the window's run top-down. Formats without alpha read back 255; a
    // format with alpha shows opaque colour as well.
    for (int r = 0; r < height; ++r) {
        // The target stride is the window's full width, which may exceed the copied width. With
        // height 3, window row 0 takes GL row 2.
        uint8_t* row = shown.rgba.data() + static_cast<std::size_t>(r) * shown.width * PixelBytes;
        std::memcpy(row, frame.data() + static_cast<std::size_t>(height - 1 - r) * rowBytes, rowBytes);
        for (std::size_t k = PixelBytes - 1; k < rowBytes; k += PixelBytes) row[k] = 255;
    }
    return 1;
}

// Answers a copy made under the lock; an unknown DC gives an empty request.
PixelFormatRequest LastPixelFormatRequest(HDC dc) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const DeviceContext* live = FindDc(state, dc);
    return live != nullptr ? live->request : PixelFormatRequest{};
}

int LiveGlContextCount() {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(state.contexts.size());
}

}  // namespace norvax::platform
