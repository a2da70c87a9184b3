#pragma once

#include "photo/photo_layer.h"

namespace norvax {

// The quality of every layer file the library writes.
inline constexpr uint8_t LayerJpegQuality = 75;

// Opens `path` with mode "wb" and saves the layer at LayerJpegQuality. PhotoOk, or
// PhotoFileNotWritten for a layer without pixels (no file is made then), a path that does not open,
// or a write error.
int SaveLayerJpeg(const char* path, const PhotoLayer* layer);

}  // namespace norvax
