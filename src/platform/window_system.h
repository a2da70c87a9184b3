#pragma once

#include <cstddef>
#include <cstdint>

// The window-system services a Windows host's system gives the viewer (USER and GDI), written for
// Linux: a host window is a surface of a fixed client size whose pixel buffer is what the window
// shows. Handles are pointers that the platform checks against its live objects before use, so a
// stale or foreign handle makes a call fail instead of touching memory.
namespace norvax::platform {

struct HostWindow;
struct DeviceContext;
struct GlContext;

using HWND = HostWindow*;
using HDC = DeviceContext*;
using HGLRC = GlContext*;
using BOOL = int;

struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Raster operation of BitBlt that copies the source as it stands (the only one supported).
inline constexpr uint32_t SRCCOPY = 0x00CC0020;

// Largest side of a window surface or memory bitmap, in pixels: 16384 x 16384 x 4 bytes still has
// a byte count that fits in an int.
inline constexpr int MaxSurfaceSide = 16384;

// Bytes per pixel of every pixel buffer: R, G, B, then 255 (the windows show opaque colour).
inline constexpr int PixelBytes = 4;

// ---- host window surfaces (what a host makes and reads) ----

// A window with a client area of width x height pixels, all black; null for a size outside
// 1..MaxSurfaceSide.
HWND CreateHostWindow(int width, int height);
// Destroys the window and its device context; GL contexts made on it stay until deleted but no
// longer show anything.
void DestroyHostWindow(HWND window);
// The window's own device context (a window keeps one DC for its whole life, as a Windows window
// of class style CS_OWNDC does); not counted as a GetDC. Null for an unknown window.
HDC WindowOwnDC(HWND window);
// A device context with a black bitmap of width x height pixels of its own; null for a size
// outside 1..MaxSurfaceSide.
HDC CreateMemoryDC(int width, int height);
// Deletes a memory DC; a window's own DC is not deleted this way (0).
BOOL DeleteMemoryDC(HDC dc);
// Size of a window's client area or of a DC's pixels; 0 for an unknown handle.
BOOL GetSurfaceSize(const void* windowOrDc, int* width, int* height);
// Copies the pixels of a window or DC, top row first, PixelBytes per pixel; 0 for an unknown
// handle or a capacity below width x height x PixelBytes.
BOOL ReadSurfacePixels(const void* windowOrDc, uint8_t* rgba, std::size_t capacity);
// Number of InvalidateRect calls the window has received; -1 for an unknown window.
int InvalidationCount(HWND window);

struct DcUseCounts {
    int gets = 0;      // GetDC calls that answered the window's DC
    int releases = 0;  // ReleaseDC calls that released it
};
// How often the window's DC was taken and given back; zeros for an unknown window.
DcUseCounts WindowDcUses(HWND window);

// ---- USER and GDI ----

// The window's DC (its own one); null for an unknown window.
HDC GetDC(HWND window);
// 1 when dc is the window's DC, else 0. The DC stays usable: it lives as long as its window.
int ReleaseDC(HWND window, HDC dc);
// Client rectangle (0, 0, width, height).
BOOL GetClientRect(HWND window, RECT* rect);
// Asks the window to repaint: counted per window, it never repaints by itself. The rectangle and
// the erase flag do not change what is counted.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Copies width x height pixels from (sourceX, sourceY) of source to (x, y) of destination, clipped
// to both; only SRCCOPY is supported (any other operation answers 0).
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t rop);

}  // namespace norvax::platform
