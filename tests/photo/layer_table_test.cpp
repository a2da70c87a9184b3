/*
 * Checks the table of layer slots and the layer operations that need no image file: creating,
 * filling, exporting, resampling and resetting, plus the conversion of UTF-16 paths. Slots run
 * from 0 to 99, and PH_Init empties them all except 99, which holds the work layer. Result codes
 * separate a bad or empty slot (-1) from a bad size or a null buffer (-2), and a refused call must
 * leave the slot as it was. The resampling and path tests call their functions directly and need
 * no table.
 */
#include <gtest/gtest.h>

#include <climits>

#include "photo/narrow_path.h"
#include "photo_fixture.h"

namespace norvax {
namespace {

using LayerTableTest = PhotoLayersTest;

TEST_F(LayerTableTest, AfterInitOnlySlot99HoldsTheEmptyWorkLayer) {
    // Slot 5 is filled first so that PH_Init has a layer to remove.
    PH_SetLayer(5, 2, 2);
    PH_Init();
    uint8_t out[4] = {7, 7, 7, 7};
    for (int slot = 0; slot < 99; ++slot) EXPECT_EQ(PH_GetRGBA_fromLayer(slot, out), -1) << slot;
    EXPECT_EQ(PH_GetRGBA_fromLayer(99, out), 0);
    // The work layer has no pixels, so its export succeeds without writing a byte. That is how an
    // empty layer differs from an empty slot, which gives -1.
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(LayerInSlot(99), PhotoLayers().workLayer.get());
    EXPECT_EQ(LayerInSlot(99)->width, 0);
    EXPECT_EQ(LayerInSlot(99)->height, 0);
}

TEST_F(LayerTableTest, ArgbExportPutsAlphaFirst) {
    // A 3 x 2 layer exports 24 bytes; pixel (2, 1) is pixel 5, at bytes 20 to 23.
    SetSlot(0, 3, 2, [](int x, int y) { return Rgb{uint8_t(10 * x + y), uint8_t(100 + x), uint8_t(200 + y)}; });
    // The 25th byte is a guard: the export may write 24 bytes, and 0xEE must still stand behind
    // them.
    std::vector<uint8_t> out(25, 0xEE);
    EXPECT_EQ(PH_GetRGBA_fromLayer(0, out.data()), 0);
    // At (2, 1) the colour function gives red 10 x 2 + 1 = 21, green 102 and blue 201, behind an
    // alpha of 255.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 20, out.begin() + 24), (std::vector<uint8_t>{255, 21, 102, 201}));
    for (int p = 0; p < 6; ++p) EXPECT_EQ(out[4 * p], 255) << p;
    EXPECT_EQ(out[24], 0xEE);
    int width = -1, height = -1;
    GetRgbaWithSize(0, out.data(), &width, &height);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    GetRgbaWithSize(8, out.data(), &width, &height);
    // Slot 8 is empty, so width still holds the 3 from the call before: a failed export leaves the
    // caller's size alone.
    EXPECT_EQ(width, 3);

    // A blank layer has mask 1, which also exports as 255, over black.
    EXPECT_EQ(PH_SetLayer(1, 3, 2), 0);
    EXPECT_EQ(PH_GetRGBA_fromLayer(1, out.data()), 0);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4 * p, out.begin() + 4 * p + 4),
                  (std::vector<uint8_t>{255, 0, 0, 0}));
}

TEST_F(LayerTableTest, ArgbInputKeepsAlphaAsMaskWithOneStoredAsTwo) {
    const uint8_t argb[] = {0, 1, 2, 3, 1, 4, 5, 6, 128, 7, 8, 9, 255, 10, 11, 12};
    PhotoLayer layer;
    EXPECT_EQ(layer.SetFromArgb(argb, 2, 2, 0), 0);
    EXPECT_EQ(layer.mask, (std::vector<uint8_t>{0, 2, 128, 255}));
    EXPECT_EQ(Bytes(layer.rgb), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    std::vector<uint8_t> out(16);
    layer.ExportArgb(out.data());
    // Alpha does not survive the round trip. Export only tells zero from non-zero, so the masks 2
    // and 128 both come out as 255, while mask 0 stays 0 and keeps its colour.
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12}));
}

