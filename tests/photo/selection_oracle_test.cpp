/*
 * Compares the library's selection fills with the plain level-by-level fill, byte for byte, on
 * small generated images. Each ImageCase is turned into a layer by MakeImage; seeds, tolerances
 * and modes are then run through both fills, first on PhotoLayer directly and then through the
 * exported functions and the slot table. The comparison works because both fills define a set of
 * pixels that does not depend on the order of visiting. The generators start from fixed numbers,
 * and failure messages name the image by its seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "level_fill.h"
#include "photo_fixture.h"

namespace norvax {
namespace {

using testing::LevelByLevelFill;
using testing::LevelFillDistance;
using testing::LevelFillReference;

using Seeds = std::vector<std::pair<int, int>>;

enum class Pattern {
    Noise,    // every byte random
    Patches,  // flat rectangles with a little noise: long runs, exact ties at their edges
    Ramp,     // small steps per pixel: distances that grow along rows and columns
    Levels,   // channels from {0, 10, 20}: many distances exactly equal
    Extremes, // channels 0 or 255: distances up to the largest, 765
};

// The seed fixes the image together with the other fields, and it is also the image's number in
// failure messages, so it should stay unique within the table.
struct ImageCase {
    Pattern pattern;
    int width;
    int height;
    uint32_t seed;
    // This is a chance drawn for each pixel, so the share actually excluded varies around it.
    int excludedPercent;  // pixels with mask 0
};

// Widths around the 16-pixel blocks of the fill, rows of one pixel, tall and wide images.
const ImageCase ImageCases[] = {
    {Pattern::Noise, 1, 1, 1, 0},      {Pattern::Noise, 2, 1, 2, 0},      {Pattern::Noise, 1, 9, 3, 0},
    {Pattern::Noise, 15, 3, 4, 0},     {Pattern::Noise, 16, 4, 5, 10},    {Pattern::Noise, 17, 5, 6, 0},
    {Pattern::Noise, 33, 20, 7, 20},   {Pattern::Patches, 16, 16, 8, 0},  {Pattern::Patches, 31, 17, 9, 5},
    {Pattern::Patches, 47, 30, 10, 0}, {Pattern::Patches, 64, 40, 11, 15}, {Pattern::Patches, 70, 2, 12, 0},
    {Pattern::Patches, 129, 45, 13, 3}, {Pattern::Ramp, 40, 25, 14, 0},   {Pattern::Ramp, 50, 33, 15, 8},
    {Pattern::Ramp, 100, 3, 16, 0},    {Pattern::Levels, 18, 18, 17, 0},  {Pattern::Levels, 49, 31, 18, 25},
    {Pattern::Levels, 200, 1, 19, 0},  {Pattern::Levels, 3, 60, 20, 10},  {Pattern::Extremes, 21, 19, 21, 0},
    {Pattern::Extremes, 40, 6, 22, 10},
};

PhotoLayer MakeImage(const ImageCase& c) {
    std::mt19937 random(c.seed);
    // Gives 0 to n - 1 and needs n above zero. The plain remainder is used with mt19937, whose
    // sequence the C++ standard fixes, so an image does not depend on how a library implements its
    // distributions.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    PhotoLayer layer;
    layer.InitBlank(c.width, c.height, 0);
    std::vector<Rgb> patchColour(6);
    for (Rgb& colour : patchColour) colour = {uint8_t(below(256)), uint8_t(below(256)), uint8_t(below(256))};
    // An image one pixel wide has c.width / 2 = 0, which below cannot take, so the bound is raised
    // to 1 and the patch is one pixel wide. The height is treated alike.
    const int patchWidth = 1 + below(std::max(1, c.width / 2));
    const int patchHeight = 1 + below(std::max(1, c.height / 2));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            uint8_t* p = &layer.rgb[3 * layer.PixelIndex(x, y)];
            for (int k = 0; k < 3; ++k) {
                switch (c.pattern) {
                    case Pattern::Noise: p[k] = uint8_t(below(256)); break;
                    case Pattern::Patches: {
                        // One patch to the right moves the index by 1 and one patch down by 2, so
                        // patches that share a side use different palette entries. With patches of
                        // 8 x 4, pixel (17, 9) gets (2 + 2 x 2) % 6 = 0.
                        const Rgb colour = patchColour[(x / patchWidth + 2 * (y / patchHeight)) % patchColour.size()];
                        // The noise adds 0 to 2 and wraps, so a channel at 255 can become 0 or 1
                        // and break a flat patch with a large distance.
                        p[k] = uint8_t((&colour.r)[k] + below(3));
                        break;
                    }
                    // Red is x + 3y / 2, green 40 + 2x + y and blue 80 + 3x + y / 2. In the
                    // 100-pixel-wide case blue wraps: in row 0 it is 254 at x = 58 and 1 at x =
                    // 59, a sharp edge inside the ramp.
                    case Pattern::Ramp: p[k] = uint8_t(40 * k + (k + 1) * x + (3 - k) * y / 2); break;
                    case Pattern::Levels: p[k] = uint8_t(10 * below(3)); break;
                    case Pattern::Extremes: p[k] = uint8_t(255 * below(2)); break;
                }
            }
            // Usable pixels get a random value from 1 to 255, so a fill that looks for one
            // particular mask value instead of non-zero disagrees with the reference.
            layer.mask[layer.PixelIndex(x, y)] = below(100) < c.excludedPercent ? 0 : uint8_t(1 + below(255));
        }
    return layer;
}

// Seeds on the corners and the borders, and inside.
Seeds SeedsOf(const ImageCase& c, std::mt19937& random) {
    const int w = c.width;
    const int h = c.height;
    // Halves round down, so these points stay inside the image at any size. In small images they
    // coincide: at 1 x 1 all seven are (0, 0).
    Seeds seeds = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, 0}, {0, h / 2}, {w - 1, h / 2}};
    for (int k = 0; k < 2; ++k)
        seeds.emplace_back(static_cast<int>(random() % w), static_cast<int>(random() % h));
    return seeds;
}

// Fixed tolerances, none at all up to all of them, and the distances from the seed to its
// neighbours and one more: the ties where "below the tolerance" decides.
std::vector<int> TolerancesFor(const PhotoLayer& layer, std::pair<int, int> seed, int mode) {
    // Distances are never negative and must be below the tolerance, so INT_MIN and 0 select
    // nothing and 1 accepts only equal colours. The largest distance, 765, is refused at 765 and
    // accepted at 766.
    std::vector<int> tolerances = {INT_MIN, 0, 1, 5, 30, 256, 765, 766, INT_MAX};
    const uint8_t* seedColour = &layer.rgb[3 * layer.PixelIndex(seed.first, seed.second)];
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps) {
        const int x = seed.first + step[0];
        const int y = seed.second + step[1];
        // Seeds on a border have neighbours outside the image, which have no colour to measure.
        if (!layer.Contains(x, y)) continue;
        const int d = LevelFillDistance(&layer.rgb[3 * layer.PixelIndex(x, y)], seedColour, mode);
        // If the seed has red 100 and the neighbour 104, mode 1 gives d = 4: tolerance 4 must
        // refuse that neighbour and 5 accept it.
        tolerances.insert(tolerances.end(), {d, d + 1});
    }
    return tolerances;
}

// Modes 1, 2, 3 and 9, and others, which measure like 9.
const int Modes[] = {1, 2, 3, 9, 0, -7};

std::string Describe(const ImageCase& c, std::pair<int, int> seed, int tolerance, int mode) {
    return "image " + std::to_string(c.seed) + " (" + std::to_string(c.width) + " x " + std::to_string(c.height) +
           "), seed (" + std::to_string(seed.first) + ", " + std::to_string(seed.second) + "), tolerance " +
           std::to_string(tolerance) + ", mode " + std::to_string(mode);
}

// The start pixel is not selected by itself: it is marked only when a neighbour that was accepted
// leads back to it and its own mask allows it. A 1 x 1 image therefore selects nothing at any
// tolerance, and the library has to agree.
TEST(SelectionFills, MatchTheLevelByLevelFillOnGeneratedImages) {
    for (const ImageCase& c : ImageCases) {
        const PhotoLayer layer = MakeImage(c);
        // Seeds come from a generator of their own, so they do not shift when MakeImage draws more
        // or fewer numbers.
        std::mt19937 random(c.seed);
        for (const auto& seed : SeedsOf(c, random))
            for (int mode : Modes)
                for (int tolerance : TolerancesFor(layer, seed, mode)) {
                    const std::string what = Describe(c, seed, tolerance, mode);
                    EXPECT_EQ(layer.MagicWand(seed.first, seed.second, tolerance, mode),
                              LevelByLevelFill(layer, {seed}, tolerance, mode, LevelFillReference::Seed))
                        << "wand, " << what;
                    // Here each pixel is compared with the one it was reached from, so the
                    // selection can drift along a ramp far from the seed's colour, where the wand
                    // stops.
                    EXPECT_EQ(layer.RegionGrowOne(seed.first, seed.second, tolerance, mode),
                              LevelByLevelFill(layer, {seed}, tolerance, mode, LevelFillReference::ReachedFrom))
                        << "region growing, " << what;
                }
    }
}

TEST(SelectionFills, MultiSeedGrowingMatchesTheLevelByLevelFill) {
    for (const ImageCase& c : ImageCases) {
        const PhotoLayer layer = MakeImage(c);
        std::mt19937 random(c.seed + 1000);
        for (int trial = 0; trial < 12; ++trial) {
            // Up to five seeds, some outside the layer, some repeated.
            Seeds seeds;
            // The count runs from 0 to 5. With no seeds, or with none inside the layer, the
            // expected selection is all zeros at the layer's full size.
            const int count = static_cast<int>(random() % 6);
            for (int k = 0; k < count; ++k) {
                // The remainder minus one gives -1 to c.width, which is one column beyond the
                // image on either side.
                const int x = static_cast<int>(random() % (c.width + 2)) - 1;
                const int y = static_cast<int>(random() % (c.height + 2)) - 1;
                seeds.emplace_back(x, y);
                if (random() % 4 == 0) seeds.emplace_back(x, y);
            }
            std::vector<int> xs, ys;
            for (const auto& [x, y] : seeds) xs.push_back(x), ys.push_back(y);
            const int mode = Modes[trial % std::size(Modes)];
            const int tolerance = static_cast<int>(random() % 40);
            EXPECT_EQ(layer.RegionGrow(xs.data(), ys.data(), static_cast<int>(seeds.size()), tolerance, mode),
                      LevelByLevelFill(layer, seeds, tolerance, mode, LevelFillReference::ReachedFrom))
                << "image " << c.seed << ", trial " << trial;
        }
    }
}

using SelectionExportsTest = PhotoLayersTest;

// Through the exports: result codes, the buffer shared with the work layer, the work layer made
// blank at the layer's size (in place when it had that size), and nothing changed by a refusal.
TEST_F(SelectionExportsTest, MatchTheLevelByLevelFill) {
    constexpr int Slot = 3;
    constexpr int EmptySlot = 7;
    for (const ImageCase& c : ImageCases) {
        // Puts a layer object in the slot, whose content the generated image then replaces. That
        // image has no selection, so a refusal in the first trial must leave sel null.
        PH_SetLayer(Slot, 1, 1);
        PhotoLayer& layer = *LayerInSlot(Slot);
        layer = MakeImage(c);
        // The work layer at the layer's size but neither black nor fully usable.
        PhotoLayer& work = *PhotoLayers().workLayer;
        work = MakeImage({Pattern::Noise, c.width, c.height, c.seed + 7, 50});
        std::mt19937 random(c.seed + 2000);
        for (int trial = 0; trial < 24; ++trial) {
            const int x = static_cast<int>(random() % (c.width + 2)) - 1;
            const int y = static_cast<int>(random() % (c.height + 2)) - 1;
            // Modes has six entries and the tool alternates, so here the wand runs with modes 1, 3
            // and 0 and region growing with 2, 9 and -7. The direct test above covers every
            // pairing.
            const int mode = Modes[trial % std::size(Modes)];
            // The tolerance runs from -5 to 54. A negative one selects nothing but still counts as
            // success.
            const int tolerance = static_cast<int>(random() % 60) - 5;
            const bool wand = trial % 2 == 0;
            // Holding this pointer keeps the old buffer alive, so a new one cannot reuse its
            // address and pass for it in the comparison after a refusal.
            const auto before = layer.sel;
            auto select = [&](int slot) {
                return wand ? PH_MagicWand(slot, x, y, tolerance, mode) : PH_Seleziona(slot, x, y, tolerance, mode);
            };
            const int result = select(Slot);
            const std::string what = Describe(c, {x, y}, tolerance, mode) + (wand ? ", wand" : ", region growing");
            // The call on the empty slot comes before the checks on the layer and the work layer,
            // so they also show that it disturbed neither.
            EXPECT_EQ(select(EmptySlot), -1);
            if (!layer.Contains(x, y)) {
                EXPECT_EQ(result, -10) << what;
                EXPECT_EQ(layer.sel, before) << what;
                continue;
            }
            ASSERT_EQ(result, 0) << what;
            ASSERT_NE(layer.sel, nullptr);
            EXPECT_EQ(*layer.sel, LevelByLevelFill(layer, {{x, y}}, tolerance, mode,
                                                   wand ? LevelFillReference::Seed : LevelFillReference::ReachedFrom))
                << what;
            // This compares pointers, not contents: both layers must hold the very same buffer.
            EXPECT_EQ(work.sel, layer.sel);
            EXPECT_EQ(work.width, c.width);
            EXPECT_EQ(work.height, c.height);
            EXPECT_EQ(Bytes(work.rgb), std::vector<uint8_t>(layer.PixelCount() * 3, 0)) << what;
            EXPECT_EQ(work.mask, std::vector<uint8_t>(layer.PixelCount(), 1)) << what;
        }
        // The three seeds are the bottom left corner, the top right corner and the centre. They
        // share one fill in which growing may start from each of them.
        const int xs[] = {0, c.width - 1, c.width / 2};
        const int ys[] = {c.height - 1, 0, c.height / 2};
        ASSERT_EQ(PH_Seleziona_multi(Slot, xs, ys, 3, 9, 9), 0);
        EXPECT_EQ(*layer.sel, LevelByLevelFill(layer, {{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}}, 9, 9,
                                               LevelFillReference::ReachedFrom));
        EXPECT_EQ(PH_Seleziona_multi(EmptySlot, xs, ys, 3, 9, 9), -1);
    }
}

}  // namespace
}  // namespace norvax
