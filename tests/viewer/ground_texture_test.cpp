/*
 * Loads small JPEG files as the ground texture and reads the result back from GL to check texels,
 * filters, wrapping and mipmaps. The fixture gives each test a window with a GL context before the
 * body runs, since the loader and the readback both act on the current context. Tests write their
 * files under relative paths and load them through the viewer's own path constants. Failed loads
 * are checked through the recorded message boxes and through texture names that must keep their
 * values.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/message_box.h"
#include "support/jpeg_files.h"
#include "support/temp_dir.h"
#include "viewer/gl_context.h"
#include "viewer/ground_texture.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

using platform::MessageBoxRecorder;

// Lossy coding of solid rows at quality 100, then GLU's scaling within each row, stay this close.
constexpr int TextureTolerance = 8;

class GroundTexture : public testing::ViewerWindowTest {
protected:
    // The base class comes first, as window is used right after it. MakeViewerContext receives
    // only the viewer state, so the window has to be stored there beforehand.
    void SetUp() override {
        ViewerWindowTest::SetUp();
        Viewer().ViewerWindow = window;
        MakeViewerContext(Viewer());
    }
    // Level 0 of the bound texture as RGB rows, with its size.
    std::vector<uint8_t> LevelZero(GLint* width, GLint* height) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
        // The buffer holds tightly packed RGB rows, so the pack alignment must be 1 before the
        // readback. With GL's default of 4, two texels would take 8 bytes instead of 6, and later
        // rows would land shifted and run past the end of the vector.
        std::vector<uint8_t> texels(static_cast<std::size_t>(*width) * *height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }

    testing::InTempDir directory;
};

// Rows of one colour each, five pixels wide: 15 bytes a row, so a 4-byte row alignment would shear
// every row after the first.
const std::vector<std::array<uint8_t, 3>> RowColours = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {250, 250, 250},
                                                        {250, 250, 10}, {10, 250, 250}, {120, 120, 120}, {5, 5, 5}};

std::vector<uint8_t> StripedImage() {
    std::vector<uint8_t> pixels;
    for (const auto& colour : RowColours)
        for (int x = 0; x < 5; ++x) pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

TEST_F(GroundTexture, RowsOfOddWidthAreUploadedUnshearedWithTheirMipmaps) {
    std::filesystem::create_directory("Textures");
    testing::WriteJpegFile("Textures/Grass.jpg", 5, 8, 3, StripedImage());
    ASSERT_TRUE(LoadTexture(&Viewer().TextureId, TexturesGrassTexturePath, 0));
    ASSERT_NE(Viewer().TextureId, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), Viewer().TextureId);
    GLint width = 0, height = 0;
    const std::vector<uint8_t> texels = LevelZero(&width, &height);
    // Eight is a power of two, so image rows and texel rows match one to one. The width of five is
    // not, so the loop uses the width read back from GL.
    ASSERT_EQ(height, 8);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(texels[(static_cast<std::size_t>(row) * width + x) * 3 + c], RowColours[row][c],
                            TextureTolerance)
                    << "row " << row << " texel " << x << " component " << c;
    GLint minFilter = 0, magFilter = 0, wrap = 0, levelOneWidth = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    // GL reports width 0 for a level that was not defined, so half the base width shows that the
    // mipmap chain was built.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(levelOneWidth, width / 2);
}

TEST_F(GroundTexture, GreyscaleFileIsExpandedToRgbOnTheDriveRelativePath) {
    testing::WriteJpegFile("Grass.jpg", 4, 4, 1, std::vector<uint8_t>(16, 180));
    ASSERT_TRUE(LoadTexture(&Viewer().TextureId, GrassTexturePath, 0));
    GLint width = 0, height = 0;
    const std::vector<uint8_t> texels = LevelZero(&width, &height);
    // The 16 grey bytes must come back as 48, with the grey value repeated in R, G and B.
    ASSERT_EQ(texels.size(), 4u * 4u * 3u);
    for (uint8_t value : texels) EXPECT_NEAR(value, 180, 2);
}

TEST_F(GroundTexture, TextureThatCannotBeUsedShowsItsBoxAndTheCallerGoesOn) {
    std::filesystem::create_directory("Textures");
    testing::WriteJpegFile("Textures/Grass.jpg", 4, 4, 4, std::vector<uint8_t>(64, 90));  // CMYK
    const struct {
        const char* name;
        const char* path;
        std::size_t boxes;
    } cases[] = {
        {"MissingFile", GrassTexturePath, 1},
        {"FourComponents", TexturesGrassTexturePath, 1},
        {"NullPath", nullptr, 0},
    };
    // Only Textures/Grass.jpg was written, so the path without the folder finds no file, while the
    // CMYK file is found but refused. A null path fails without a box. The recorder is new for
    // each case, so its count starts from zero, and the values 11 and 7 show that a failed load
    // writes to neither name.
    for (const auto& c : cases) {
        MessageBoxRecorder boxes;
        uint32_t names[2] = {11, 7};
        EXPECT_FALSE(LoadTexture(names, c.path, 1)) << c.name;
        EXPECT_EQ(names[0], 11u) << c.name;
        EXPECT_EQ(names[1], 7u) << c.name;
        const auto records = boxes.Records();
        ASSERT_EQ(records.size(), c.boxes) << c.name;
        for (const auto& record : records) {
            EXPECT_EQ(record.caption, "Error");
            EXPECT_EQ(record.text, "Unable to load JPG File!");
        }
    }
}

}  // namespace
}  // namespace norvax
