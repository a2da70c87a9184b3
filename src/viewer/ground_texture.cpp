#include "viewer/ground_texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>
#include <type_traits>

#include "platform/message_box.h"
#include "platform/paths.h"

namespace norvax {
namespace {

constexpr GLint RgbComponents = 3;

static_assert(std::is_same_v<GLuint, uint32_t>, "texture names are stored as GL names");

}  // namespace

int32_t ComponentCount(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0) return 0;
    const int32_t components = image.rowBytes / image.width;
    const bool wholeRows = image.rowBytes == components * image.width &&
                           image.pixels.size() == static_cast<std::size_t>(image.rowBytes) * image.height;
    return wholeRows ? components : 0;
}

std::vector<uint8_t> GreyToRgb(const platform::ImageBytes& grey) {
    std::vector<uint8_t> rgb;
    rgb.reserve(grey.size() * RgbComponents);
    for (uint8_t value : grey) rgb.insert(rgb.end(), RgbComponents, value);
    return rgb;
}

bool LoadTexture(uint32_t* names, const char* path, int32_t k) {
    if (path == nullptr || names == nullptr) return false;
    const std::string hostPath = platform::HostPathFromWindows(path);
    const std::unique_ptr<DecodedImage> image = LoadJpegFile(hostPath.c_str());
    // The reader has already said why (its box, or libjpeg's message).
    if (!image) return false;
    const int32_t components = ComponentCount(*image);
    std::vector<uint8_t> expanded;
    if (components == 1) {
        expanded = GreyToRgb(image->pixels);
    } else if (components != RgbComponents) {
        // A texture that cannot be used shows the box of a file that does not open.
        platform::ShowMessageBox(JpegLoadFailedCaption, JpegLoadFailedText);
        return false;
    }
    const uint8_t* rgb = components == 1 ? expanded.data() : image->pixels.data();
    // Without a current context this does nothing and names[k] keeps its value.
    glGenTextures(1, names + k);
    glBindTexture(GL_TEXTURE_2D, names[k]);
    // Rows are 3 x width bytes with no padding, whatever the width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, RgbComponents, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                      rgb);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

}  // namespace norvax
