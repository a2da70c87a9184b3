/*
 * Creates JPEG files for tests from raw pixels and reads or writes whole files as bytes. The
 * compressor calls follow libjpeg's required order: error handler, creation, destination, image
 * description, defaults, overrides, then scanlines.
 */
#include "support/jpeg_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>

namespace norvax::testing {

void WriteJpegFile(const std::filesystem::path& path, int width, int height, int components,
                   const std::vector<uint8_t>& pixels, int quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot create " + path.string());
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors;
    // libjpeg's standard handler exits the process on a fatal error, so the calls below have no
    // failure results to check.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = components;
    // Set before jpeg_set_defaults, which derives the file's own colour space from it.
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    // The defaults halve chroma resolution for RGB input, so this has to follow them; factors of 1
    // keep every component at full size.
    for (int c = 0; c < compressor.num_components; ++c) {
        compressor.comp_info[c].h_samp_factor = 1;
        compressor.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&compressor, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * components;
    while (compressor.next_scanline < compressor.image_height) {
        // jpeg_write_scanlines advances next_scanline, which moves this pointer down the image.
        // `pixels` must hold width * height * components bytes. The cast is needed because libjpeg
        // takes non-const rows.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + compressor.next_scanline * rowBytes;
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::fclose(file);
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace norvax::testing
