#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "photo/photo_results.h"
#include "platform/large_buffers.h"

namespace norvax {

// A selection buffer: one byte per pixel in pixel-index order, 1 = selected. A selection export
// shares one buffer between the selected layer and the work layer.
using SelectionBuffer = std::vector<uint8_t>;

// The largest image a layer holds: the ARGB export writes 4 bytes per pixel, and hosts size their
// buffers, like the layer its indices, with 32-bit integers.
inline constexpr int64_t MaxLayerBytes = INT32_MAX;
inline constexpr int ArgbBytesPerPixel = 4;

// True for a width and height of 0 or more whose ARGB byte count stays within MaxLayerBytes.
bool LayerSizeFits(int width, int height);

// One image layer. An empty `hsv` means that there is no HSV copy; a null `sel` that no selection
// was made. Replacing the image drops both, since they describe the image they were made from.
class PhotoLayer {
public:
    platform::ImageBytes rgb;   // R, G, B of pixel p at 3p
    std::vector<uint8_t> mask;  // 0 = pixel excluded, anything else = usable
    std::shared_ptr<const SelectionBuffer> sel;
    uint8_t reserved = 0;  // handed to InitBlank, which ignores it
    platform::LargeBuffer<float> hsv;  // H, S, V of pixel p at 3p
    int32_t width = 0;
    int32_t height = 0;
    int32_t editSelectionOnly = 0;  // exactly 1: corrections change only selected pixels

    size_t PixelIndex(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * width; }
    size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    // Image setters: PhotoOk, or PhotoSizeRefused for a size that LayerSizeFits refuses or missing
    // pixels; the layer is then unchanged. The last argument has no effect.
    int InitBlank(int width, int height, uint8_t ignored);  // black, mask 1
    int SetFromRgb(const uint8_t* rgb, int width, int height, int ignored);  // mask 255
    int SetFromArgb(const uint8_t* argb, int width, int height, int ignored);  // mask = alpha, 1 kept as 2
    // Takes a new image of width x height (sizes already checked), dropping selection and HSV copy.
    void ReplaceImage(int width, int height, platform::ImageBytes rgb, std::vector<uint8_t> mask);

    // Writes width x height x 4 bytes A, R, G, B: A = 255 on usable pixels, 0 on excluded ones.
    void ExportArgb(uint8_t* out) const;
    // R, G, B of pixel (trunc x, trunc y), the position clamped to the image; black without pixels.
    std::array<uint8_t, 3> PixelAt(float x, float y) const;

    // HSV copy and corrections (hsv_corrections.cpp).
    void RgbToHsv();
    void HsvToRgb();
    void ScaleValue(float factor);
    void ScaleSaturation(float factor);
    void SetHue(int degrees);
    void SetSaturation(float saturation);
    void FreeHsv();

    // Selections (selections.cpp): a new selection buffer of this layer's size.
    SelectionBuffer MagicWand(int x, int y, int tolerance, int mode) const;
    SelectionBuffer RegionGrow(const int* xs, const int* ys, int count, int tolerance, int mode) const;
    SelectionBuffer RegionGrowOne(int x, int y, int tolerance, int mode) const;

    // JPEG files (layer_jpeg.cpp).
    int LoadJpeg(const char* path, int ignored);
    bool SaveJpeg(std::FILE* file, uint8_t quality) const;

    // Compositing (compositing.cpp): new layers of this layer's size, the other addressed with this
    // layer's pixel index.
    std::unique_ptr<PhotoLayer> ComposeOver(const PhotoLayer& other) const;
    std::unique_ptr<PhotoLayer> BlendByMask(const PhotoLayer& other) const;
    std::unique_ptr<PhotoLayer> BlendByFactor(const PhotoLayer& other, float factor) const;
    void CutSelection(const uint8_t* selection);
};

// The area (x0, y0)-(x1, y1) of `src` resampled to newWidth x newHeight RGB pixels by nearest
// neighbour: running 32-bit float positions, truncated and clamped to the source. A source without
// pixels gives black.
platform::ImageBytes ResampleArea(const PhotoLayer* src, int newWidth, int newHeight, float x0, float y0,
                                  float x1, float y1);
// The whole layer resampled to newWidth x newHeight.
platform::ImageBytes ResizeLayer(const PhotoLayer* src, int newWidth, int newHeight);

}  // namespace norvax
