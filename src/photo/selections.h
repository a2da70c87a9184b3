#pragma once

#include <cstdint>

namespace norvax {

// Colour distance modes of the selection fills.
inline constexpr int DistanceRed = 1;
inline constexpr int DistanceGreen = 2;
inline constexpr int DistanceBlue = 3;
inline constexpr int DistanceAllChannels = 9;  // sum of the three, 0..765

// Distance of two RGB pixels by mode; any other mode measures like DistanceAllChannels.
int ColourDistance(const uint8_t* a, const uint8_t* b, int mode);

}  // namespace norvax
