#pragma once

#include <cstdint>
#include <memory>
#include "platform/large_buffers.h"

struct jpeg_decompress_struct;

namespace norvax {

// A decoded JPEG: rows top-down, tightly packed, the components of a pixel adjacent (R, G, B for a
// colour image, one grey byte for a greyscale one).
struct DecodedImage {
    int32_t rowBytes = 0;  // component count x width
    int32_t width = 0;
    int32_t height = 0;
    platform::ImageBytes pixels;  // rowBytes x height bytes
};

// The box shown for a JPEG file that cannot be loaded.
inline constexpr const char* JpegLoadFailedCaption = "Error";
inline constexpr const char* JpegLoadFailedText = "Unable to load JPG File!";

// Opens `path` with fopen(path, "rb") and decodes it. A file that does not open shows the
// "Unable to load JPG File!" box and answers null; a file that does not decode answers null too
// (libjpeg's message goes to standard error) with every resource released.
std::unique_ptr<DecodedImage> LoadJpegFile(const char* path);

// The decoding step of LoadJpegFile on a created decompressor whose source is set and whose error
// manager comes from UseReturningErrors (viewer/jpeg_errors.h). False on a fatal libjpeg error
// (written to standard error) or on an image whose pixels would pass MaxDecodedBytes; the caller then
// destroys the decompressor and drops `out`.
bool ReadJpegImage(jpeg_decompress_struct* decompressor, DecodedImage* out);

// The largest pixel buffer the reader makes: the record's byte counts are int32.
inline constexpr int64_t MaxDecodedBytes = INT32_MAX;

}  // namespace norvax
