#include <gtest/gtest.h>

#include <filesystem>

#include "photo/photo_workflow.h"
#include "photo_fixture.h"
#include "support/jpeg_files.h"
#include "support/temp_dir.h"
#include "viewer/jpeg_reader.h"

namespace norvax {
namespace {

constexpr uint8_t Grey = 100;
constexpr uint8_t White = 255;

// A layer from colourAt with every mask byte `mask`.
PhotoLayer MakeLayer(int width, int height, uint8_t mask, const std::function<Rgb(int, int)>& colourAt) {
    PhotoLayer layer;
    const std::vector<uint8_t> rgb = RgbImage(width, height, colourAt);
    std::vector<uint8_t> argb;
    for (size_t p = 0; p < rgb.size() / 3; ++p) argb.insert(argb.end(), {mask, rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]});
    layer.SetFromArgb(argb.data(), width, height, 0);
    layer.mask.assign(layer.mask.size(), mask);  // SetFromArgb would store 1 as 2
    return layer;
}

// Checks every pixel of `layer` against expected(x, y) and its mask against expectedMask(x, y).
void ExpectPixels(const PhotoLayer& layer, const std::function<Rgb(int, int)>& expected,
                  const std::function<uint8_t(int, int)>& expectedMask) {
    int wrong = 0;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            const bool same = ColourOf(layer, x, y) == expected(x, y) &&
                              layer.mask[layer.PixelIndex(x, y)] == expectedMask(x, y);
            if (!same && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << ColourOf(layer, x, y) << " mask "
                              << int{layer.mask[layer.PixelIndex(x, y)]} << ", expected " << expected(x, y);
        }
    EXPECT_EQ(wrong, 0);
}

Rgb Level(uint8_t v) { return {v, v, v}; }

// Where neither layer is usable the combining methods paint 30-pixel tiles numbered row by row: a
// checkerboard white at the top left for a width of 90, vertical grey-white stripes for 60.
TEST(Compositing, BackgroundIsACheckerboardOrStripesByWidth) {
    const PhotoLayer wide = MakeLayer(90, 75, 0, [](int, int) { return Rgb{1, 2, 3}; });
    const auto checkerboard = wide.ComposeOver(wide);
    ExpectPixels(*checkerboard, [](int x, int y) { return Level((x / 30 + y / 30) % 2 == 0 ? White : Grey); },
                 [](int, int) { return uint8_t{0}; });

    const PhotoLayer narrow = MakeLayer(60, 75, 0, [](int, int) { return Rgb{1, 2, 3}; });
    for (const auto& composite : {narrow.BlendByMask(narrow), narrow.BlendByFactor(narrow, 0.5f)})
        ExpectPixels(*composite, [](int x, int) { return Level(x < 30 ? Grey : White); },
                     [](int, int) { return uint8_t{0}; });
}

TEST(Compositing, ComposeOverItselfCopiesUsablePixels) {
    // Usable left of x = 40, excluded from there on.
    PhotoLayer layer = MakeLayer(90, 40, 1, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 77}; });
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 90; ++x) layer.mask[layer.PixelIndex(x, y)] = 0;
    const auto composite = layer.ComposeOver(layer);
    ExpectPixels(
        *composite,
        [](int x, int y) { return x < 40 ? Rgb{uint8_t(x), uint8_t(y), 77} : Level((x / 30 + y / 30) % 2 ? Grey : White); },
        [](int x, int) { return uint8_t(x < 40 ? 1 : 0); });
}

TEST(Compositing, BlendsTakeThisLayerTheOtherOrAMixture) {
    // This layer: usable on the left half. Other: usable on the top half. Pixels 60 wide, 4 high.
    PhotoLayer mine = MakeLayer(60, 4, 1, [](int, int) { return Rgb{200, 100, 40}; });
    PhotoLayer theirs = MakeLayer(60, 4, 1, [](int, int) { return Rgb{20, 60, 240}; });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x >= 30) mine.mask[mine.PixelIndex(x, y)] = 0;
            if (y >= 2) theirs.mask[theirs.PixelIndex(x, y)] = 0;
        }
    const Rgb background = Level(White);  // x >= 30 in the top band
    auto region = [&](Rgb both, Rgb mineOnly, Rgb theirsOnly) {
        return [=](int x, int y) { return x < 30 ? (y < 2 ? both : mineOnly) : (y < 2 ? theirsOnly : background); };
    };
    auto masks = [](int x, int y) { return uint8_t(x < 30 || y < 2 ? 1 : 0); };
    const Rgb m{200, 100, 40};
    const Rgb t{20, 60, 240};
    ExpectPixels(*mine.BlendByFactor(theirs, 1.0f), region(m, m, t), masks);
    ExpectPixels(*mine.BlendByFactor(theirs, 0.0f), region(t, Level(0), t), masks);
    ExpectPixels(*mine.BlendByFactor(theirs, 0.5f), region({110, 80, 140}, {100, 50, 20}, t), masks);
    // Out of byte range the truncated integer keeps its low byte: 2 x 200 - 20 = 380 is 124,
    // 2 x 40 - 240 = -160 is 96.
    ExpectPixels(*mine.BlendByFactor(theirs, 2.0f), region({124, 140, 96}, {144, 200, 80}, t), masks);
    ExpectPixels(*mine.BlendByMask(theirs), region(m, m, t), masks);

    // Mask bytes other than 1 weigh this layer by alpha / 255 (255 is full weight).
    for (int y = 0; y < 2; ++y) {
        mine.mask[mine.PixelIndex(0, y)] = 255;
        mine.mask[mine.PixelIndex(1, y)] = 51;
    }
    const auto weighted = mine.BlendByMask(theirs);
    EXPECT_EQ(ColourOf(*weighted, 0, 0), m);
    EXPECT_EQ(ColourOf(*weighted, 1, 0), (Rgb{56, 68, 200}));
}

