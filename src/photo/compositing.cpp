#include <cmath>
#include <cstring>

#include "photo/photo_layer.h"

namespace norvax {
namespace {

constexpr uint8_t TileGrey = 100;   // even tiles and squares
constexpr uint8_t TileWhite = 255;  // odd tiles and squares
constexpr int CompositeTile = 30;   // tile side of the combining methods' background
constexpr int CutSquare = 15;       // square side of the cut pattern
constexpr uint8_t CombinedMask = 1;
constexpr uint8_t BackgroundMask = 0;
constexpr uint8_t FullWeightMask = 1;  // the usable mark of a blank or loaded layer: weight 1
constexpr float MaskWeightScale = 255.0f;

uint8_t PatternGrey(int number) { return number % 2 == 0 ? TileGrey : TileWhite; }

// Tiles numbered row by row from -(width div 30) in the top band: a checkerboard when width div 30
// is odd, vertical stripes when it is even.
uint8_t CompositeBackground(int width, int x, int y) {
    return PatternGrey((width / CompositeTile) * (y / CompositeTile - 1) + x / CompositeTile);
}

uint8_t CutPattern(int x, int y) { return PatternGrey(CutSquare * (y / CutSquare) + x / CutSquare - CutSquare); }

// trunc(x) as the integer's low byte, as a 32-bit integer conversion on x86 gives it (out of range
// and not-a-number give the integer 0x80000000, low byte 0).
uint8_t TruncatedLowByte(float x) {
    if (!(std::fabs(x) < 2147483648.0f)) return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(x));
}

// The weight of this layer's pixel in BlendByMask: mask 1 (a blank or loaded pixel) is full weight,
// other bytes carry an alpha out of 255 (SetFromArgb stores an alpha of 1 as 2 for that reason).
float MaskWeight(uint8_t mask) { return mask == FullWeightMask ? 1.0f : static_cast<float>(mask) / MaskWeightScale; }

// The three combining methods: a new layer of this layer's size where a usable pixel of this layer
// is set by `blendUsable` (this, other, other usable, out), else a usable pixel of the other is
// copied, else the tile background is excluded. A pixel index beyond the other layer counts as an
// excluded black pixel there.
template <typename BlendUsable>
std::unique_ptr<PhotoLayer> Combine(const PhotoLayer& layer, const PhotoLayer& other, BlendUsable blendUsable) {
    auto result = std::make_unique<PhotoLayer>();
    result->InitBlank(layer.width, layer.height, 0);
    const size_t otherPixels = other.PixelCount();
    static constexpr uint8_t Black[3] = {0, 0, 0};
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            const size_t p = layer.PixelIndex(x, y);
            const bool otherInside = p < otherPixels;
            const uint8_t* otherRgb = otherInside ? &other.rgb[3 * p] : Black;
            const bool otherUsable = otherInside && other.mask[p] != 0;
            uint8_t* out = &result->rgb[3 * p];
            if (layer.mask[p] != 0) {
                blendUsable(&layer.rgb[3 * p], layer.mask[p], otherRgb, otherUsable, out);
                result->mask[p] = CombinedMask;
            } else if (otherUsable) {
                std::memcpy(out, otherRgb, 3);
                result->mask[p] = CombinedMask;
            } else {
                out[0] = out[1] = out[2] = CompositeBackground(layer.width, x, y);
                result->mask[p] = BackgroundMask;
            }
        }
    }
    return result;
}

}  // namespace

std::unique_ptr<PhotoLayer> PhotoLayer::ComposeOver(const PhotoLayer& other) const {
    return Combine(*this, other, [](const uint8_t* mine, uint8_t, const uint8_t*, bool, uint8_t* out) {
        std::memcpy(out, mine, 3);
    });
}

std::unique_ptr<PhotoLayer> PhotoLayer::BlendByMask(const PhotoLayer& other) const {
    return Combine(*this, other, [](const uint8_t* mine, uint8_t mask, const uint8_t* theirs, bool, uint8_t* out) {
        const float w = MaskWeight(mask);
        for (int c = 0; c < 3; ++c) out[c] = TruncatedLowByte(w * mine[c] + (1.0f - w) * theirs[c]);
    });
}

std::unique_ptr<PhotoLayer> PhotoLayer::BlendByFactor(const PhotoLayer& other, float factor) const {
    return Combine(*this, other,
                   [factor](const uint8_t* mine, uint8_t, const uint8_t* theirs, bool theirsUsable, uint8_t* out) {
                       const float k = theirsUsable ? 1.0f : 0.0f;
                       for (int c = 0; c < 3; ++c)
                           out[c] = TruncatedLowByte(factor * mine[c] + (1.0f - factor) * k * theirs[c]);
                   });
}

void PhotoLayer::CutSelection(const uint8_t* selection) {
    if (selection == nullptr) return;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t p = PixelIndex(x, y);
            if (selection[p] == 0) continue;
            mask[p] = 0;
            rgb[3 * p] = rgb[3 * p + 1] = rgb[3 * p + 2] = CutPattern(x, y);
        }
    }
}

}  // namespace norvax
