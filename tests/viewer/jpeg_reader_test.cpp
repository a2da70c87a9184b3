#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/message_box.h"
#include "support/jpeg_files.h"
#include "support/temp_dir.h"
#include "viewer/jpeg_reader.h"

namespace norvax {
namespace {

using testing::ReadFileBytes;
using testing::StreamCapture;
using testing::TempDir;
using testing::WriteFileBytes;
using testing::WriteJpegFile;

// Lossy decoding of a quality-100 file without chroma subsampling stays this close.
constexpr int JpegTolerance = 3;

int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

void ExpectPixelsNear(const platform::ImageBytes& actual, const std::vector<uint8_t>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], JpegTolerance) << "byte " << i;
}

// Rows come top-down, tightly packed: R, G, B for a colour file, one byte for a greyscale one.
TEST(LoadJpegFile, GivesTheImagesOwnComponentsPerPixel) {
    struct Case {
        const char* name;
        int width, height, components;
        std::vector<uint8_t> pixels;
    };
    const Case cases[] = {
        {"colour 2 x 1", 2, 1, 3, {200, 40, 10, 20, 90, 230}},
        {"grey 5 x 3", 5, 3, 1, {30, 35, 40, 45, 50, 90, 95, 100, 105, 110, 150, 155, 160, 165, 170}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.Path() / (std::string(c.name) + ".jpg");
        WriteJpegFile(path, c.width, c.height, c.components, c.pixels);
        const auto image = LoadJpegFile(path.c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rowBytes, c.width * c.components);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        ExpectPixelsNear(image->pixels, c.pixels);
    }
}

TEST(LoadJpegFile, MissingFileShowsTheBoxAndAnswersNull) {
    TempDir dir;
    platform::MessageBoxRecorder boxes;
    StreamCapture err(STDERR_FILENO);
    EXPECT_EQ(LoadJpegFile((dir.Path() / "absent.jpg").c_str()), nullptr);
    EXPECT_EQ(LoadJpegFile(nullptr), nullptr);
    err.Finish();
    const auto records = boxes.Records();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records) {
        EXPECT_EQ(record.caption, "Error");
        EXPECT_EQ(record.text, "Unable to load JPG File!");
    }
}

// Files that open but do not decode: libjpeg's message goes to standard error, the reader answers
// null instead of ending the process, and the file and decompressor are released.
TEST(LoadJpegFile, UndecodableFileAnswersNullWithLibjpegMessage) {
    TempDir dir;
    std::vector<uint8_t> pixels(16 * 16 * 3, 128);
    WriteJpegFile(dir.Path() / "good.jpg", 16, 16, 3, pixels);
    std::vector<uint8_t> headerOnly = ReadFileBytes(dir.Path() / "good.jpg");
    headerOnly.resize(40);
    WriteFileBytes(dir.Path() / "cut.jpg", headerOnly);
    // The frame header claims 60000 x 60000 pixels: 10.8 GB, refused before any allocation.
    std::vector<uint8_t> huge = ReadFileBytes(dir.Path() / "good.jpg");
    for (size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 60000 >> 8;
            huge[i + 6] = huge[i + 8] = 60000 & 0xFF;
            break;
        }
    WriteFileBytes(dir.Path() / "huge.jpg", huge);
    const std::string text = "not an image\n";
    WriteFileBytes(dir.Path() / "notes.jpg", std::vector<uint8_t>(text.begin(), text.end()));

    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"notes.jpg", "Not a JPEG file: starts with 0x6e 0x6f\n"},
        {"cut.jpg", "Premature end of JPEG file\nJPEG datastream contains no image\n"},
        {"huge.jpg", "Insufficient memory (case 0)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::MessageBoxRecorder boxes;
        const int descriptors = OpenDescriptorCount();
        StreamCapture err(STDERR_FILENO);
        EXPECT_EQ(LoadJpegFile((dir.Path() / c.file).c_str()), nullptr);
        EXPECT_EQ(err.Finish(), c.message);
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        EXPECT_TRUE(boxes.Records().empty());
    }
}

// Damaged scan data is a warning: decoding goes on to a full image, and of the warnings only the
// first reaches standard error.
TEST(LoadJpegFile, TruncatedScanDecodesWithTheFirstWarningOnly) {
    TempDir dir;
    std::vector<uint8_t> pixels(64 * 64 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 % 251);
    WriteJpegFile(dir.Path() / "full.jpg", 64, 64, 3, pixels);
    std::vector<uint8_t> bytes = ReadFileBytes(dir.Path() / "full.jpg");
    bytes.resize(bytes.size() * 2 / 3);
    WriteFileBytes(dir.Path() / "half.jpg", bytes);

    StreamCapture err(STDERR_FILENO);
    const auto image = LoadJpegFile((dir.Path() / "half.jpg").c_str());
    EXPECT_EQ(err.Finish(), "Premature end of JPEG file\n");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
    EXPECT_EQ(image->pixels.size(), 64u * 64u * 3u);
}

}  // namespace
}  // namespace norvax