TEST(Compositing, SmallerOtherLayerCountsAsExcludedBeyondItsEnd) {
    const PhotoLayer mine = MakeLayer(60, 2, 0, [](int, int) { return Rgb{1, 1, 1}; });
    const PhotoLayer theirs = MakeLayer(60, 1, 1, [](int, int) { return Rgb{9, 8, 7}; });
    ExpectPixels(*mine.ComposeOver(theirs), [](int x, int y) { return y == 0 ? Rgb{9, 8, 7} : Level(x < 30 ? Grey : White); },
                 [](int, int y) { return uint8_t(y == 0 ? 1 : 0); });
}

TEST(Compositing, CutSelectionPaintsFifteenPixelSquares) {
    PhotoLayer layer = MakeLayer(50, 35, 1, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 5}; });
    const PhotoLayer before = layer;
    const SelectionBuffer none(50 * 35, 0);
    layer.CutSelection(none.data());
    EXPECT_EQ(Bytes(layer.rgb), Bytes(before.rgb));
    EXPECT_EQ(layer.mask, before.mask);
    const SelectionBuffer all(50 * 35, 1);
    layer.CutSelection(all.data());
    ExpectPixels(layer, [](int x, int y) { return Level((x / 15 + y / 15) % 2 == 0 ? White : Grey); },
                 [](int, int) { return uint8_t{0}; });
}

// Two generated 1600 x 3100 images. The second has a flat bottom-left block around the fixed seed
// (100, 3000), so the grown region is that block; elsewhere it carries a steep pattern.
TEST(RunPhotoWorkflow, ComposesTheRegionAndWritesBothFiles) {
    testing::InTempDir dir;
    constexpr int Width = 1600;
    constexpr int Height = 3100;
    auto inBlock = [](int x, int y) { return x < 400 && y >= 2800; };
    const Rgb firstColour{30, 140, 220};
    testing::WriteJpegFile("first.jpg", Width, Height, 3, RgbImage(Width, Height, [&](int, int) { return firstColour; }), 90);
    testing::WriteJpegFile("second.jpg", Width, Height, 3, RgbImage(Width, Height, [&](int x, int y) {
                               if (inBlock(x, y)) return Rgb{90, 60, 30};
                               const uint8_t v = (x / 8 + y / 8) % 2 == 0 ? 40 : 160;
                               return Rgb{v, uint8_t(v / 2), 0};
                           }), 90);

    const char* names[] = {"first.jpg", "second.jpg", "out.jpg"};
    ASSERT_EQ(RunPhotoWorkflow(4, names), 0);

    const auto composite = LoadJpegFile("out.jpg");
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->width, Width);
    ASSERT_EQ(composite->height, Height);
    auto at = [&](const DecodedImage& image, int x, int y) {
        const uint8_t* p = &image.pixels[static_cast<size_t>(y) * image.rowBytes + 3 * x];
        return Rgb{p[0], p[1], p[2]};
    };
    auto near = [](Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    // Inside the region the first image; outside, the second turned grey and 1.3 times brighter
    // (its channel maximum 40 or 160 becomes 52 or 208).
    for (const auto& [x, y] : {std::pair{200, 2950}, std::pair{10, 3090}, std::pair{390, 2810}})
        EXPECT_TRUE(near(at(*composite, x, y), firstColour, 6)) << at(*composite, x, y);
    EXPECT_TRUE(near(at(*composite, 450, 2950), Level(52), 6)) << at(*composite, 450, 2950);
    EXPECT_TRUE(near(at(*composite, 803, 1203), Level(52), 6)) << at(*composite, 803, 1203);
    EXPECT_TRUE(near(at(*composite, 811, 1203), Level(208), 6)) << at(*composite, 811, 1203);

    const auto reduced = LoadJpegFile("Ridotta.jpg");
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->width, 200);
    EXPECT_EQ(reduced->height, 300);
    const Rgb sample = at(*reduced, 100, 150);
    EXPECT_NEAR(sample.r, sample.g, 12);
    EXPECT_NEAR(sample.g, sample.b, 12);
}

TEST(RunPhotoWorkflow, InputThatDoesNotLoadWritesNothing) {
    testing::InTempDir dir;
    testing::StreamCapture err(STDERR_FILENO);
    EXPECT_EQ(RunPhotoWorkflow(0, nullptr), -3);  // no "prova.jpg" here
    err.Finish();
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace norvax
