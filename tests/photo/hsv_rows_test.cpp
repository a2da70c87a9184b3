#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "photo/hsv_pixel.h"

namespace norvax {
namespace {

// The index of the first float whose bits differ, or -1.
ptrdiff_t FirstDifferentBits(const std::vector<float>& a, const std::vector<float>& b) {
    if (std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0) return -1;
    for (size_t k = 0; k < a.size(); ++k)
        if (std::memcmp(&a[k], &b[k], sizeof(float)) != 0) return static_cast<ptrdiff_t>(k);
    return -1;
}

// Every RGB colour, 65,536 at a time (one red value each): the row conversions give the bits of the
// single-pixel conversions, and so does the way back from what they give.
TEST(HsvRows, MatchThePixelConversionsForEveryColour) {
    constexpr size_t Count = 256 * 256;
    std::vector<uint8_t> rgb(3 * Count);
    std::vector<float> rows(3 * Count), pixels(3 * Count);
    std::vector<uint8_t> backRows(3 * Count), backPixels(3 * Count);
    for (size_t p = 0; p < Count; ++p) {
        rgb[3 * p + 1] = static_cast<uint8_t>(p >> 8);
        rgb[3 * p + 2] = static_cast<uint8_t>(p);
    }
    for (int red = 0; red < 256; ++red) {
        for (size_t p = 0; p < Count; ++p) rgb[3 * p] = static_cast<uint8_t>(red);
        RgbPixelsToHsv(rgb.data(), rows.data(), Count);
        for (size_t p = 0; p < Count; ++p) RgbPixelToHsv(rgb.data() + 3 * p, pixels.data() + 3 * p);
        const ptrdiff_t wrong = FirstDifferentBits(rows, pixels);
        ASSERT_EQ(wrong, -1) << "RGB " << red << ", " << (wrong / 3 >> 8) << ", " << (wrong / 3 & 255) << ": "
                             << rows[wrong] << " instead of " << pixels[wrong];

        HsvPixelsToRgb(pixels.data(), backRows.data(), Count);
        for (size_t p = 0; p < Count; ++p) HsvPixelToRgb(pixels.data() + 3 * p, backPixels.data() + 3 * p);
        ASSERT_EQ(backRows, backPixels) << "back from red " << red;
    }
}

// HSV triples that corrections can leave: not-a-number, infinities, negative values, hues of 360
// or more (read as 0) and down to -60 or less (the pixel is kept), saturation 0 of either sign.
TEST(HsvRows, WayBackMatchesThePixelConversionOnSpecialValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> special = {
        0.0f, -0.0f, nan, -nan, inf, -inf, tiny, -tiny, 1.0f, -1.0f, 0.5f, 1e-30f, 1e30f, -1e30f,
        359.99997f, 360.0f, 360.00003f, 400.0f, 720.0f, -0.00001f, -59.99999f, -60.0f, -60.00001f, -100.0f,
        59.999996f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f, 255.0f, 255.00002f, 254.99998f, 256.0f, 300.5f,
        1.0000001f, 0.99999994f, 2.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
    };
    std::mt19937 random(606);
    std::uniform_real_distribution<float> anyHue(-400.0f, 800.0f), anyShare(-1.5f, 2.5f), anyValue(-300.0f, 600.0f);
    auto pick = [&](std::uniform_real_distribution<float>& ordinary) {
        return random() % 3 == 0 ? special[random() % special.size()] : ordinary(random);
    };
    // Every special triple, then random mixtures; counts that are not multiples of four leave a
    // tail for the single-pixel conversion.
    std::vector<float> hsv;
    for (float h : special)
        for (float s : special)
            for (float v : {0.0f, 100.0f, 255.0f, 300.0f, -5.0f, nan}) hsv.insert(hsv.end(), {h, s, v});
    for (int k = 0; k < 200000; ++k) hsv.insert(hsv.end(), {pick(anyHue), pick(anyShare), pick(anyValue)});
    for (size_t count : {hsv.size() / 3, hsv.size() / 3 - 1, size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{7}}) {
        // Kept pixels must keep whatever they held.
        std::vector<uint8_t> rows(3 * count), pixels(3 * count);
        for (size_t k = 0; k < rows.size(); ++k) rows[k] = pixels[k] = static_cast<uint8_t>(random());
        HsvPixelsToRgb(hsv.data(), rows.data(), count);
        for (size_t p = 0; p < count; ++p) HsvPixelToRgb(&hsv[3 * p], &pixels[3 * p]);
        for (size_t p = 0; p < count; ++p)
            ASSERT_TRUE(std::memcmp(&rows[3 * p], &pixels[3 * p], 3) == 0)
                << "HSV " << hsv[3 * p] << ", " << hsv[3 * p + 1] << ", " << hsv[3 * p + 2] << " gives "
                << int{rows[3 * p]} << ", " << int{rows[3 * p + 1]} << ", " << int{rows[3 * p + 2]} << " instead of "
                << int{pixels[3 * p]} << ", " << int{pixels[3 * p + 1]} << ", " << int{pixels[3 * p + 2]};
    }
}

TEST(HsvRows, ShortRowsUseThePixelConversions) {
    const uint8_t rgb[] = {200, 100, 50, 10, 20, 200, 0, 1, 14, 90, 90, 90, 255, 0, 255, 3, 2, 1, 7, 7, 9};
    for (size_t count = 0; count <= 7; ++count) {
        std::vector<float> rows(3 * count + 1, -1.0f), pixels(3 * count + 1, -1.0f);
        RgbPixelsToHsv(rgb, rows.data(), count);
        for (size_t p = 0; p < count; ++p) RgbPixelToHsv(&rgb[3 * p], &pixels[3 * p]);
        EXPECT_EQ(FirstDifferentBits(rows, pixels), -1) << count;  // the float after the row untouched too
    }
}

}  // namespace
}  // namespace norvax
