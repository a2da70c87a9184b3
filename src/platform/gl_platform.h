#pragma once

#include <cstdint>

#include "platform/window_system.h"

// The pixel-format and GL-context services of GDI and WGL, written on EGL: a GL context is a
// desktop OpenGL compatibility context of Mesa's surfaceless platform, drawing into an offscreen
// pbuffer of its window's client size; SwapBuffers copies the finished frame into the window's
// pixel buffer.
namespace norvax::platform {

// The layout of the Windows pixel format descriptor (40 bytes).
struct PIXELFORMATDESCRIPTOR {
    uint16_t nSize = 0;
    uint16_t nVersion = 0;
    uint32_t dwFlags = 0;
    uint8_t iPixelType = 0;
    uint8_t cColorBits = 0;
    uint8_t cRedBits = 0;
    uint8_t cRedShift = 0;
    uint8_t cGreenBits = 0;
    uint8_t cGreenShift = 0;
    uint8_t cBlueBits = 0;
    uint8_t cBlueShift = 0;
    uint8_t cAlphaBits = 0;
    uint8_t cAlphaShift = 0;
    uint8_t cAccumBits = 0;
    uint8_t cAccumRedBits = 0;
    uint8_t cAccumGreenBits = 0;
    uint8_t cAccumBlueBits = 0;
    uint8_t cAccumAlphaBits = 0;
    uint8_t cDepthBits = 0;
    uint8_t cStencilBits = 0;
    uint8_t cAuxBuffers = 0;
    uint8_t iLayerType = 0;
    uint8_t bReserved = 0;
    uint32_t dwLayerMask = 0;
    uint32_t dwVisibleMask = 0;
    uint32_t dwDamageMask = 0;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the descriptor keeps its Windows size");

inline constexpr uint32_t PFD_DOUBLEBUFFER = 0x01;
inline constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x04;
inline constexpr uint32_t PFD_SUPPORT_OPENGL = 0x20;
inline constexpr uint8_t PFD_TYPE_RGBA = 0;
inline constexpr uint8_t PFD_MAIN_PLANE = 0;

// The pixel formats are numbered from 1. Each is double buffered, window-drawable and OpenGL
// capable, with an exact colour layout (RGB 565, RGB 888 or RGBA 8888) and depth bits (16, 24 or
// 32). ChoosePixelFormat takes the smallest colour size at or above the requested one (the largest
// when none is), then the same for the depth bits; 0 for an unknown DC, a colour-index request or
// when no GL is at hand.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// Sets the format of a window's DC; a later call replaces it, so that the next context made on the
// window takes the newer format. Memory DCs take no GL format (0).
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// Fills *descriptor (when not null and `bytes` holds one) with format `format` and answers the
// highest format number; 0 for an unknown DC or format.
int DescribePixelFormat(HDC dc, int format, unsigned bytes, PIXELFORMATDESCRIPTOR* descriptor);

// A new context in the OpenGL initial state, for the format set on the DC; null when none is set.
HGLRC wglCreateContext(HDC dc);
// Makes the context current on the calling thread, drawing for the DC's window; (null, null) makes
// no context current. On failure no context is current afterwards.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
// Copies the back buffer of the context current on this thread into the pixel buffer of the DC's
// window, top row first; 0 when that context does not draw for this DC's window.
BOOL SwapBuffers(HDC dc);

// What the last ChoosePixelFormat and SetPixelFormat calls on a DC asked for.
struct PixelFormatRequest {
    bool chosen = false;
    PIXELFORMATDESCRIPTOR chooseDescriptor;
    int chosenFormat = 0;  // the answer of that ChoosePixelFormat
    bool set = false;
    PIXELFORMATDESCRIPTOR setDescriptor;
    int setFormat = 0;
};
PixelFormatRequest LastPixelFormatRequest(HDC dc);
// Number of GL contexts made and not yet deleted.
int LiveGlContextCount();

}  // namespace norvax::platform
