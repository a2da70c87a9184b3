#include "photo/photo_layer.h"

#include <algorithm>
#include <cstring>

namespace norvax {
namespace {

constexpr uint8_t UsableMask = 1;         // the mask of a blank or loaded pixel
constexpr uint8_t OpaqueMask = 255;       // the mask of a pixel set from host RGB
constexpr uint8_t AlphaOne = 1;           // an alpha that would read as the usable mark 1...
constexpr uint8_t AlphaOneStored = 2;     // ...and is stored as 2 instead
constexpr uint8_t ExportedUsable = 255;   // ARGB alpha of a usable pixel
constexpr uint8_t ExportedExcluded = 0;   // ARGB alpha of an excluded pixel

// trunc(position) clamped to 0..size-1 (size > 0); not-a-number reads as 0.
int ClampedSample(float position, int size) {
    if (!(position >= 0.0f)) return 0;  // trunc of (-1, 0) is 0 as well
    if (position >= static_cast<float>(size)) return size - 1;
    return std::min(static_cast<int>(position), size - 1);
}

}  // namespace

bool LayerSizeFits(int width, int height) {
    if (width < 0 || height < 0) return false;
    // The pixel count fits 64 bits for any two ints; its bytes might not.
    return int64_t{width} * height <= MaxLayerBytes / ArgbBytesPerPixel;
}

void PhotoLayer::ReplaceImage(int newWidth, int newHeight, platform::ImageBytes newRgb, std::vector<uint8_t> newMask) {
    width = newWidth;
    height = newHeight;
    rgb = std::move(newRgb);
    mask = std::move(newMask);
    sel.reset();
    FreeHsv();
}

int PhotoLayer::InitBlank(int newWidth, int newHeight, uint8_t) {
    if (!LayerSizeFits(newWidth, newHeight)) return PhotoSizeRefused;
    const size_t pixels = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    // Every selection blanks the work layer at the selected layer's size: buffers of that size are
    // blanked in place rather than replaced by fresh ones, whose pages the system would have to
    // map and clear again.
    ReplaceImage(newWidth, newHeight, platform::RefilledBytes(rgb, pixels * 3, 0),
                 platform::RefilledBytes(mask, pixels, UsableMask));
    return PhotoOk;
}

int PhotoLayer::SetFromRgb(const uint8_t* source, int newWidth, int newHeight, int) {
    if (!LayerSizeFits(newWidth, newHeight)) return PhotoSizeRefused;
    const size_t pixels = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    if (pixels > 0 && source == nullptr) return PhotoSizeRefused;
    platform::ImageBytes newRgb(pixels * 3);
    if (pixels > 0) std::memcpy(newRgb.data(), source, pixels * 3);
    ReplaceImage(newWidth, newHeight, std::move(newRgb), std::vector<uint8_t>(pixels, OpaqueMask));
    return PhotoOk;
}

int PhotoLayer::SetFromArgb(const uint8_t* argb, int newWidth, int newHeight, int) {
    if (!LayerSizeFits(newWidth, newHeight)) return PhotoSizeRefused;
    const size_t pixels = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    if (pixels > 0 && argb == nullptr) return PhotoSizeRefused;
    platform::ImageBytes newRgb(pixels * 3);
    std::vector<uint8_t> newMask(pixels);
    for (size_t p = 0; p < pixels; ++p) {
        const uint8_t* source = argb + 4 * p;
        newMask[p] = source[0] == AlphaOne ? AlphaOneStored : source[0];
        std::memcpy(&newRgb[3 * p], source + 1, 3);
    }
    ReplaceImage(newWidth, newHeight, std::move(newRgb), std::move(newMask));
    return PhotoOk;
}

void PhotoLayer::ExportArgb(uint8_t* out) const {
    const size_t pixels = PixelCount();
    for (size_t p = 0; p < pixels; ++p) {
        out[4 * p] = mask[p] != 0 ? ExportedUsable : ExportedExcluded;
        std::memcpy(out + 4 * p + 1, &rgb[3 * p], 3);
    }
}

std::array<uint8_t, 3> PhotoLayer::PixelAt(float x, float y) const {
    if (PixelCount() == 0) return {0, 0, 0};
    const size_t p = PixelIndex(ClampedSample(x, width), ClampedSample(y, height));
    return {rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]};
}

platform::ImageBytes ResampleArea(const PhotoLayer* src, int newWidth, int newHeight, float x0, float y0, float x1,
                                  float y1) {
    platform::ImageBytes out(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 3, 0);
    if (out.empty() || src->PixelCount() == 0) return out;
    // Running float sums, not index x step products: the sampled columns follow their rounding.
    const float spanX = x1 - x0;
    const float spanY = y1 - y0;
    const float stepX = spanX / static_cast<float>(newWidth);
    const float stepY = spanY / static_cast<float>(newHeight);
    float sy = y0;
    for (int r = 0; r < newHeight; ++r) {
        const int sourceY = ClampedSample(sy, src->height);
        float sx = x0;
        for (int c = 0; c < newWidth; ++c) {
            const size_t source = src->PixelIndex(ClampedSample(sx, src->width), sourceY);
            std::memcpy(&out[3 * (static_cast<size_t>(c) + static_cast<size_t>(r) * newWidth)], &src->rgb[3 * source], 3);
            sx = sx + stepX;
        }
        sy = sy + stepY;
    }
    return out;
}

platform::ImageBytes ResizeLayer(const PhotoLayer* src, int newWidth, int newHeight) {
    return ResampleArea(src, newWidth, newHeight, 0.0f, 0.0f, static_cast<float>(src->width),
                        static_cast<float>(src->height));
}

}  // namespace norvax
