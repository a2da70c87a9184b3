// Host window surfaces: the Linux stand-in for the window a Windows host makes with its own calls.
#include <cstddef>

#include "norvaxlib2.h"
#include "platform/window_system.h"

using namespace norvax::platform;

extern "C" {

// Handles cross the C interface as void*, so the host needs no window types. The casts in the
// other exports turn them back, and each handle must be of the kind that export expects.
void* NvxHostCreateWindow(int width, int height) { return CreateHostWindow(width, height); }

void NvxHostDestroyWindow(void* window) { DestroyHostWindow(static_cast<HWND>(window)); }

void* NvxHostGetWindowDC(void* window) { return WindowOwnDC(static_cast<HWND>(window)); }

void* NvxHostCreateMemoryDC(int width, int height) { return CreateMemoryDC(width, height); }

int NvxHostDeleteMemoryDC(void* dc) { return DeleteMemoryDC(static_cast<HDC>(dc)); }

// The handle goes on without a cast because a window and a DC are both accepted.
int NvxHostGetSize(void* windowOrDc, int* width, int* height) { return GetSurfaceSize(windowOrDc, width, height); }

int NvxHostReadPixels(void* windowOrDc, uint8_t* rgba, int capacity) {
    // A negative capacity has to stop here: converted to size_t, -1 would become the largest value
    // and allow writing far past the buffer.
    if (capacity < 0) return 0;
    return ReadSurfacePixels(windowOrDc, rgba, static_cast<std::size_t>(capacity));
}

int NvxHostInvalidationCount(void* window) { return InvalidationCount(static_cast<HWND>(window)); }

}  // extern "C"
