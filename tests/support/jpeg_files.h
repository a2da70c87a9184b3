#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace norvax::testing {

// Writes a JPEG of `components` (1 grey, 3 RGB or 4 CMYK) bytes per pixel, rows top-down, through libjpeg's
// compressor. At quality 100 with full-resolution chroma the decoded pixels stay within a few units.
void WriteJpegFile(const std::filesystem::path& path, int width, int height, int components,
                   const std::vector<uint8_t>& pixels, int quality = 100);

// The file's bytes, and a file made of the given bytes.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace norvax::testing
