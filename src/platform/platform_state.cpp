/*
 * Holds the single platform state and looks up windows, DCs and GL contexts by handle, answering
 * null for unknown ones. Nothing here locks: callers take the state's mutex first and keep it
 * while using the returned pointers, which the maps own.
 */
#include "platform/platform_state.h"

namespace norvax::platform {

PlatformState& Platform() {
    // Never destroyed: hosts may still call in from their own static destructors.
    static PlatformState* state = new PlatformState;
    return *state;
}

HostWindow* FindWindow(PlatformState& state, const void* handle) {
    const auto found = state.windows.find(handle);
    return found == state.windows.end() ? nullptr : found->second.get();
}

DeviceContext* FindDc(PlatformState& state, const void* handle) {
    const auto found = state.dcs.find(handle);
    return found == state.dcs.end() ? nullptr : found->second.get();
}

GlContext* FindContext(PlatformState& state, const void* handle) {
    const auto found = state.contexts.find(handle);
    return found == state.contexts.end() ? nullptr : found->second.get();
}

// A window and its DC lead to the same surface; a DC without a window uses its own bitmap.
PixelBuffer* FindPixels(PlatformState& state, const void* windowOrDc) {
    if (HostWindow* window = FindWindow(state, windowOrDc)) return &window->surface;
    DeviceContext* dc = FindDc(state, windowOrDc);
    if (dc == nullptr) return nullptr;
    return dc->window != nullptr ? &dc->window->surface : &dc->bitmap;
}

}  // namespace norvax::platform
