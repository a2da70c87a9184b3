/*
 * Turns pixels read from a host window into PNG files through libpng. SaveFrame reads the window,
 * counts the pixels that are not black and hands the same buffer to WritePng, whose result decides
 * which message is printed.
 */
#include "demo_frames.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "norvaxlib2.h"

namespace {

constexpr int PixelBytes = 4;  // R, G, B, A as the window surface gives them

}  // namespace

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // A libpng error in the calls below jumps back here with a non-zero value, so the block is
    // skipped and `written` stays false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // libpng takes one pointer per row; these point into `rgba`, so no pixels are copied.
        std::vector<png_bytep> rows(height);
        for (int row = 0; row < height; ++row)
            rows[row] = const_cast<png_bytep>(rgba.data() + static_cast<size_t>(row) * width * PixelBytes);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed even after a failed write, and a failure to
    // flush also counts as failure.
    return std::fclose(file) == 0 && written;
}

void SaveFrame(void* window, int width, int height, const std::filesystem::path& folder, const char* name,
               const char* what) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * PixelBytes);
    if (!NvxHostReadPixels(window, rgba.data(), static_cast<int>(rgba.size()))) {
        std::printf("  could not read the window for %s\n", name);
        return;
    }
    size_t lit = 0;  // pixels that are not the black background
    for (size_t k = 0; k < rgba.size(); k += PixelBytes)
        if (rgba[k] != 0 || rgba[k + 1] != 0 || rgba[k + 2] != 0) ++lit;
    const std::string path = (folder / name).string();
    if (WritePng(path, rgba, width, height))
        std::printf("  %s: %s (%.1f%% of the frame shows terrain)\n", name, what, 100.0 * lit / (rgba.size() / 4));
    else
        std::printf("  could not write %s\n", path.c_str());
}
