#include "photo/layer_jpeg.h"

#include <cstring>

#include "platform/large_buffers.h"
#include "viewer/jpeg_errors.h"
#include "viewer/jpeg_reader.h"

namespace norvax {
namespace {

constexpr uint8_t LoadedMask = 1;
constexpr int GreyComponents = 1;
constexpr int ColourComponents = 3;

}  // namespace

int PhotoLayer::LoadJpeg(const char* path, int) {
    const std::unique_ptr<DecodedImage> image = LoadJpegFile(path);
    if (image == nullptr) return PhotoFileNotRead;
    const int components = image->width > 0 ? image->rowBytes / image->width : 0;
    // Colour files are copied as they are and greyscale ones spread to R = G = B; others (CMYK)
    // have no RGB reading here.
    if (components != GreyComponents && components != ColourComponents) return PhotoFileNotRead;
    if (!LayerSizeFits(image->width, image->height)) return PhotoSizeRefused;
    const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    platform::ImageBytes newRgb;
    if (components == ColourComponents) {
        newRgb = std::move(image->pixels);
    } else {
        newRgb.resize(pixels * 3);
        for (size_t p = 0; p < pixels; ++p) std::memset(&newRgb[3 * p], image->pixels[p], 3);
    }
    // The image has decoded: the old mask, replaced anyway, takes the new one when it has its size
    // (loading a photo over one of the same size maps no fresh pages for it).
    ReplaceImage(image->width, image->height, std::move(newRgb), platform::RefilledBytes(mask, pixels, LoadedMask));
    return PhotoOk;
}

bool PhotoLayer::SaveJpeg(std::FILE* file, uint8_t quality) const {
    // libjpeg refuses an empty image as a fatal error, after it may have written part of the file.
    if (width <= 0 || height <= 0 || file == nullptr) return false;
    jpeg_compress_struct compressor{};
    JpegErrorManager errors;
    compressor.err = UseReturningErrors(&errors);
    const uint8_t* pixels = rgb.data();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    auto compress = [&compressor, file, quality, pixels, rowBytes, this] {
        jpeg_create_compress(&compressor);
        jpeg_stdio_dest(&compressor, file);
        compressor.image_width = static_cast<JDIMENSION>(width);
        compressor.image_height = static_cast<JDIMENSION>(height);
        compressor.input_components = 3;
        compressor.in_color_space = JCS_RGB;
        jpeg_set_defaults(&compressor);
        jpeg_set_quality(&compressor, quality, TRUE);
        jpeg_start_compress(&compressor, TRUE);
        while (compressor.next_scanline < compressor.image_height) {
            JSAMPROW row = const_cast<uint8_t*>(pixels + compressor.next_scanline * rowBytes);
            jpeg_write_scanlines(&compressor, &row, 1);
        }
        jpeg_finish_compress(&compressor);
    };
    const bool written = RunJpegStep(reinterpret_cast<j_common_ptr>(&compressor), compress);
    jpeg_destroy_compress(&compressor);
    return written;
}

int SaveLayerJpeg(const char* path, const PhotoLayer* layer) {
    if (path == nullptr || layer == nullptr || layer->width <= 0 || layer->height <= 0) return PhotoFileNotWritten;
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return PhotoFileNotWritten;
    const bool saved = layer->SaveJpeg(file, LayerJpegQuality);
    const bool closed = std::fclose(file) == 0;
    return saved && closed ? PhotoOk : PhotoFileNotWritten;
}

}  // namespace norvax
