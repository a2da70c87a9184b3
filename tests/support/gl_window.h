#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gl_platform.h"
#include "platform/window_system.h"

namespace norvax::testing {

using Rgb = std::array<uint8_t, 3>;

// A request for a window-drawable, OpenGL-capable, double-buffered RGBA pixel format.
platform::PIXELFORMATDESCRIPTOR GlFormatRequest(int colourBits, int depthBits);

// Paints every pixel of the window through a GL context of its own (32-bit colour), the colour of
// pixel (x, row) given by `colourAt` with row 0 the top row, and shows it with SwapBuffers. No
// context is current afterwards.
void PaintWindow(platform::HWND window, const std::function<Rgb(int x, int row)>& colourAt);
void PaintWindow(platform::HWND window, Rgb colour);

// The pixels of a window or DC, 4 bytes each; empty for an unknown handle.
std::vector<uint8_t> SurfacePixels(const void* windowOrDc);
// The colour of pixel (x, row) of what SurfacePixels gave for a surface `width` pixels wide.
Rgb PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int row);

}  // namespace norvax::testing
