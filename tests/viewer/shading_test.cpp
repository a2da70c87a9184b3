/*
 * Checks the shading arithmetic and the colour conversion on single records, with no window or GL
 * context. Shading turns a colour into hue, saturation and value, replaces the value by 0.8 x
 * light + ambient x old value within limits, and converts back. It overwrites the record, so
 * ReLight builds on the result of the shading before it.
 */
#include <gtest/gtest.h>

#include "norvaxlib2.h"
#include "viewer/shading.h"
#include "viewer/vertex_record.h"
#include "viewer/viewer_state.h"

namespace norvax {
namespace {

constexpr float Ambient = 0.2f;

// With the normal straight up only the light's y counts: the dot product is ly.
VertexRecord UpFacing(float r, float g, float b) { return VertexRecord{r, g, b, 0.0f, 1.0f, 0.0f}; }

// Shading is single precision throughout, so its results are compared exactly.
void ExpectColour(const VertexRecord& record, float r, float g, float b) {
    EXPECT_EQ(record.r, r);
    EXPECT_EQ(record.g, g);
    EXPECT_EQ(record.b, b);
}

TEST(ShadeVertex, ValueIsLightPlusAmbientBetweenAmbientAnd095) {
    // Overlit white gives 1.6 + 0.2 = 1.8 and is cut to 0.95; lit from below it gives -0.6 and is
    // raised to 0.2. The zero normal leaves 0.2 x 0.5 = 0.1, also raised to 0.2.
    const struct {
        const char* name;
        VertexRecord record;
        float lx, ly, lz;
        Colour expected;
    } cases[] = {
        {"WhiteHalfLit", UpFacing(1, 1, 1), 0.5f, 0.5f, 0.5f, {0.6f, 0.6f, 0.6f}},
        {"WhiteOverlitIsCut", UpFacing(1, 1, 1), 0.0f, 2.0f, 0.0f, {0.95f, 0.95f, 0.95f}},
        {"WhiteFromBelowIsAmbient", UpFacing(1, 1, 1), 0.0f, -1.0f, 0.0f, {0.2f, 0.2f, 0.2f}},
        {"BlackIsLiftedByTheLightAlone", UpFacing(0, 0, 0), 0.5f, 0.5f, 0.5f, {0.4f, 0.4f, 0.4f}},
        {"GreenKeepsHueAndSaturation", UpFacing(0, 0.9f, 0), 0.5f, 0.5f, 0.5f, {0.0f, 0.58f, 0.0f}},
        {"ZeroNormalIsAmbientTimesValue", VertexRecord{0.5f, 0.5f, 0.5f, 0, 0, 0}, 1, 1, 1, {0.2f, 0.2f, 0.2f}},
    };
    for (const auto& c : cases) {
        VertexRecord record = c.record;
        ShadeVertex(&record, c.lx, c.ly, c.lz, Ambient);
        SCOPED_TRACE(c.name);
        ExpectColour(record, c.expected.r, c.expected.g, c.expected.b);
    }
}

// The two limits cross here, and the ambient wins over the cut at 0.95.
TEST(ShadeVertex, AmbientAbove095GivesEveryVertexTheAmbient) {
    VertexRecord record = UpFacing(1, 1, 1);
    ShadeVertex(&record, 0.0f, 1.0f, 0.0f, 0.97f);
    ExpectColour(record, 0.97f, 0.97f, 0.97f);
}

TEST(ShadeOverlay, AboveOneBecomes09AndBelowZeroTheAmbient) {
    // With 0.3 extra ambient: 0.7 + 0.5 = 1.2 becomes 0.9, 0.2 + 0.5 = 0.7 stays, and -0.8 + 0.5 =
    // -0.3 becomes 0.2.
    const struct {
        float ly;
        float expected;
    } cases[] = {{0.875f, 0.9f}, {0.25f, 0.7f}, {-1.0f, 0.2f}};
    for (const auto& c : cases) {
        VertexRecord record = UpFacing(1, 1, 1);
        ShadeOverlay(&record, 0.0f, c.ly, 0.0f, 0.3f, Ambient);
        ExpectColour(record, c.expected, c.expected, c.expected);
    }
}

// White goes to 0.6, then 0.4 + 0.2 x 0.6 = 0.52, then 0.4 + 0.2 x 0.52 = 0.504.
TEST(ReLight, ShadesAgainFromTheColoursTheLastShadingLeft) {
    ViewerState& viewer = Viewer();
    viewer.VertexCount = 1;
    viewer.VertexRecords = {VertexRecord{}, UpFacing(1, 1, 1)};
    ShadeVertex(&viewer.VertexRecords[1], 0.5f, 0.5f, 0.5f, viewer.Ambient);
    ::ReLight(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(viewer.VertexRecords[1].r, 0.52f);
    ::ReLight(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(viewer.VertexRecords[1].g, 0.504f);
    // A count beyond the records reads no record that is not there.
    viewer.VertexCount = 50;
    ::ReLight(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(viewer.VertexRecords.size(), 2u);
    // This test has no fixture to reset the shared state for the tests after it.
    Viewer() = ViewerState{};
}

TEST(ColourToHsv, HexconeHueWithRedTestedFirst) {
    // For (1, 0, 0.5) the hue is 60 x -0.5 = -30, wrapped to 330. Each row is also converted back.
    const struct {
        float r, g, b;
        float h, s, v;
    } cases[] = {
        {1, 0, 0, 0, 1, 1},        {0, 1, 0, 120, 1, 1},     {0, 0, 1, 240, 1, 1},
        {1, 1, 0, 60, 1, 1},       {1, 0, 1, 300, 1, 1},     {1, 0, 0.5f, 330, 1, 1},
        {0.5f, 0.5f, 0.5f, NoHue, 0, 0.5f}, {0, 0, 0, NoHue, 0, 0}, {0.8f, 0.4f, 0.2f, 20, 0.75f, 0.8f},
    };
    for (const auto& c : cases) {
        float h = 0, s = 0, v = 0;
        ColourToHsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_FLOAT_EQ(h, c.h) << c.r << " " << c.g << " " << c.b;
        EXPECT_FLOAT_EQ(s, c.s) << c.r << " " << c.g << " " << c.b;
        EXPECT_FLOAT_EQ(v, c.v) << c.r << " " << c.g << " " << c.b;
        float r = -1, g = -1, b = -1;
        HsvToColour(&r, &g, &b, h, s, v);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(g, c.g);
        EXPECT_FLOAT_EQ(b, c.b);
    }
}

TEST(HsvToColour, WritesNothingForAGreyWithAHueOrAHueOutOfItsSectors) {
    // Values no conversion yields, so an untouched output can be told from black.
    float r = -1, g = -1, b = -1;
    HsvToColour(&r, &g, &b, 120.0f, 0.0f, 0.5f);
    HsvToColour(&r, &g, &b, 400.0f, 1.0f, 0.5f);
    EXPECT_EQ(r, -1.0f);
    EXPECT_EQ(g, -1.0f);
    EXPECT_EQ(b, -1.0f);
    HsvToColour(&r, &g, &b, 360.0f, 1.0f, 0.5f);  // 360 is read as 0: red
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(g, 0.0f);
    EXPECT_EQ(b, 0.0f);
}

}  // namespace
}  // namespace norvax
