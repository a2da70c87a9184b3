#include "photo/layer_table.h"

#include "photo/layer_jpeg.h"

namespace norvax {
namespace {

std::shared_ptr<PhotoLayer>* SlotAt(int slot) {
    if (slot < 0 || slot >= LayerSlotCount) return nullptr;
    return &PhotoLayers().layerTable[static_cast<size_t>(slot)];
}

// The layer in the slot, constructed empty there on first use; null for a slot number outside 0..99.
PhotoLayer* LayerMadeInSlot(int slot) {
    std::shared_ptr<PhotoLayer>* entry = SlotAt(slot);
    if (entry == nullptr) return nullptr;
    if (*entry == nullptr) *entry = std::make_shared<PhotoLayer>();
    return entry->get();
}

// Steps shared by the selection exports: the work layer becomes a blank layer of the selected
// layer's size, the fill runs (on the blank work layer itself when slot 99 is selected), and both
// layers hold the new selection buffer.
template <typename Fill>
int SelectWith(PhotoLayer& layer, Fill fill) {
    PhotoLayerState& state = PhotoLayers();
    // A selection before the first PH_Init makes the work layer it needs.
    if (state.workLayer == nullptr) state.workLayer = std::make_shared<PhotoLayer>();
    const int sized = state.workLayer->InitBlank(layer.width, layer.height, layer.reserved);
    if (sized != PhotoOk) return sized;
    auto selection = std::make_shared<const SelectionBuffer>(fill(layer));
    layer.sel = selection;
    state.workLayer->sel = std::move(selection);
    return PhotoOk;
}

// The layer in the slot with an HSV copy, built from its pixels when it has none; null for an empty
// slot.
PhotoLayer* LayerWithHsv(int slot) {
    PhotoLayer* layer = LayerInSlot(slot);
    if (layer != nullptr && layer->hsv.empty()) layer->RgbToHsv();
    return layer;
}

}  // namespace

PhotoLayerState& PhotoLayers() {
    static PhotoLayerState state;
    return state;
}

PhotoLayer* LayerInSlot(int slot) {
    std::shared_ptr<PhotoLayer>* entry = SlotAt(slot);
    return entry != nullptr ? entry->get() : nullptr;
}

void InitLayers() {
    PhotoLayerState& state = PhotoLayers();
    // No caller can reach the old layers after this, so they are released with their buffers.
    for (auto& slot : state.layerTable) slot.reset();
    state.workLayer = std::make_shared<PhotoLayer>();
    state.layerTable[WorkLayerSlot] = state.workLayer;
}

int SetBlankLayer(int slot, int width, int height) {
    if (SlotAt(slot) == nullptr) return PhotoEmptySlot;
    // Checked before the slot gets a layer, so that a refused size leaves an empty slot empty.
    if (!LayerSizeFits(width, height)) return PhotoSizeRefused;
    return LayerMadeInSlot(slot)->InitBlank(width, height, 0);
}

int SetLayerFromRgb(int slot, const uint8_t* rgb, int width, int height) {
    if (SlotAt(slot) == nullptr) return PhotoEmptySlot;
    if (!LayerSizeFits(width, height)) return PhotoSizeRefused;
    return LayerMadeInSlot(slot)->SetFromRgb(rgb, width, height, 0);
}

int SetLayerFromFile(int slot, const char* path) {
    PhotoLayer* layer = LayerMadeInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    return layer->LoadJpeg(path, slot);
}

int GetRgba(int slot, uint8_t* out) {
    const PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    if (out == nullptr && layer->PixelCount() > 0) return PhotoSizeRefused;
    layer->ExportArgb(out);
    return PhotoOk;
}

void GetRgbaWithSize(int slot, uint8_t* out, int* width, int* height) {
    if (GetRgba(slot, out) != PhotoOk) return;
    const PhotoLayer* layer = LayerInSlot(slot);
    if (width != nullptr) *width = layer->width;
    if (height != nullptr) *height = layer->height;
}

int SaveLayer(int slot, const char* path) {
    const PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    return SaveLayerJpeg(path, layer);
}

int CreateFromArea(int dst, int src, int newWidth, int newHeight, float x0, float y0, float x1, float y1) {
    const PhotoLayer* source = LayerInSlot(src);
    if (source == nullptr || SlotAt(dst) == nullptr) return PhotoEmptySlot;
    if (!LayerSizeFits(newWidth, newHeight)) return PhotoSizeRefused;
    // Resampled before the destination changes, so that dst may equal src.
    platform::ImageBytes rgb = ResampleArea(source, newWidth, newHeight, x0, y0, x1, y1);
    std::vector<uint8_t> mask(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight), 1);
    LayerMadeInSlot(dst)->ReplaceImage(newWidth, newHeight, std::move(rgb), std::move(mask));
    return PhotoOk;
}

int SelectByMagicWand(int slot, int x, int y, int tolerance, int mode) {
    PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    if (!layer->Contains(x, y)) return PhotoSeedOutside;
    return SelectWith(*layer, [&](const PhotoLayer& l) { return l.MagicWand(x, y, tolerance, mode); });
}

int SelectByRegionGrowing(int slot, int x, int y, int tolerance, int mode) {
    PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    if (!layer->Contains(x, y)) return PhotoSeedOutside;
    return SelectWith(*layer, [&](const PhotoLayer& l) { return l.RegionGrowOne(x, y, tolerance, mode); });
}

int SelectByRegionGrowingMulti(int slot, const int* xs, const int* ys, int count, int tolerance, int mode) {
    PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr) return PhotoEmptySlot;
    if (count > 0 && (xs == nullptr || ys == nullptr)) return PhotoSizeRefused;
    return SelectWith(*layer, [&](const PhotoLayer& l) { return l.RegionGrow(xs, ys, count, tolerance, mode); });
}

void StartHsvWork(int slot) {
    if (PhotoLayer* layer = LayerInSlot(slot)) layer->RgbToHsv();
}

void EndHsvWork(int slot) {
    PhotoLayer* layer = LayerInSlot(slot);
    if (layer == nullptr || layer->hsv.empty()) return;
    layer->HsvToRgb();
    layer->FreeHsv();
}

void CorrectValue(int slot, float factor) {
    if (PhotoLayer* layer = LayerWithHsv(slot)) layer->ScaleValue(factor);
}

void CorrectSaturation(int slot, float factor) {
    if (PhotoLayer* layer = LayerWithHsv(slot)) layer->ScaleSaturation(factor);
}

void SetLayerHue(int slot, int degrees) {
    if (PhotoLayer* layer = LayerWithHsv(slot)) layer->SetHue(degrees);
}

void SetLayerSaturation(int slot, float saturation) {
    if (PhotoLayer* layer = LayerWithHsv(slot)) layer->SetSaturation(saturation);
}

}  // namespace norvax
