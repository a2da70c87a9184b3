#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "norvaxlib2.h"
#include "photo/layer_table.h"

namespace norvax {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

// The bytes of a layer's image as a plain vector, to compare with the bytes expected.
inline std::vector<uint8_t> Bytes(const platform::ImageBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Width x height RGB bytes with the colour of each pixel from colourAt(x, y).
inline std::vector<uint8_t> RgbImage(int width, int height, const std::function<Rgb(int, int)>& colourAt) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    return rgb;
}

inline Rgb ColourOf(const PhotoLayer& layer, int x, int y) {
    const size_t p = layer.PixelIndex(x, y);
    return {layer.rgb[3 * p], layer.rgb[3 * p + 1], layer.rgb[3 * p + 2]};
}

// Every test starts from a fresh table with its work layer in slot 99.
class PhotoLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhotoLayers() = PhotoLayerState{};
        PH_Init();
    }
    void TearDown() override { PhotoLayers() = PhotoLayerState{}; }

    // Fills the slot from colourAt through PH_SetLayer_fromRGB.
    static PhotoLayer& SetSlot(int slot, int width, int height, const std::function<Rgb(int, int)>& colourAt) {
        const std::vector<uint8_t> rgb = RgbImage(width, height, colourAt);
        EXPECT_EQ(PH_SetLayer_fromRGB(slot, rgb.data(), width, height), 0);
        return *LayerInSlot(slot);
    }
};

}  // namespace norvax
