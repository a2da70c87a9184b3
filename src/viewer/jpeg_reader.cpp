#include "viewer/jpeg_reader.h"

#include <cstdio>
#include <new>

#include "platform/large_buffers.h"
#include "platform/message_box.h"
#include "viewer/jpeg_errors.h"

#include <jerror.h>

namespace norvax {
bool ReadJpegImage(jpeg_decompress_struct* decompressor, DecodedImage* out) {
    // Every libjpeg call below may leave by longjmp: the step holds only plain values, and the row
    // table lives in libjpeg's image pool, which jpeg_finish_decompress or jpeg_destroy_decompress
    // releases.
    auto decode = [decompressor, out] {
        jpeg_read_header(decompressor, TRUE);
        jpeg_start_decompress(decompressor);

        // At the default full scale the output sizes are the header's width, height and components.
        const int64_t rowBytes = int64_t{decompressor->output_components} * decompressor->output_width;
        const int64_t height = decompressor->output_height;
        if (rowBytes * height > MaxDecodedBytes) ERREXIT1(decompressor, JERR_OUT_OF_MEMORY, 0);
        bool allocated = true;
        try {
            // Advised for huge pages before the first write: mapping a fresh photo-sized buffer
            // 4 KB at a time can cost half as much again as the decoding that fills it. Not
            // cleared: the scanlines below write every row (a truncated file's rows too, which
            // libjpeg fills after its warning), and a fatal error drops the buffer unread.
            out->pixels.resize(static_cast<size_t>(rowBytes * height));
        } catch (const std::bad_alloc&) {
            allocated = false;
        }
        if (!allocated) ERREXIT1(decompressor, JERR_OUT_OF_MEMORY, 1);
        out->rowBytes = static_cast<int32_t>(rowBytes);
        out->width = static_cast<int32_t>(decompressor->output_width);
        out->height = static_cast<int32_t>(height);

        auto rows = static_cast<JSAMPARRAY>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_IMAGE, sizeof(JSAMPROW) * height));
        for (int64_t i = 0; i < height; ++i) rows[i] = out->pixels.data() + i * rowBytes;
        JDIMENSION rowsRead = 0;
        while (decompressor->output_scanline < decompressor->output_height)
            rowsRead += jpeg_read_scanlines(decompressor, rows + rowsRead, decompressor->output_height - rowsRead);
        jpeg_finish_decompress(decompressor);
    };
    return RunJpegStep(reinterpret_cast<j_common_ptr>(decompressor), decode);
}

std::unique_ptr<DecodedImage> LoadJpegFile(const char* path) {
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        platform::ShowMessageBox(JpegLoadFailedCaption, JpegLoadFailedText);
        return nullptr;
    }
    // Zeroed, so that destroying it is safe even when creation fails part way.
    jpeg_decompress_struct decompressor{};
    JpegErrorManager errors;
    decompressor.err = UseReturningErrors(&errors);
    auto create = [&decompressor, file] {
        jpeg_create_decompress(&decompressor);
        jpeg_stdio_src(&decompressor, file);
    };
    auto image = std::make_unique<DecodedImage>();
    const bool decoded = RunJpegStep(reinterpret_cast<j_common_ptr>(&decompressor), create) &&
                         ReadJpegImage(&decompressor, image.get());
    jpeg_destroy_decompress(&decompressor);
    std::fclose(file);
    if (!decoded) return nullptr;
    return image;
}

}  // namespace norvax
