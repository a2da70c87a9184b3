/*
 * Windows and device contexts live as heap objects owned by maps in the shared platform state,
 * keyed by their own address, and that address is the handle a caller gets. A window holds the
 * pixels and its DC only points back to it, while a memory DC holds a bitmap itself; FindPixels
 * hides that difference from the readers and from BitBlt. Lookups and the use of what they return
 * happen under one hold of the state's mutex, since another thread could otherwise destroy the
 * object in between. That mutex is not recursive, so a function here must not call another one
 * that locks while it holds it.
 */
#include "platform/window_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform_state.h"

namespace norvax::platform {
namespace {

bool SizeAllowed(int width, int height) {
    return width >= 1 && height >= 1 && width <= MaxSurfaceSide && height <= MaxSurfaceSide;
}

PixelBuffer BlackPixels(int width, int height) {
    PixelBuffer buffer;
    buffer.width = width;
    buffer.height = height;
    // The cast makes the product a size_t before the multiplication; at the largest size it is
    // 16384 x 16384 x 4 = 1,073,741,824 bytes.
    buffer.rgba.assign(static_cast<std::size_t>(width) * height * PixelBytes, 0);
    // Steps through the fourth byte of each pixel (3, 7, 11, ...), so black comes out opaque.
    for (std::size_t k = PixelBytes - 1; k < buffer.rgba.size(); k += PixelBytes) buffer.rgba[k] = 255;
    return buffer;
}

// Narrows one axis of a copy to what lies inside both buffers: *from and *to move right by the
// part that starts before either buffer, and the length is cut to what is left of both.
int64_t ClipSpan(int64_t* from, int64_t* to, int64_t length, int64_t fromSize, int64_t toSize) {
    // The larger of the two overhangs moves both ends, which keeps source and destination pixels
    // paired. With from -2, to 5, length 10 and sizes 20 and 12, before is 2: from becomes 0, to
    // 7, length 8, and the result is min(8, 20, 5) = 5. A result of zero or less means that
    // nothing overlaps.
    const int64_t before = std::max<int64_t>({0, -*from, -*to});
    *from += before;
    *to += before;
    length -= before;
    return std::min({length, fromSize - *from, toSize - *to});
}

}  // namespace

HWND CreateHostWindow(int width, int height) {
    if (!SizeAllowed(width, height)) return nullptr;
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    auto window = std::make_unique<HostWindow>();
    auto dc = std::make_unique<DeviceContext>();
    window->surface = BlackPixels(width, height);
    // Window and DC point at each other by raw pointer, so the two must be erased together, as
    // DestroyHostWindow does.
    dc->window = window.get();
    window->ownDc = dc.get();
    // Taken before the move below, which leaves the unique_ptr null.
    HostWindow* handle = window.get();
    state.dcs.emplace(dc.get(), std::move(dc));
    state.windows.emplace(handle, std::move(window));
    return handle;
}

void DestroyHostWindow(HWND window) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    HostWindow* live = FindWindow(state, window);
    if (live == nullptr) return;
    // Contexts outlive the window, so their back pointers are cleared before it is freed;
    // otherwise they would dangle.
    for (auto& [handle, context] : state.contexts)
        if (context->window == live) context->window = nullptr;
    // The DC goes first because its key is read from the window, which the next line frees.
    state.dcs.erase(live->ownDc);
    state.windows.erase(live);
}

HDC WindowOwnDC(HWND window) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    HostWindow* live = FindWindow(state, window);
    return live != nullptr ? live->ownDc : nullptr;
}

HDC CreateMemoryDC(int width, int height) {
    if (!SizeAllowed(width, height)) return nullptr;
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    auto dc = std::make_unique<DeviceContext>();
    dc->bitmap = BlackPixels(width, height);
    DeviceContext* handle = dc.get();
    state.dcs.emplace(handle, std::move(dc));
    return handle;
}

