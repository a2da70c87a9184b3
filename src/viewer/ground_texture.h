#pragma once

#include <cstdint>
#include <vector>

#include "viewer/jpeg_reader.h"

namespace norvax {

// The ground textures of the two textured renders, as Windows paths relative to drive C: (they
// resolve to Grass.jpg and Textures/Grass.jpg under the current directory).
inline constexpr const char* GrassTexturePath = "c:Grass.jpg";
inline constexpr const char* TexturesGrassTexturePath = "Textures\\Grass.jpg";

// Components per pixel of the decoded rows (1 grey, 3 RGB, 4 CMYK); 0 when the record does not hold
// whole rows of pixels.
int32_t ComponentCount(const DecodedImage& image);
// Greyscale pixels as RGB: each grey byte three times.
std::vector<uint8_t> GreyToRgb(const platform::ImageBytes& grey);

// Loads the JPEG file at the Windows path into a new GL texture of the current context, with its
// mipmap chain (GL_LINEAR_MIPMAP_NEAREST minification, GL_LINEAR magnification, repeat), and stores
// its name in names[k]. A null path does nothing. A file that does not load or that is neither
// colour nor greyscale has shown its message box: no texture is made, names[k] keeps its value and
// the caller goes on without it (false).
bool LoadTexture(uint32_t* names, const char* path, int32_t k);

}  // namespace norvax
