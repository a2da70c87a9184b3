/*
 * Checks colour corrections that work on an HSV copy of a photo layer. A correction changes the
 * copy, building it first if there is none, and PH_End_HSV_Elab converts it back into the layer's
 * RGB bytes and drops it, so colours are compared after that call. The tests go from single-pixel
 * conversion through the round trip and the corrections with their caps to pixels and slots that
 * must stay untouched.
 */
#include <gtest/gtest.h>

#include "photo/hsv_pixel.h"
#include "photo_fixture.h"

namespace norvax {
namespace {

using HsvCorrectionsTest = PhotoLayersTest;

constexpr Rgb Orange{200, 100, 50};  // H 20, S 0.75, V 200

// PH_Start_HSV_Elab is not called here, so the first correction has to make the HSV copy itself.
// The 1 x 1 layer is filled from the three channel bytes starting at r.
Rgb AfterHsv(const std::function<void()>& corrections, Rgb colour) {
    PH_SetLayer_fromRGB(0, &colour.r, 1, 1);
    corrections();
    PH_End_HSV_Elab(0);
    return ColourOf(*LayerInSlot(0), 0, 0);
}

TEST(HsvPixel, ConvertsOrangeAndGreys) {
    struct Case {
        Rgb rgb;
        float h, s, v;
    };
    // For orange the hue is 60 * (100 - 50) / 150 = 20 and the saturation 150 / 200 = 0.75. For
    // {200, 0, 100} the hue is 60 * (0 - 100) / 200 = -30, which becomes 330.
    const Case cases[] = {
        {Orange, 20.0f, 0.75f, 200.0f},
        {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
        {{90, 90, 90}, 0.0f, 0.0f, 90.0f},
        {{10, 20, 200}, 236.842102f, 0.95f, 200.0f},
        // Each step rounded to float: computed in double and rounded once it would be 235.714279.
        {{0, 1, 14}, 235.714294f, 1.0f, 14.0f},
        {{200, 0, 100}, 330.0f, 1.0f, 200.0f},  // a negative red-sector hue wraps by 360
    };
    for (const Case& c : cases) {
        float hsv[3];
        RgbPixelToHsv(&c.rgb.r, hsv);
        EXPECT_EQ(hsv[0], c.h) << c.rgb;
        EXPECT_EQ(hsv[1], c.s) << c.rgb;
        EXPECT_EQ(hsv[2], c.v) << c.rgb;
        // Starting from 1 instead of 0 shows that black is really written.
        Rgb back{1, 1, 1};
        EXPECT_EQ(HsvPixelToRgb(hsv, &back.r), 0);
        EXPECT_EQ(MaxChannel(&back.r), MaxChannel(&c.rgb.r)) << c.rgb;
    }
}

// Without a correction the round trip keeps greys and the largest channel exactly; the other
// channels may come back one lower, the back conversion truncating.
TEST_F(HsvCorrectionsTest, StartThenEndKeepsGreysAndTheLargestChannel) {
    const int step = 15;
    const int levels = 255 / step + 1;
    const int count = levels * levels * levels;
    // One pixel for each mix of 18 levels per channel, 5832 in all. The digits of x in base 18
    // pick the levels: x = 19 gives red 15, green 15, blue 0.
    PhotoLayer& layer = SetSlot(0, count, 1, [&](int x, int) {
        return Rgb{uint8_t(x % levels * step), uint8_t(x / levels % levels * step), uint8_t(x / levels / levels * step)};
    });
    const std::vector<uint8_t> before = Bytes(layer.rgb);
    PH_Start_HSV_Elab(0);
    PH_End_HSV_Elab(0);
    EXPECT_TRUE(layer.hsv.empty());
    for (int p = 0; p < count; ++p) {
        const uint8_t* was = &before[3 * p];
        const uint8_t* now = &layer.rgb[3 * p];
        EXPECT_EQ(MaxChannel(now), MaxChannel(was)) << p;
        for (int c = 0; c < 3; ++c) {
            if (was[c] == MaxChannel(was) || MinChannel(was) == MaxChannel(was))
                EXPECT_EQ(now[c], was[c]) << p;
            else
                EXPECT_TRUE(now[c] == was[c] || now[c] + 1 == was[c]) << p << " channel " << c;
        }
    }
}

TEST_F(HsvCorrectionsTest, CorrectionsGiveTheSpecifiedColours) {
    struct Case {
        const char* name;
        std::function<void()> corrections;
        Rgb colour;
        Rgb expected;
    };
    // For hues from 0 to 60 green is V * (1 - S * (1 - H / 60)) and blue V * (1 - S), both
    // truncated. Value factor 2 on orange caps V at 255, so green is 127.5, stored as 127, and
    // blue 63.75, stored as 63. Saturation -1 gives green 333 and blue 400, which both clamp to
    // 255.
    const Case cases[] = {
        {"value factor 0 is black", [] { PH_Correggi_lum(0, 0.0f); }, Orange, {0, 0, 0}},
        {"value factor 2 caps at 255, hue and saturation kept", [] { PH_Correggi_lum(0, 2.0f); }, Orange,
         {255, 127, 63}},
        {"1.5 twice is 2.25", [] { PH_Correggi_lum(0, 1.5f), PH_Correggi_lum(0, 1.5f); }, {100, 100, 100},
         {225, 225, 225}},
        {"the cap applies after each", [] { PH_Correggi_lum(0, 1.5f), PH_Correggi_lum(0, 1.5f); },
         {120, 120, 120}, {255, 255, 255}},
        {"saturation 0 is the largest channel's grey", [] { PH_Set_sat(0, 0.0f); }, Orange, {200, 200, 200}},
        {"saturation factor caps at 1", [] { PH_Correggi_sat(0, 2.0f); }, Orange, {200, 66, 0}},
        {"hue 400 is hue 0, not 40", [] { PH_Set_hue(0, 400); }, Orange, {200, 50, 50}},
        {"hue 40", [] { PH_Set_hue(0, 40); }, Orange, {200, 150, 50}},
        {"hue 360 reads as 0", [] { PH_Set_hue(0, 360); }, Orange, {200, 50, 50}},
        {"a hue below -60 keeps the pixel", [] { PH_Set_hue(0, -100); }, Orange, Orange},
        {"Start after corrections starts again", [] { PH_Correggi_lum(0, 0.0f), PH_Start_HSV_Elab(0); },
         {0, 0, 200}, {0, 0, 200}},
        // The back conversion clamps: a negative value no longer wraps to a light grey (156), a
        // channel above 255 no longer wraps to a dark one.
        {"negative value is black", [] { PH_Correggi_lum(0, -1.0f); }, {100, 100, 100}, {0, 0, 0}},
        {"channels above 255 are 255", [] { PH_Set_sat(0, -1.0f); }, Orange, {200, 255, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(AfterHsv(c.corrections, c.colour), c.expected) << c.name;
}

TEST_F(HsvCorrectionsTest, ExcludedAndUnselectedPixelsKeepTheirColour) {
    // Pixel 0 excluded (alpha 0), pixels 1 and 2 usable.
    const uint8_t argb[] = {0, 200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200};
    PH_SetLayer(0, 1, 1);
    PhotoLayer& layer = *LayerInSlot(0);
    layer.SetFromArgb(argb, 3, 1, 0);
    PH_Correggi_lum(0, 0.0f);
    PH_End_HSV_Elab(0);
    EXPECT_EQ(Bytes(layer.rgb), (std::vector<uint8_t>{200, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Limited to the selection: only pixel 2 is selected.
    layer.SetFromArgb(argb, 3, 1, 0);
    // Pixel 0 is marked here too, yet it stays red because its alpha of 0 excludes it. Pixel 1 is
    // usable but unmarked and stays green, so a pixel must be both to change.
    layer.sel = std::make_shared<const SelectionBuffer>(SelectionBuffer{1, 0, 1});
    layer.editSelectionOnly = 1;
    PH_Correggi_lum(0, 0.0f);
    PH_End_HSV_Elab(0);
    EXPECT_EQ(Bytes(layer.rgb), (std::vector<uint8_t>{200, 0, 0, 0, 200, 0, 0, 0, 0}));
}

// No HSV copy exists at the first call, so the RGB bytes must stay as they are. The calls on empty
// slot 7 must not create a layer there.
TEST_F(HsvCorrectionsTest, EndWithoutCopyAndEmptySlotsDoNothing) {
    PhotoLayer& layer = SetSlot(0, 1, 1, [](int, int) { return Orange; });
    PH_End_HSV_Elab(0);
    PH_End_HSV_Elab(7);
    PH_Start_HSV_Elab(7);
    PH_Set_hue(7, 90);
    EXPECT_EQ(ColourOf(layer, 0, 0), Orange);
    EXPECT_EQ(LayerInSlot(7), nullptr);
}

}  // namespace
}  // namespace norvax
