// Photo-layer exports: slot and path conversion, then the core. An allocation that fails inside an
// export answers PhotoSizeRefused (or does nothing) instead of ending the host.
#include <new>

#include "norvaxlib2.h"
#include "photo/layer_table.h"
#include "photo/narrow_path.h"

using namespace norvax;

namespace {

// Runs the operation and returns its result, or PhotoSizeRefused when an allocation throws. Only
// std::bad_alloc is caught: another exception would still leave the export. Work that can allocate
// has to happen inside the lambda to be covered.
template <typename Operation>
int ReturningOnNoMemory(Operation operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return PhotoSizeRefused;
    }
}

// The counterpart for exports without a result: the host is not told of the failure, and whatever
// the operation had changed before the throw stays changed.
template <typename Operation>
void IgnoringNoMemory(Operation operation) {
    try {
        operation();
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

extern "C" {

void PH_Init(void) { IgnoringNoMemory([] { InitLayers(); }); }

int PH_SetLayer(int slot, int width, int height) {
    return ReturningOnNoMemory([=] { return SetBlankLayer(slot, width, height); });
}

int PH_SetLayer_fromRGB(int slot, const uint8_t* rgb, int width, int height) {
    // The capture copies the pointer, not the pixels. That is enough because the lambda runs
    // before this export returns, while the host's buffer is still there.
    return ReturningOnNoMemory([=] { return SetLayerFromRgb(slot, rgb, width, height); });
}

int PH_SetLayer_fromFile(int slot, const char16_t* path) {
    return ReturningOnNoMemory([=] {
        // The slot is tested before the path, so a bad slot together with a bad path answers
        // PhotoEmptySlot. Accepted slots run from 0 to LayerSlotCount - 1. An empty slot is fine,
        // since this call fills it.
        if (slot < 0 || slot >= LayerSlotCount) return PhotoEmptySlot;
        const auto narrow = NarrowPath(path);
        if (!narrow) return PhotoInvalidPath;
        // The pointer from c_str() is valid only while narrow lives, which is until the lambda
        // returns, so the core may use it during the call.
        return SetLayerFromFile(slot, narrow->c_str());
    });
}

int PH_GetRGBA_fromLayer(int slot, uint8_t* out) { return GetRgba(slot, out); }

int PH_SaveJpg(int slot, const char16_t* path) {
    return ReturningOnNoMemory([=] {
        // Saving needs a layer that exists, so this asks for the layer itself, where loading tests
        // just the slot's range. It also comes before the path conversion, so an empty slot is
        // reported first.
        if (LayerInSlot(slot) == nullptr) return PhotoEmptySlot;
        const auto narrow = NarrowPath(path);
        if (!narrow) return PhotoInvalidPath;
        return SaveLayer(slot, narrow->c_str());
    });
}

int PH_CreateFromArea(int dst, int src, int newWidth, int newHeight, float x0, float y0, float x1, float y1) {
    return ReturningOnNoMemory([=] { return CreateFromArea(dst, src, newWidth, newHeight, x0, y0, x1, y1); });
}

int PH_MagicWand(int slot, int x, int y, int tolerance, int mode) {
    return ReturningOnNoMemory([=] { return SelectByMagicWand(slot, x, y, tolerance, mode); });
}

int PH_Seleziona(int slot, int x, int y, int tolerance, int mode) {
    return ReturningOnNoMemory([=] { return SelectByRegionGrowing(slot, x, y, tolerance, mode); });
}

// xs and ys are parallel arrays of count seed coordinates, and one tolerance and mode serve all
// the seeds.
int PH_Seleziona_multi(int slot, const int* xs, const int* ys, int count, int tolerance, int mode) {
    return ReturningOnNoMemory([=] { return SelectByRegionGrowingMulti(slot, xs, ys, count, tolerance, mode); });
}

void PH_Start_HSV_Elab(int slot) { IgnoringNoMemory([=] { StartHsvWork(slot); }); }

void PH_End_HSV_Elab(int slot) { EndHsvWork(slot); }

void PH_Correggi_lum(int slot, float factor) { IgnoringNoMemory([=] { CorrectValue(slot, factor); }); }

void PH_Correggi_sat(int slot, float factor) { IgnoringNoMemory([=] { CorrectSaturation(slot, factor); }); }

void PH_Set_hue(int slot, int degrees) { IgnoringNoMemory([=] { SetLayerHue(slot, degrees); }); }

void PH_Set_sat(int slot, float saturation) { IgnoringNoMemory([=] { SetLayerSaturation(slot, saturation); }); }

}  // extern "C"
