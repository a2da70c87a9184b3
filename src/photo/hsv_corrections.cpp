#include <algorithm>

#include "photo/hsv_pixel.h"
#include "photo/photo_layer.h"

namespace norvax {
namespace {

constexpr float FullTurn = 360.0f;       // degrees of hue
constexpr float SectorDegrees = 60.0f;   // one of the six colour sectors
constexpr float SectorsPerTurn = 6.0f;
constexpr float MaxValue = 255.0f;       // the value cap and the channel scale
constexpr float MaxSaturation = 1.0f;

// trunc(x) clamped to a channel byte (the back conversion once kept the low byte, wrapping a
// value above 255 to a dark one); not-a-number gives 0.
uint8_t ChannelByte(float x) {
    if (!(x >= 0.0f)) return 0;
    if (x >= MaxValue) return 255;
    return static_cast<uint8_t>(static_cast<int>(x));
}

}  // namespace

uint8_t MaxChannel(const uint8_t rgb[3]) { return std::max(std::max(rgb[0], rgb[1]), rgb[2]); }

uint8_t MinChannel(const uint8_t rgb[3]) { return std::min(std::min(rgb[0], rgb[1]), rgb[2]); }

void RgbPixelToHsv(const uint8_t rgb[3], float hsv[3]) {
    const int r = rgb[0];
    const int g = rgb[1];
    const int b = rgb[2];
    const float v = MaxChannel(rgb);
    hsv[0] = 0.0f;
    hsv[1] = 0.0f;
    hsv[2] = v;
    if (v == 0.0f) return;
    const float d = v - MinChannel(rgb);
    if (d == 0.0f) return;
    hsv[1] = d / v;
    // The quotient is a float before the sector offset is added; red is tested first.
    float h;
    if (v == r)
        h = static_cast<float>(g - b) / d;
    else if (v == g)
        h = static_cast<float>(b - r) / d + 2.0f;
    else
        h = static_cast<float>(r - g) / d + 4.0f;
    float hue = h * SectorDegrees;
    if (hue < 0.0f) hue = hue + FullTurn;
    hsv[0] = hue;
}

int HsvPixelToRgb(const float hsv[3], uint8_t rgb[3]) {
    const float s = hsv[1];
    float h = hsv[0] / FullTurn;
    const float v = hsv[2] / MaxValue;
    if (s == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = ChannelByte(v * MaxValue);
        return 0;
    }
    // Hues of 360 or more are never brought back into the turn: they all read as 0.
    if (h >= 1.0f)
        h = 0.0f;
    else
        h = h * SectorsPerTurn;
    if (!(h > -1.0f)) return 0;  // sector -1 or below: the pixel keeps its RGB
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    float red, green, blue;
    switch (sector) {
        case 0: red = v, green = t, blue = p; break;
        case 1: red = q, green = v, blue = p; break;
        case 2: red = p, green = v, blue = t; break;
        case 3: red = p, green = q, blue = v; break;
        case 4: red = t, green = p, blue = v; break;
        default: red = v, green = p, blue = q; break;  // sector 5, the last below a full turn
    }
    rgb[0] = ChannelByte(red * MaxValue);
    rgb[1] = ChannelByte(green * MaxValue);
    rgb[2] = ChannelByte(blue * MaxValue);
    return 0;
}

void PhotoLayer::RgbToHsv() {
    const size_t pixels = PixelCount();
    // Every float is written by the conversion: the copy is not cleared first.
    platform::LargeBuffer<float> copy(pixels * 3);
    RgbPixelsToHsv(rgb.data(), copy.data(), pixels);
    hsv = std::move(copy);
}

void PhotoLayer::HsvToRgb() {
    if (hsv.empty()) return;
    const size_t pixels = PixelCount();
    HsvPixelsToRgb(hsv.data(), rgb.data(), pixels);
}

void PhotoLayer::FreeHsv() {
    hsv.clear();
    hsv.shrink_to_fit();
}

namespace {

// Applies `correct` to the HSV triple of every pixel that a correction may change: usable, and
// selected when the layer edits its selection only.
template <typename Correction>
void CorrectEditablePixels(PhotoLayer& layer, Correction correct) {
    if (layer.hsv.empty()) return;
    const size_t pixels = layer.PixelCount();
    const bool selectionOnly = layer.editSelectionOnly == 1;
    // Without a selection buffer nothing is selected.
    if (selectionOnly && layer.sel == nullptr) return;
    for (size_t p = 0; p < pixels; ++p) {
        if (layer.mask[p] == 0) continue;
        if (selectionOnly && (*layer.sel)[p] == 0) continue;
        correct(&layer.hsv[3 * p]);
    }
}

}  // namespace

void PhotoLayer::ScaleValue(float factor) {
    CorrectEditablePixels(*this, [factor](float* pixel) { pixel[2] = std::min(pixel[2] * factor, MaxValue); });
}

void PhotoLayer::ScaleSaturation(float factor) {
    CorrectEditablePixels(*this, [factor](float* pixel) { pixel[1] = std::min(pixel[1] * factor, MaxSaturation); });
}

void PhotoLayer::SetHue(int degrees) {
    const float hue = static_cast<float>(degrees);
    CorrectEditablePixels(*this, [hue](float* pixel) { pixel[0] = hue; });
}

void PhotoLayer::SetSaturation(float saturation) {
    CorrectEditablePixels(*this, [saturation](float* pixel) { pixel[1] = saturation; });
}

}  // namespace norvax
