#include <gtest/gtest.h>

#include <string>

#include "photo/selections.h"
#include "photo_fixture.h"

namespace norvax {
namespace {

using SelectionsTest = PhotoLayersTest;

// The selection as rows of '#' (selected) and '.'.
std::vector<std::string> Picture(const PhotoLayer& layer) {
    std::vector<std::string> rows;
    for (int y = 0; y < layer.height; ++y) {
        std::string row;
        for (int x = 0; x < layer.width; ++x) row += (*layer.sel)[layer.PixelIndex(x, y)] != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(ColourDistance, MeasuresOneChannelOrTheSum) {
    const uint8_t a[3] = {10, 200, 30};
    const uint8_t b[3] = {15, 100, 40};
    EXPECT_EQ(ColourDistance(a, b, 1), 5);
    EXPECT_EQ(ColourDistance(a, b, 2), 100);
    EXPECT_EQ(ColourDistance(a, b, 3), 10);
    EXPECT_EQ(ColourDistance(a, b, 9), 115);
    EXPECT_EQ(ColourDistance(a, b, 4), 115);
}

// A ramp whose mode-9 distance grows by 2 per column: the wand stops where the distance to the
// seed reaches the tolerance, region growing runs on by steps of 2.
TEST_F(SelectionsTest, WandStopsOnTheRampWhereRegionGrowingRunsOn) {
    SetSlot(0, 12, 2, [](int x, int) { return Rgb{uint8_t(100 + x), uint8_t(50 + x), 0}; });
    ASSERT_EQ(PH_MagicWand(0, 0, 0, 11, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"######......", "######......"}));
    ASSERT_EQ(PH_Seleziona(0, 0, 0, 11, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"############", "############"}));
    // Mode 1 sees the red step of 1 only.
    ASSERT_EQ(PH_MagicWand(0, 0, 1, 4, 1), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"####........", "####........"}));
}

TEST_F(SelectionsTest, SeedsAreSelectedOnlyWhenReachedBack) {
    // A lone bright pixel: its neighbours all fail, so nothing is selected, the seed included.
    SetSlot(0, 3, 3, [](int x, int y) { return x == 1 && y == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
    ASSERT_EQ(PH_MagicWand(0, 1, 1, 50, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"...", "...", "..."}));
    // A tolerance of 0 selects nothing, even on a uniform layer.
    ASSERT_EQ(PH_Seleziona(0, 0, 0, 0, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"...", "...", "..."}));
    // The black ring grows around the bright centre and back to the corner seed.
    ASSERT_EQ(PH_Seleziona(0, 0, 0, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"###", "#.#", "###"}));
}