BOOL DeleteMemoryDC(HDC dc) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    DeviceContext* live = FindDc(state, dc);
    // A non-null window marks a window's own DC; erasing that one would leave the window's ownDc
    // dangling.
    if (live == nullptr || live->window != nullptr) return 0;
    state.dcs.erase(live);
    return 1;
}

BOOL GetSurfaceSize(const void* windowOrDc, int* width, int* height) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const PixelBuffer* pixels = FindPixels(state, windowOrDc);
    if (pixels == nullptr) return 0;
    // Either output may be null when the caller wants just the other side.
    if (width != nullptr) *width = pixels->width;
    if (height != nullptr) *height = pixels->height;
    return 1;
}

BOOL ReadSurfacePixels(const void* windowOrDc, uint8_t* rgba, std::size_t capacity) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const PixelBuffer* pixels = FindPixels(state, windowOrDc);
    // A larger capacity is fine, and on failure nothing is written: a 2 x 3 surface needs 24
    // bytes.
    if (pixels == nullptr || rgba == nullptr || capacity < pixels->rgba.size()) return 0;
    std::memcpy(rgba, pixels->rgba.data(), pixels->rgba.size());
    return 1;
}

int InvalidationCount(HWND window) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const HostWindow* live = FindWindow(state, window);
    return live != nullptr ? live->invalidations : -1;
}

DcUseCounts WindowDcUses(HWND window) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const HostWindow* live = FindWindow(state, window);
    return live != nullptr ? live->dcUses : DcUseCounts{};
}

HDC GetDC(HWND window) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    HostWindow* live = FindWindow(state, window);
    if (live == nullptr) return nullptr;
    ++live->dcUses.gets;
    return live->ownDc;
}

int ReleaseDC(HWND window, HDC dc) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    HostWindow* live = FindWindow(state, window);
    // Comparing with ownDc is enough to validate dc, which is never dereferenced. Releases are not
    // matched against gets, so their count can run ahead.
    if (live == nullptr || dc == nullptr || live->ownDc != dc) return 0;
    ++live->dcUses.releases;
    return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    const HostWindow* live = FindWindow(state, window);
    if (live == nullptr || rect == nullptr) return 0;
    *rect = RECT{0, 0, live->surface.width, live->surface.height};
    return 1;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    HostWindow* live = FindWindow(state, window);
    if (live == nullptr) return 0;
    ++live->invalidations;
    return 1;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            uint32_t rop) {
    if (rop != SRCCOPY) return 0;
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    // FindPixels also accepts window handles, so both arguments are first required to be DCs.
    if (FindDc(state, destination) == nullptr || FindDc(state, source) == nullptr) return 0;
    PixelBuffer* to = FindPixels(state, destination);
    const PixelBuffer* from = FindPixels(state, source);
    // Widened to 64 bits so that negating or adding extreme int coordinates in ClipSpan cannot
    // overflow.
    int64_t fromX = sourceX, toX = x, fromY = sourceY, toY = y;
    const int64_t columns = ClipSpan(&fromX, &toX, width, from->width, to->width);
    const int64_t rows = ClipSpan(&fromY, &toY, height, from->height, to->height);
    // A copy clipped away entirely, or one with a zero or negative size, counts as success and
    // changes no pixel.
    if (columns <= 0 || rows <= 0) return 1;
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * PixelBytes;
    // Source rows are taken first, so that a copy within one buffer reads no row it has written.
    std::vector<uint8_t> block(rowBytes * static_cast<std::size_t>(rows));
    for (int64_t r = 0; r < rows; ++r)
        std::memcpy(block.data() + r * rowBytes,
                    from->rgba.data() + ((fromY + r) * from->width + fromX) * PixelBytes, rowBytes);
    // Offsets use the destination's own width, as the two buffers may have different row lengths;
    // that is also why the copy goes row by row.
    for (int64_t r = 0; r < rows; ++r)
        std::memcpy(to->rgba.data() + ((toY + r) * to->width + toX) * PixelBytes, block.data() + r * rowBytes,
                    rowBytes);
    return 1;
}

}  // namespace norvax::platform
