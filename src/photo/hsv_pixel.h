#pragma once

#include <cstddef>
#include <cstdint>

namespace norvax {

uint8_t MaxChannel(const uint8_t rgb[3]);
uint8_t MinChannel(const uint8_t rgb[3]);

// One pixel of the layer's HSV copy: H in degrees [0, 360), S in [0, 1], V in [0, 255], every step
// rounded to a 32-bit float.
void RgbPixelToHsv(const uint8_t rgb[3], float hsv[3]);

// The back conversion of one pixel; channels are truncated and clamped to 0..255. A hue that lands
// in a sector below 0 (a negative hue of -60 or less) leaves rgb unchanged. Returns 0.
int HsvPixelToRgb(const float hsv[3], uint8_t rgb[3]);

// The two conversions for `count` pixels in a row (3 x count bytes, 3 x count floats), giving for
// every pixel exactly what the single-pixel conversions give (hsv_rows.cpp).
void RgbPixelsToHsv(const uint8_t* rgb, float* hsv, size_t count);
void HsvPixelsToRgb(const float* hsv, uint8_t* rgb, size_t count);

}  // namespace norvax