TEST_F(SelectionsTest, ExcludedPixelsStopTheFillAndAreNeverSelected) {
    // A 7 x 7 uniform layer with a ring of excluded pixels around the centre 3 x 3.
    std::vector<uint8_t> argb;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool ring = (x == 1 || x == 5 || y == 1 || y == 5) && x >= 1 && x <= 5 && y >= 1 && y <= 5;
            argb.insert(argb.end(), {uint8_t(ring ? 0 : 255), 40, 40, 40});
        }
    PH_SetLayer(0, 1, 1);
    LayerInSlot(0)->SetFromArgb(argb.data(), 7, 7, 0);
    ASSERT_EQ(PH_MagicWand(0, 3, 3, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)),
              (std::vector<std::string>{".......", ".......", "..###..", "..###..", "..###..", ".......", "......."}));
    ASSERT_EQ(PH_Seleziona(0, 0, 0, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)),
              (std::vector<std::string>{"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}));
}

TEST_F(SelectionsTest, SelectionIsSharedWithTheWorkLayerTurnedBlack) {
    SetSlot(0, 5, 4, [](int x, int) { return Rgb{uint8_t(x), 9, 9}; });
    PH_SetLayer(99, 2, 2);
    ASSERT_EQ(PH_MagicWand(0, 2, 2, 3, 9), 0);
    const PhotoLayer& work = *PhotoLayers().workLayer;
    EXPECT_EQ(LayerInSlot(99), &work);
    EXPECT_EQ(work.sel, LayerInSlot(0)->sel);
    EXPECT_EQ(work.width, 5);
    EXPECT_EQ(work.height, 4);
    EXPECT_EQ(Bytes(work.rgb), std::vector<uint8_t>(5 * 4 * 3, 0));
    EXPECT_EQ(work.mask, std::vector<uint8_t>(5 * 4, 1));

    // On slot 99 the fill runs on the work layer after it has turned black: all is selected.
    SetSlot(99, 3, 2, [](int x, int y) { return Rgb{uint8_t(80 * x), uint8_t(100 * y), 0}; });
    ASSERT_EQ(PH_Seleziona(99, 0, 0, 1, 9), 0);
    EXPECT_EQ(Picture(work), (std::vector<std::string>{"###", "###"}));
    EXPECT_EQ(Bytes(work.rgb), std::vector<uint8_t>(3 * 2 * 3, 0));
}

TEST_F(SelectionsTest, RefusedSelectionsChangeNothing) {
    SetSlot(0, 4, 3, [](int, int) { return Rgb{1, 2, 3}; });
    ASSERT_EQ(PH_MagicWand(0, 0, 0, 5, 9), 0);
    const auto previous = LayerInSlot(0)->sel;
    struct Case {
        int slot, x, y, expected;
    };
    const Case cases[] = {
        {0, -10, 0, -10}, {0, 4, 0, -10}, {0, 0, 3, -10}, {0, 0, -1, -10}, {5, 0, 0, -1}, {100, 0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PH_MagicWand(c.slot, c.x, c.y, 5, 9), c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(PH_Seleziona(c.slot, c.x, c.y, 5, 9), c.expected) << c.x << ", " << c.y;
    }
    const int xs[] = {0};
    EXPECT_EQ(PH_Seleziona_multi(5, xs, xs, 1, 5, 9), -1);
    EXPECT_EQ(PH_Seleziona_multi(0, nullptr, xs, 1, 5, 9), -2);
    EXPECT_EQ(LayerInSlot(0)->sel, previous);
    EXPECT_EQ(PhotoLayers().workLayer->sel, previous);
}

TEST_F(SelectionsTest, MultiSeedGrowingSkipsSeedsOutsideTheLayer) {
    // Two uniform halves far apart in colour.
    SetSlot(0, 6, 2, [](int x, int) { return x < 3 ? Rgb{0, 0, 0} : Rgb{200, 200, 200}; });
    const int xs[] = {-10, 1, 4, 6, 2};
    const int ys[] = {0, 0, 1, 0, 5};
    ASSERT_EQ(PH_Seleziona_multi(0, xs, ys, 3, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"######", "######"}));
    ASSERT_EQ(PH_Seleziona_multi(0, xs, ys, 2, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"###...", "###..."}));
    ASSERT_EQ(PH_Seleziona_multi(0, xs + 3, ys + 3, 2, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"......", "......"}));
    ASSERT_EQ(PH_Seleziona_multi(0, xs, ys, 0, 1, 9), 0);
    EXPECT_EQ(Picture(*LayerInSlot(0)), (std::vector<std::string>{"......", "......"}));
}

TEST(SelectionsBeforeInit, MakeTheWorkLayer) {
    PhotoLayers() = PhotoLayerState{};
    const uint8_t rgb[12] = {};
    ASSERT_EQ(PH_SetLayer_fromRGB(3, rgb, 2, 2), 0);
    EXPECT_EQ(PH_MagicWand(3, 0, 0, 1, 9), 0);
    ASSERT_NE(PhotoLayers().workLayer, nullptr);
    EXPECT_EQ(PhotoLayers().workLayer->sel, LayerInSlot(3)->sel);
    EXPECT_EQ(LayerInSlot(99), nullptr);
    PhotoLayers() = PhotoLayerState{};
}

}  // namespace
}  // namespace norvax
