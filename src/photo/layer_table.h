#pragma once

#include <array>
#include <memory>

#include "photo/photo_layer.h"

namespace norvax {

inline constexpr int LayerSlotCount = 100;
inline constexpr int WorkLayerSlot = 99;  // PH_Init puts the work layer here too

using LayerTable = std::array<std::shared_ptr<PhotoLayer>, LayerSlotCount>;

// The process-wide photo state. Slot 99 and the work layer are one layer once PH_Init has run; a
// selection shares its buffer between the selected layer and the work layer.
struct PhotoLayerState {
    LayerTable layerTable;
    std::shared_ptr<PhotoLayer> workLayer;
};

PhotoLayerState& PhotoLayers();

// The layer in `slot`; null for an empty slot or a slot number outside 0..99.
PhotoLayer* LayerInSlot(int slot);

// The operations behind the photo-layer exports. Slot numbers outside 0..99 give PhotoEmptySlot
// where a result is returned and do nothing elsewhere.
void InitLayers();
int SetBlankLayer(int slot, int width, int height);
int SetLayerFromRgb(int slot, const uint8_t* rgb, int width, int height);
int SetLayerFromFile(int slot, const char* path);
int GetRgba(int slot, uint8_t* out);
// As GetRgba, then the layer's width and height; nothing for an empty slot.
void GetRgbaWithSize(int slot, uint8_t* out, int* width, int* height);
int SaveLayer(int slot, const char* path);
int CreateFromArea(int dst, int src, int newWidth, int newHeight, float x0, float y0, float x1, float y1);

int SelectByMagicWand(int slot, int x, int y, int tolerance, int mode);
int SelectByRegionGrowing(int slot, int x, int y, int tolerance, int mode);
int SelectByRegionGrowingMulti(int slot, const int* xs, const int* ys, int count, int tolerance, int mode);

void StartHsvWork(int slot);
void EndHsvWork(int slot);
void CorrectValue(int slot, float factor);
void CorrectSaturation(int slot, float factor);
void SetLayerHue(int slot, int degrees);
void SetLayerSaturation(int slot, float saturation);

}  // namespace norvax
