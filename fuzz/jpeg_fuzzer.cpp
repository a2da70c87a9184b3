// JPEG loading: damaged files through the photo layers (load, then save), the viewer's reader and
// the ground texture of a GL context, and UTF-16 paths that may hold unpaired surrogates.
#include <GL/gl.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "fuzz_input.h"
#include "norvaxlib2.h"
#include "photo/layer_table.h"
#include "platform/gl_platform.h"
#include "platform/window_system.h"
#include "viewer/ground_texture.h"
#include "viewer/jpeg_errors.h"
#include "viewer/jpeg_reader.h"

namespace {

using norvax::fuzz::HostileInput;
using namespace norvax::platform;

// Largest image an input may declare (pixels), so that one input stays small and fast; the ground
// texture, whose mipmaps are built on the CPU, takes smaller ones only.
constexpr int64_t MaxPixels = 1 << 18;
constexpr int64_t MaxTexturePixels = 1 << 14;

constexpr char FileName[] = "in.jpg";
constexpr char SavedName[] = "out.jpg";

// The declared size of a JPEG, from its header alone; false when libjpeg cannot read one.
bool DeclaredSize(const std::vector<uint8_t>& bytes, int64_t* pixels) {
    jpeg_decompress_struct decompressor;
    norvax::JpegErrorManager errors;
    decompressor.err = norvax::UseReturningErrors(&errors);
    errors.standard.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&decompressor);
    auto read = [&] {
        jpeg_mem_src(&decompressor, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&decompressor, TRUE);
    };
    const bool read_ok = !bytes.empty() && norvax::RunJpegStep(reinterpret_cast<j_common_ptr>(&decompressor), read);
    *pixels = read_ok ? static_cast<int64_t>(decompressor.image_width) * decompressor.image_height : 0;
    jpeg_destroy_decompress(&decompressor);
    return read_ok;
}

// A small colour or grey JPEG of the input's pixels, then damaged: bytes changed or cut off.
std::vector<uint8_t> MadeJpeg(HostileInput& in) {
    const int width = in.Between(1, 24), height = in.Between(1, 24);
    const bool grey = in.Flag();
    const int components = grey ? 1 : 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * components);
    for (uint8_t& p : pixels) p = in.Byte();
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&compressor, &buffer, &length);
    compressor.image_width = width;
    compressor.image_height = height;
    compressor.input_components = components;
    compressor.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, in.Between(1, 100), TRUE);
    if (in.Flag()) jpeg_simple_progression(&compressor);
    jpeg_start_compress(&compressor, TRUE);
    for (int row = 0; row < height; ++row) {
        JSAMPROW line = pixels.data() + static_cast<size_t>(row) * width * components;
        jpeg_write_scanlines(&compressor, &line, 1);
    }
    jpeg_finish_compress(&compressor);
    std::vector<uint8_t> bytes(buffer, buffer + length);
    jpeg_destroy_compress(&compressor);
    std::free(buffer);
    for (int changes = in.Between(0, 6); changes > 0 && !bytes.empty(); --changes)
        bytes[in.Between(0, static_cast<int>(bytes.size()) - 1)] = in.Byte();
    if (in.Flag()) bytes.resize(in.Between(0, static_cast<int>(bytes.size())));
    return bytes;
}

// A NUL-terminated UTF-16 path: the file's name, perhaps with an unpaired surrogate or a name
// that does not exist.
std::u16string Path(HostileInput& in, const char* name) {
    std::u16string path(name, name + std::char_traits<char>::length(name));
    switch (in.Between(0, 5)) {
        case 0: {
            const int at = in.Between(0, static_cast<int>(path.size()));
            const int surrogate = (in.Flag() ? 0xD800 : 0xDC00) + in.Between(0, 0x3FF);
            path.insert(path.begin() + at, static_cast<char16_t>(surrogate));
            break;
        }
        case 1:
            path = u"nessuno/" + path;
            break;
        case 2:
            path = u"\u00e8\u20ac" + path;  // characters beyond ASCII
            break;
        default:
            break;
    }
    return path;
}

// A GL context of its own for the ground texture, made once and kept current.
bool TextureContext() {
    static const bool made = [] {
        HWND window = static_cast<HWND>(NvxHostCreateWindow(8, 8));
        if (window == nullptr) return false;
        HDC dc = GetDC(window);
        PIXELFORMATDESCRIPTOR wanted{};
        wanted.nSize = sizeof wanted;
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.cColorBits = 32;
        wanted.cDepthBits = 24;
        SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted);
        HGLRC context = wglCreateContext(dc);
        return context != nullptr && wglMakeCurrent(dc, context);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    norvax::fuzz::EnterPrivateDirectory("norvax-jpeg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    const int route = in.Between(0, 3);
    const std::vector<uint8_t> bytes = in.Flag() ? MadeJpeg(in) : in.Take(in.Between(0, 4096));
    int64_t pixels = 0;
    if (DeclaredSize(bytes, &pixels) && pixels > MaxPixels) return 0;
    if (std::FILE* file = std::fopen(FileName, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    switch (route) {
        case 0:
        case 1: {
            const int slot = in.Flag() ? 3 : in.Size(100);
            const int result = PH_SetLayer_fromFile(slot, Path(in, FileName).c_str());
            if (result != NORVAX_PH_OK && result != NORVAX_PH_EMPTY_SLOT && result != NORVAX_PH_SIZE_REFUSED &&
                result != NORVAX_PH_FILE_NOT_READ && result != NORVAX_PH_INVALID_PATH)
                std::abort();
            if (route == 1 || in.Flag()) {
                const int saving = in.Flag() ? slot : in.Size(100);
                const int saved = PH_SaveJpg(saving, Path(in, SavedName).c_str());
                if (saved != NORVAX_PH_OK && saved != NORVAX_PH_EMPTY_SLOT && saved != NORVAX_PH_FILE_NOT_WRITTEN &&
                    saved != NORVAX_PH_INVALID_PATH)
                    std::abort();
            }
            PH_Init();
            break;
        }
        case 2: {
            const std::unique_ptr<norvax::DecodedImage> image = norvax::LoadJpegFile(FileName);
            if (image && norvax::ComponentCount(*image) == 1) norvax::GreyToRgb(image->pixels);
            break;
        }
        default: {
            if (pixels > MaxTexturePixels || !TextureContext()) break;
            uint32_t names[1] = {0};
            norvax::LoadTexture(names, FileName, 0);
            if (names[0] != 0) glDeleteTextures(1, names);
        }
    }
    return 0;
}
