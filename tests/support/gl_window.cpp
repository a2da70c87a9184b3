/*
 * Lets tests put known colours into a host window through a real GL context and read surfaces back
 * as bytes. Painting sets up a temporary context, draws pixel by pixel, swaps and removes the
 * context again; reading needs no context.
 */
#include "support/gl_window.h"

#include <GL/gl.h>

#include "platform/gl_platform.h"

namespace norvax::testing {

using namespace platform;

PIXELFORMATDESCRIPTOR GlFormatRequest(int colourBits, int depthBits) {
    PIXELFORMATDESCRIPTOR descriptor;
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.cColorBits = static_cast<uint8_t>(colourBits);
    descriptor.cDepthBits = static_cast<uint8_t>(depthBits);
    return descriptor;
}

void PaintWindow(HWND window, const std::function<Rgb(int x, int row)>& colourAt) {
    int width = 0, height = 0;
    // An unknown window is left alone before any DC or context is taken.
    if (!GetSurfaceSize(window, &width, &height)) return;
    HDC dc = GetDC(window);
    const PIXELFORMATDESCRIPTOR wanted = GlFormatRequest(32, 24);
    SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
    HGLRC context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
    // glClear honours the scissor box, so each clear below colours exactly one pixel.
    glEnable(GL_SCISSOR_TEST);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = colourAt(x, row);
            // GL counts rows from the bottom: in a window 4 high, row 0 becomes GL row 3.
            glScissor(x, height - 1 - row, 1, 1);
            glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    // Must come before the context is released, since SwapBuffers fails with nothing current.
    SwapBuffers(dc);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
}

void PaintWindow(HWND window, Rgb colour) {
    PaintWindow(window, [colour](int, int) { return colour; });
}

std::vector<uint8_t> SurfacePixels(const void* windowOrDc) {
    int width = 0, height = 0;
    if (!GetSurfaceSize(windowOrDc, &width, &height)) return {};
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * PixelBytes);
    ReadSurfacePixels(windowOrDc, pixels.data(), pixels.size());
    return pixels;
}

Rgb PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int row) {
    // There is no bounds check; x and row must lie inside the surface.
    const std::size_t at = (static_cast<std::size_t>(row) * width + x) * PixelBytes;
    return Rgb{pixels[at], pixels[at + 1], pixels[at + 2]};
}

}  // namespace norvax::testing