// Slot numbers outside the table and sizes a layer cannot hold are refused; the layer stays.
TEST_F(LayerTableTest, BadSlotsAndSizesAreRefusedLeavingTheLayer) {
    SetSlot(0, 2, 1, [](int, int) { return Rgb{9, 8, 7}; });
    // Six bytes are enough for 2 x 1 pixels only. The oversized requests below pass the same
    // buffer, so they must be refused before any pixel is read.
    const uint8_t rgb[6] = {};
    uint8_t out[8];
    for (int slot : {-1, 100, INT_MIN}) {
        EXPECT_EQ(PH_SetLayer(slot, 2, 2), -1);
        EXPECT_EQ(PH_SetLayer_fromRGB(slot, rgb, 2, 1), -1);
        EXPECT_EQ(PH_GetRGBA_fromLayer(slot, out), -1);
        EXPECT_EQ(PH_CreateFromArea(slot, 0, 1, 1, 0, 0, 1, 1), -1);
        EXPECT_EQ(PH_CreateFromArea(0, slot, 1, 1, 0, 0, 1, 1), -1);
        EXPECT_EQ(PH_SaveJpg(slot, u"x.jpg"), -1);
        EXPECT_EQ(PH_SetLayer_fromFile(slot, u"x.jpg"), -1);
        // These three calls are not checked for a result; they only have to return for a slot
        // outside the table, and the layer in slot 0 is compared at the end.
        PH_Start_HSV_Elab(slot);
        PH_Correggi_lum(slot, 2.0f);
        PH_End_HSV_Elab(slot);
    }
    // The narrowest case is 16384 x 32768 = 536870912 pixels: three bytes each still fit in an
    // int, but four bytes each make 2147483648, one more than INT_MAX.
    struct Size {
        int width, height;
    };
    // INT_MAX x INT_MAX: its byte count passes even 64 bits.
    for (const Size size :
         {Size{-1, 4}, Size{4, -1}, Size{50000, 50000}, Size{INT_MAX, 1}, Size{16384, 32768}, Size{INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        EXPECT_EQ(PH_SetLayer(0, size.width, size.height), -2);
        EXPECT_EQ(PH_SetLayer_fromRGB(0, rgb, size.width, size.height), -2);
        EXPECT_EQ(PH_CreateFromArea(0, 0, size.width, size.height, 0, 0, 1, 1), -2);
        // An empty slot stays empty.
        EXPECT_EQ(PH_SetLayer(3, size.width, size.height), -2);
        EXPECT_EQ(PH_SetLayer_fromRGB(3, rgb, size.width, size.height), -2);
        EXPECT_EQ(PH_CreateFromArea(3, 0, size.width, size.height, 0, 0, 1, 1), -2);
        EXPECT_EQ(LayerInSlot(3), nullptr);
    }
    EXPECT_EQ(PH_SetLayer_fromRGB(0, nullptr, 2, 1), -2);
    EXPECT_EQ(PH_GetRGBA_fromLayer(0, nullptr), -2);
    const PhotoLayer& layer = *LayerInSlot(0);
    EXPECT_EQ(layer.width, 2);
    EXPECT_EQ(layer.height, 1);
    EXPECT_EQ(ColourOf(layer, 1, 0), (Rgb{9, 8, 7}));
    EXPECT_EQ(layer.mask, (std::vector<uint8_t>{255, 255}));
    EXPECT_TRUE(layer.hsv.empty());
}

TEST_F(LayerTableTest, ReplacingTheImageDropsSelectionAndHsvCopy) {
    SetSlot(0, 4, 4, [](int, int) { return Rgb{50, 60, 70}; });
    // A successful wand stores one selection buffer that the layer and the work layer share, so
    // dropping it from the layer further down does not take it from the work layer.
    ASSERT_EQ(PH_MagicWand(0, 1, 1, 5, 9), 0);
    PH_Start_HSV_Elab(0);
    ASSERT_NE(LayerInSlot(0)->sel, nullptr);
    ASSERT_FALSE(LayerInSlot(0)->hsv.empty());
    EXPECT_EQ(PH_SetLayer(0, 2, 3), 0);
    EXPECT_EQ(LayerInSlot(0)->sel, nullptr);
    EXPECT_TRUE(LayerInSlot(0)->hsv.empty());
    // The work layer keeps the buffer of the last selection; PH_Init releases it once.
    EXPECT_NE(PhotoLayers().workLayer->sel, nullptr);
    PH_Init();
    EXPECT_EQ(PhotoLayers().workLayer->sel, nullptr);
}

TEST(ResampleArea, SamplesByTruncatedRunningFloatPositions) {
    PhotoLayer source;
    // Red holds the column and green the row, so each output pixel tells which source pixel it was
    // taken from.
    const std::vector<uint8_t> rgb = RgbImage(14, 2, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 0}; });
    source.SetFromRgb(rgb.data(), 14, 2, 0);
    auto columns = [&](int newWidth, float x0, float x1) {
        const std::vector<uint8_t> out = Bytes(ResampleArea(&source, newWidth, 1, x0, 0.0f, x1, 2.0f));
        std::vector<int> sampled;
        for (int c = 0; c < newWidth; ++c) sampled.push_back(out[3 * c]);
        return sampled;
    };
    // The step is 10 / 3, so the positions 0, 3.33 and 6.67 truncate to columns 0, 3 and 6. The
    // range -20 to 40 in four columns steps by 15 through -20, -5, 10 and 25, which clamp to 0, 0,
    // 10 and 13.
    EXPECT_EQ(columns(3, 0.0f, 10.0f), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(columns(14, 0.0f, 14.0f), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // 6 x (14 / 12) is 7, but the running sum of 14 / 12 rounded to float stays below it.
    EXPECT_EQ(columns(12, 0.0f, 14.0f)[6], 6);
    // Rows: stepY = 2 / 2, so rows 0 and 1.
    const std::vector<uint8_t> two = Bytes(ResampleArea(&source, 1, 2, 0.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_EQ(two, (std::vector<uint8_t>{0, 0, 0, 0, 1, 0}));
    // Positions outside the source are clamped to its edges.
    EXPECT_EQ(columns(4, -20.0f, 40.0f), (std::vector<int>{0, 0, 10, 13}));
    // Rows clamp the same way: the only row is sampled at its start, -5, which becomes row 0.
    EXPECT_EQ(Bytes(ResampleArea(&source, 1, 1, 3.0f, -5.0f, 4.0f, 90.0f)), (std::vector<uint8_t>{3, 0, 0}));
    EXPECT_EQ(ResizeLayer(&source, 7, 1), (ResampleArea(&source, 7, 1, 0.0f, 0.0f, 14.0f, 2.0f)));
    // PixelAt truncates rather than rounds, so 5.9 reads column 5, and it clamps like the
    // resampling does.
    EXPECT_EQ(source.PixelAt(5.9f, 1.2f), (std::array<uint8_t, 3>{5, 1, 0}));
    EXPECT_EQ(source.PixelAt(99.0f, -3.0f), (std::array<uint8_t, 3>{13, 0, 0}));
}

TEST_F(LayerTableTest, CreateFromAreaMakesOrReplacesTheDestination) {
    SetSlot(0, 10, 4, [](int x, int y) { return Rgb{uint8_t(x), uint8_t(y), 7}; });
    PH_SetLayer(1, 1, 1);
    EXPECT_EQ(PH_CreateFromArea(2, 3, 2, 2, 0, 0, 1, 1), -1);
    // The slot is checked before the buffer: a null buffer gives -2 for an occupied slot but -1
    // here, which also shows that the refused call left slot 2 empty.
    EXPECT_EQ(PH_GetRGBA_fromLayer(2, nullptr), -1);
    // The source slot has to come last, since writing to it replaces the image that the other two
    // rounds sample. Its round also shows that the samples are taken before the old pixels go.
    for (const int dst : {2, 1, 0}) {  // empty, occupied, the source itself
        SCOPED_TRACE(dst);
        EXPECT_EQ(PH_CreateFromArea(dst, 0, 3, 2, 0.0f, 0.0f, 10.0f, 4.0f), 0);
        const PhotoLayer& layer = *LayerInSlot(dst);
        EXPECT_EQ(layer.width, 3);
        EXPECT_EQ(layer.height, 2);
        EXPECT_EQ(layer.mask, (std::vector<uint8_t>(6, 1)));
        // Columns step by 10 / 3 to 0, 3 and 6, and rows by 4 / 2 to 0 and 2.
        EXPECT_EQ(Bytes(layer.rgb), (std::vector<uint8_t>{0, 0, 7, 3, 0, 7, 6, 0, 7, 0, 2, 7, 3, 2, 7, 6, 2, 7}));
    }
}

TEST(NarrowPath, ConvertsUtf16ToUtf8AndRefusesUnpairedSurrogates) {
    struct Case {
        const char16_t* path;
        std::optional<std::string> narrow;
    };
    // A null path has no conversion, while an empty one converts to an empty string. Where a
    // letter b follows a surrogate the literal is split in two, because b is a hex digit and would
    // be read as part of the escape.
    const Case cases[] = {
        {u"dir/photo.jpg", "dir/photo.jpg"},
        {u"", ""},
        {u"caff\u00E8.jpg", "caff\xC3\xA8.jpg"},
        {u"\u0100x", "\xC4\x80x"},  // a unit whose low byte is 0 does not end the path
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600.jpg", "\xF0\x9F\x98\x80.jpg"},
        {u"a\xD83D", std::nullopt},
        {u"a\xD83D" u"b", std::nullopt},
        {u"a\xDE00" u"b", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NarrowPath(c.path), c.narrow);
}

}  // namespace
}  // namespace norvax
