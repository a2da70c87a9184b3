#pragma once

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

}  // namespace norvax
