/*
 * Saves layers as JPEG files and loads JPEG files into layer slots through PH_SaveJpg and
 * PH_SetLayer_fromFile, then compares size, colours and mask with what went in. Colours are
 * compared within a tolerance, because JPEG is lossy, while sizes, masks and result codes must
 * match exactly. The failure tests check the code returned and what must stay untouched: the layer
 * already in the slot, or the directory that should have received the file. Tests that create
 * files do so after entering a temporary directory, so their relative names resolve there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "photo/layer_jpeg.h"
#include "photo_fixture.h"
#include "platform/message_box.h"
#include "support/jpeg_files.h"
#include "support/temp_dir.h"

namespace norvax {
namespace {

using testing::InTempDir;
using testing::ReadFileBytes;
using testing::StreamCapture;
using testing::WriteFileBytes;
using testing::WriteJpegFile;

using LayerJpegTest = PhotoLayersTest;

// Quality 75 keeps flat colours within this much.
constexpr int FlatColourTolerance = 4;

void ExpectNear(Rgb actual, Rgb expected) {
    EXPECT_NEAR(actual.r, expected.r, FlatColourTolerance) << actual << " for " << expected;
    EXPECT_NEAR(actual.g, expected.g, FlatColourTolerance) << actual << " for " << expected;
    EXPECT_NEAR(actual.b, expected.b, FlatColourTolerance) << actual << " for " << expected;
}

TEST_F(LayerJpegTest, BlackLayerRoundTripsIntoAnotherSlot) {
    InTempDir dir;
    ASSERT_EQ(PH_SetLayer(0, 37, 21), 0);
    ASSERT_EQ(PH_SaveJpg(0, u"black.jpg"), 0);
    const std::vector<uint8_t> bytes = ReadFileBytes("black.jpg");
    // A JFIF file (SOI, APP0) with a baseline frame.
    ASSERT_GT(bytes.size(), 4u);
    // The first four bytes must match exactly; the frame marker below may stand anywhere in the
    // file, since tables of varying length can come before it.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}));
    const uint8_t baselineFrame[] = {0xFF, 0xC0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), baselineFrame, baselineFrame + 2), bytes.end());

    ASSERT_EQ(PH_SetLayer_fromFile(1, u"black.jpg"), 0);
    const PhotoLayer& loaded = *LayerInSlot(1);
    EXPECT_EQ(loaded.width, 37);
    EXPECT_EQ(loaded.height, 21);
    // A JPEG carries no alpha, so all 37 x 21 = 777 pixels of a loaded layer get the mask value 1.
    EXPECT_EQ(loaded.mask, std::vector<uint8_t>(37 * 21, 1));
    EXPECT_LE(*std::max_element(loaded.rgb.begin(), loaded.rgb.end()), 2);
}

TEST_F(LayerJpegTest, SavingWritesEveryPixelWhateverMaskAndSelection) {
    InTempDir dir;
    // Left half red and excluded, right half blue and usable, all of it selected.
    std::vector<uint8_t> argb;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            argb.insert(argb.end(), x < 16 ? std::initializer_list<uint8_t>{0, 220, 20, 20}
                                           : std::initializer_list<uint8_t>{255, 20, 20, 220});
    // LayerInSlot gives a null pointer for an empty slot, so a 1 x 1 layer is put there first and
    // then filled directly with the mask and selection this test needs.
    PH_SetLayer(0, 1, 1);
    LayerInSlot(0)->SetFromArgb(argb.data(), 32, 16, 0);
    LayerInSlot(0)->sel = std::make_shared<const SelectionBuffer>(SelectionBuffer(32 * 16, 1));
    ASSERT_EQ(PH_SaveJpg(0, u"halves.jpg"), 0);
    // Loading replaces the occupied layer's size, pixels and mask.
    PH_SetLayer(2, 3, 3);
    ASSERT_EQ(PH_SetLayer_fromFile(2, u"halves.jpg"), 0);
    const PhotoLayer& loaded = *LayerInSlot(2);
    ASSERT_EQ(loaded.width, 32);
    ASSERT_EQ(loaded.height, 16);
    EXPECT_EQ(loaded.mask, std::vector<uint8_t>(32 * 16, 1));
    // The colours meet at x = 16, a multiple of the 8 and 16 pixel block sizes of JPEG, and the
    // sampled columns 3 and 28 lie far from that edge, so each shows the flat colour of its half.
    ExpectNear(ColourOf(loaded, 3, 8), {220, 20, 20});
    ExpectNear(ColourOf(loaded, 28, 8), {20, 20, 220});
}

TEST_F(LayerJpegTest, GreyscaleFileLoadsAsGreyPixels) {
    InTempDir dir;
    std::vector<uint8_t> grey(8 * 8);
    // Pixels 0 to 31 are rows 0 to 3 at level 40 and the rest are rows 4 to 7 at 210, so the
    // points (2, 1) and (5, 6) sampled below fall in different halves.
    for (int p = 0; p < 64; ++p) grey[p] = p < 32 ? 40 : 210;
    WriteJpegFile("grey.jpg", 8, 8, 1, grey);
    ASSERT_EQ(PH_SetLayer_fromFile(4, u"grey.jpg"), 0);
    const PhotoLayer& layer = *LayerInSlot(4);
    ASSERT_EQ(layer.width, 8);
    ASSERT_EQ(layer.height, 8);
    for (const auto& [x, y, level] : {std::tuple{2, 1, 40}, std::tuple{5, 6, 210}}) {
        const Rgb colour = ColourOf(layer, x, y);
        // The one stored channel is copied to all three, so they must be exactly equal; only the
        // level itself may drift through compression.
        EXPECT_EQ(colour.r, colour.g);
        EXPECT_EQ(colour.g, colour.b);
        EXPECT_NEAR(colour.r, level, FlatColourTolerance);
    }
}

TEST_F(LayerJpegTest, UnreadableFilesLeaveTheLayerAsItWas) {
    InTempDir dir;
    std::vector<uint8_t> bytes(16 * 16 * 3, 90);
    WriteJpegFile("good.jpg", 16, 16, 3, bytes);
    bytes = ReadFileBytes("good.jpg");
    // Thirty bytes keep the JPEG signature but cannot hold even one 64-entry quantization table,
    // so the file opens as a JPEG and then fails in its header.
    bytes.resize(30);
    WriteFileBytes("damaged.jpg", bytes);
    const std::string text = "plain text\n";
    WriteFileBytes("text.jpg", std::vector<uint8_t>(text.begin(), text.end()));

    struct Case {
        const char16_t* path;
        int expected;
        bool box;
    };
    // Only the file that cannot be opened shows a message box. A file that opens but does not
    // decode gives the same -3 silently, and a path with a lone low surrogate is refused with -5.
    const Case cases[] = {
        {u"missing.jpg", -3, true},
        {u"damaged.jpg", -3, false},
        {u"text.jpg", -3, false},
        {u"bad\xDC00.jpg", -5, false},
    };
    for (const Case& c : cases) {
        // The layer is set anew for each case, so damage done by one case cannot pass into the
        // next. Its mask is 255, which a load would turn into 1, so the mask check below also
        // catches a partial load.
        SetSlot(0, 2, 1, [](int, int) { return Rgb{5, 6, 7}; });
        platform::MessageBoxRecorder boxes;
        StreamCapture err(STDERR_FILENO);
        EXPECT_EQ(PH_SetLayer_fromFile(0, c.path), c.expected);
        err.Finish();
        EXPECT_EQ(boxes.Records().size(), c.box ? 1u : 0u);
        const PhotoLayer& layer = *LayerInSlot(0);
        EXPECT_EQ(layer.width, 2);
        EXPECT_EQ(Bytes(layer.rgb), (std::vector<uint8_t>{5, 6, 7, 5, 6, 7}));
        EXPECT_EQ(layer.mask, (std::vector<uint8_t>{255, 255}));
    }
    // A path that is not UTF-16 opens nothing and makes no layer.
    EXPECT_EQ(PH_SetLayer_fromFile(6, u"\xD800"), -5);
    EXPECT_EQ(LayerInSlot(6), nullptr);
}

// A layer of the file's size takes the new image into its own mask buffer: every mask byte becomes
// 1 on a load, and none changes when the file fails to decode after its header.
TEST_F(LayerJpegTest, LoadingOverALayerOfTheSameSizeSetsTheWholeMask) {
    InTempDir dir;
    WriteJpegFile("grey90.jpg", 16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 90));
    // The same file whose scan names a Huffman table that it does not define.
    std::vector<uint8_t> bytes = ReadFileBytes("grey90.jpg");
    const uint8_t startOfScan[] = {0xFF, 0xDA};
    const auto sos = std::search(bytes.begin(), bytes.end(), startOfScan, startOfScan + 2);
    ASSERT_NE(sos, bytes.end());
    // From the marker, bytes 0 and 1 are FF DA, 2 and 3 the segment length, 4 the component count,
    // 5 the first component's id and 6 its table numbers, DC in the high half and AC in the low.
    sos[6] = 0x33;  // the first component's DC and AC tables: 3, never defined
    WriteFileBytes("no-table.jpg", bytes);

    std::vector<uint8_t> argb;
    // Every third pixel gets mask 0 and the others 255. Neither is the 1 that a load writes, so a
    // single overwritten byte shows in the comparison with maskBefore.
    for (int p = 0; p < 16 * 16; ++p) argb.insert(argb.end(), {uint8_t(p % 3 == 0 ? 0 : 255), 1, 2, 3});
    PH_SetLayer(0, 1, 1);
    // This reference is used again after both loads, so the test relies on a load keeping the
    // layer object of an occupied slot.
    PhotoLayer& layer = *LayerInSlot(0);
    layer.SetFromArgb(argb.data(), 16, 16, 0);
    const std::vector<uint8_t> maskBefore = layer.mask;
    {
        StreamCapture err(STDERR_FILENO);
        EXPECT_EQ(PH_SetLayer_fromFile(0, u"no-table.jpg"), -3);
        EXPECT_NE(err.Finish(), "");
    }
    EXPECT_EQ(layer.mask, maskBefore);
    EXPECT_EQ(ColourOf(layer, 5, 5), (Rgb{1, 2, 3}));

    PH_Correggi_lum(0, 2.0f);
    // The wand gives the layer a selection, so the null sel at the end comes from the load and not
    // from never having had one.
    ASSERT_EQ(PH_MagicWand(0, 1, 1, 10, 9), 0);
    ASSERT_EQ(PH_SetLayer_fromFile(0, u"grey90.jpg"), 0);
    EXPECT_EQ(layer.mask, std::vector<uint8_t>(16 * 16, 1));
    ExpectNear(ColourOf(layer, 5, 5), {90, 90, 90});
    EXPECT_TRUE(layer.hsv.empty());
    EXPECT_EQ(layer.sel, nullptr);
}

TEST_F(LayerJpegTest, NonAsciiPathsNameTheUtf8File) {
    InTempDir dir;
    SetSlot(0, 4, 4, [](int, int) { return Rgb{30, 160, 90}; });
    ASSERT_EQ(PH_SaveJpg(0, u"caff\u00E8 \u65E5\U0001F600.jpg"), 0);
    // The expected name is spelled in bytes: U+00E8 becomes C3 A8, U+65E5 becomes E6 97 A5, and
    // the surrogate pair of U+1F600 becomes the four bytes F0 9F 98 80.
    EXPECT_TRUE(std::filesystem::exists("caff\xC3\xA8 \xE6\x97\xA5\xF0\x9F\x98\x80.jpg"));
    ASSERT_EQ(PH_SetLayer_fromFile(1, u"caff\u00E8 \u65E5\U0001F600.jpg"), 0);
    ExpectNear(ColourOf(*LayerInSlot(1), 2, 2), {30, 160, 90});
}

TEST_F(LayerJpegTest, SavesThatCannotWriteReturnCodesAndLeaveNoFile) {
    InTempDir dir;
    PH_SetLayer(1, 0, 5);
    PH_SetLayer(2, 5, 0);
    PH_SetLayer(3, 4, 4);
    struct Case {
        int slot;
        const char16_t* path;
        const char* file;
        int expected;
    };
    // An empty slot gives -1, but a layer with a zero side, such as the work layer in slot 99
    // after PH_Init, exists and gives -4, the same code as a file that cannot be created.
    const Case cases[] = {
        {7, u"empty.jpg", "empty.jpg", -1},
        {1, u"narrow.jpg", "narrow.jpg", -4},
        {2, u"flat.jpg", "flat.jpg", -4},
        {99, u"work.jpg", "work.jpg", -4},
        {3, u"no-such-dir/out.jpg", "no-such-dir/out.jpg", -4},
        {3, u"bad\xD800.jpg", "bad", -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PH_SaveJpg(c.slot, c.path), c.expected) << c.file;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.file;
    }
    // This also catches files left under a name that the table does not list.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// A write error inside libjpeg comes back as a code with libjpeg's message.
TEST_F(LayerJpegTest, WriteErrorIsReported) {
    // On Linux this device opens normally and then fails writes for lack of space, so the error
    // comes after the file was opened, unlike the missing directory in the test above.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PH_SetLayer(0, 400, 400);
    StreamCapture err(STDERR_FILENO);
    EXPECT_EQ(PH_SaveJpg(0, u"/dev/full"), -4);
    EXPECT_EQ(err.Finish(), "Output file write error --- out of disk space?\n");
}

}  // namespace
}  // namespace norvax
