#pragma once

namespace norvax {

// Results of the photo-layer operations, as the exports return them.
inline constexpr int PhotoOk = 0;
inline constexpr int PhotoEmptySlot = -1;       // empty slot, or a slot number outside 0..99
inline constexpr int PhotoSizeRefused = -2;     // negative size, byte count too large, missing buffer, no memory
inline constexpr int PhotoFileNotRead = -3;     // the JPEG file did not open or did not decode
inline constexpr int PhotoFileNotWritten = -4;  // empty image, path not opening, or a write error
inline constexpr int PhotoInvalidPath = -5;     // the UTF-16 path is not valid UTF-16
inline constexpr int PhotoSeedOutside = -10;    // a selection seed outside the layer

}  // namespace norvax
