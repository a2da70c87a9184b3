/*
 * Exercises host windows and memory DCs through both the exported NvxHost functions and the
 * Windows-style calls: creation, size, pixel readback, DC use counts, invalidation and BitBlt.
 * Both kinds of surface start black, which lets the copy tests tell a written pixel from an
 * untouched one. Source windows are painted through GL first, then copied with BitBlt and read
 * back as 4-byte pixels. Handles are also used after destruction, where each call must report
 * failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "support/gl_window.h"

namespace norvax::platform {
namespace {

using testing::PixelAt;
using testing::Rgb;
using testing::SurfacePixels;

TEST(HostWindowSurface, StartsBlackAndOpaqueAndReportsItsSize) {
    void* window = NvxHostCreateWindow(5, 3);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    ASSERT_EQ(NvxHostGetSize(window, &width, &height), 1);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    // Filled with 7, a value that a new surface doesn't contain, so bytes left unwritten by the
    // read would show up.
    std::vector<uint8_t> pixels(5 * 3 * 4, 7);
    // A buffer one byte short is refused outright rather than partly filled.
    EXPECT_EQ(NvxHostReadPixels(window, pixels.data(), static_cast<int>(pixels.size()) - 1), 0);
    ASSERT_EQ(NvxHostReadPixels(window, pixels.data(), static_cast<int>(pixels.size())), 1);
    for (std::size_t k = 0; k < pixels.size(); ++k) EXPECT_EQ(pixels[k], k % 4 == 3 ? 255 : 0) << k;
    EXPECT_EQ(NvxHostInvalidationCount(window), 0);
    NvxHostDestroyWindow(window);
}

TEST(HostWindowSurface, SizesOutsideTheRangeMakeNothing) {
    // Each pair has one dimension out of range and one that is acceptable, so neither check can
    // hide the other.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 4}, {4, 0}, {-1, 4}, {16385, 1}}) {
        EXPECT_EQ(NvxHostCreateWindow(width, height), nullptr) << width << " x " << height;
        EXPECT_EQ(NvxHostCreateMemoryDC(width, height), nullptr) << width << " x " << height;
    }
}

TEST(HostWindowSurface, DestroyedHandlesAreRefusedWithoutBeingRead) {
    void* window = NvxHostCreateWindow(4, 4);
    // Both DC handles are fetched while they are alive, so that the stale values can be tried
    // after destruction.
    void* dc = NvxHostGetWindowDC(window);
    void* memory = NvxHostCreateMemoryDC(4, 4);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(NvxHostDeleteMemoryDC(dc), 0);  // a window's own DC goes with its window
    NvxHostDestroyWindow(window);
    ASSERT_EQ(NvxHostDeleteMemoryDC(memory), 1);
    int width = 0;
    EXPECT_EQ(NvxHostGetSize(window, &width, nullptr), 0);
    EXPECT_EQ(NvxHostGetSize(dc, &width, nullptr), 0);
    EXPECT_EQ(NvxHostGetSize(memory, &width, nullptr), 0);
    // An unknown window gives -1, distinct from the 0 of a window that was never invalidated.
    EXPECT_EQ(NvxHostInvalidationCount(window), -1);
    EXPECT_EQ(NvxHostGetWindowDC(window), nullptr);
    EXPECT_EQ(GetDC(static_cast<HWND>(window)), nullptr);
    EXPECT_EQ(InvalidateRect(static_cast<HWND>(window), nullptr, 0), 0);
    // Destroying the same handle twice must be tolerated.
    NvxHostDestroyWindow(window);
}

TEST(WindowServices, GetDcGivesTheWindowsOwnDcAndCountsTakingAndGivingBack) {
    HWND window = CreateHostWindow(6, 2);
    HWND other = CreateHostWindow(6, 2);
    HDC dc = GetDC(window);
    EXPECT_EQ(dc, WindowOwnDC(window));
    EXPECT_EQ(GetDC(window), dc);
    // A release naming the wrong window returns 0 and is not counted, which is why releases ends
    // at 1 after two calls.
    EXPECT_EQ(ReleaseDC(other, dc), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(WindowDcUses(window).gets, 2);
    EXPECT_EQ(WindowDcUses(window).releases, 1);
    RECT client;
    ASSERT_EQ(GetClientRect(window, &client), 1);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 6);
    EXPECT_EQ(client.bottom, 2);
    EXPECT_EQ(InvalidateRect(window, nullptr, 0), 1);
    // A null rectangle and an explicit one each add one to the count.
    EXPECT_EQ(InvalidateRect(window, &client, 1), 1);
    EXPECT_EQ(InvalidationCount(window), 2);
    EXPECT_EQ(InvalidationCount(other), 0);
    DestroyHostWindow(window);
    DestroyHostWindow(other);
}

// Source pixel (x, row) of the pattern window: every pixel its own colour.
Rgb PatternColour(int x, int row) {
    // Within the 4 x 3 pattern red reaches 130 and green 140, so nothing wraps in a byte. Blue at
    // 200 keeps each colour apart from the black of an unwritten destination.
    return Rgb{static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(20 + 60 * row), 200};
}

// The first four numbers are the destination rectangle; sourceX and sourceY are the source pixel
// that its top-left corner maps to.
struct BlitCase {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
};

TEST(BitBlt, CopiesOnlyWhatLiesInsideBothSurfaces) {
    constexpr int SourceWidth = 4, SourceHeight = 3, DestinationWidth = 5, DestinationHeight = 4;
    HWND source = CreateHostWindow(SourceWidth, SourceHeight);
    testing::PaintWindow(source, PatternColour);
    // Clipping on either side shifts nothing. With source origin -1, -1 and size 3 x 3,
    // destination column 0 and row 0 have no source and stay black, while destination (1, 1)
    // receives source (0, 0).
    const BlitCase cases[] = {
        {"WholeSourceAtOrigin", 0, 0, 4, 3, 0, 0},
        {"SourceOriginBeforeTheSource", 0, 0, 3, 3, -1, -1},
        {"RunsOffTheDestination", 3, 2, 4, 3, 0, 0},
        {"DestinationOriginBeforeTheDestination", -2, -1, 4, 3, 0, 0},
        {"LargerThanBoth", -10, -10, 100, 100, -10, -10},
        {"ZeroWidth", 0, 0, 0, 3, 0, 0},
        {"NegativeHeight", 0, 0, 4, -3, 0, 0},
        {"EntirelyOutside", 0, 0, 4, 3, 4, 0},
    };
    for (const BlitCase& c : cases) {
        // A new destination for each case, so no pixels remain from the previous copy.
        HDC destination = CreateMemoryDC(DestinationWidth, DestinationHeight);
        // A copy that clips to nothing still returns 1, as in the cases with zero width, negative
        // height or a source rectangle entirely outside.
        EXPECT_EQ(BitBlt(destination, c.x, c.y, c.width, c.height, WindowOwnDC(source), c.sourceX, c.sourceY, SRCCOPY),
                  1)
            << c.name;
        const std::vector<uint8_t> copied = SurfacePixels(destination);
        for (int row = 0; row < DestinationHeight; ++row) {
            for (int x = 0; x < DestinationWidth; ++x) {
                // Maps a destination pixel back to its source. For RunsOffTheDestination, pixel
                // (4, 3) comes from source (1, 1). In LargerThanBoth the two -10 offsets cancel,
                // so each pixel maps to its own coordinates.
                const int fromX = x - c.x + c.sourceX, fromRow = row - c.y + c.sourceY;
                // A zero or negative size makes the upper bound no greater than the lower one, so
                // no pixel is expected to change.
                const bool inside = x >= c.x && x < c.x + c.width && row >= c.y && row < c.y + c.height &&
                                    fromX >= 0 && fromX < SourceWidth && fromRow >= 0 && fromRow < SourceHeight;
                const Rgb expected = inside ? PatternColour(fromX, fromRow) : Rgb{0, 0, 0};
                EXPECT_EQ(PixelAt(copied, DestinationWidth, x, row), expected) << c.name << " at " << x << ", " << row;
            }
        }
        DeleteMemoryDC(destination);
    }
    DestroyHostWindow(source);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceReadsTheSourceAsItWas) {
    HWND window = CreateHostWindow(4, 3);
    testing::PaintWindow(window, PatternColour);
    // Moves a 3 x 2 block one pixel right and down. A plain top-down copy would overwrite (1, 1)
    // with the colour of (0, 0) before reading it for (2, 2).
    ASSERT_EQ(BitBlt(WindowOwnDC(window), 1, 1, 3, 2, WindowOwnDC(window), 0, 0, SRCCOPY), 1);
    const std::vector<uint8_t> pixels = SurfacePixels(window);
    for (int row = 1; row < 3; ++row)
        for (int x = 1; x < 4; ++x) EXPECT_EQ(PixelAt(pixels, 4, x, row), PatternColour(x - 1, row - 1));
    // Column 0 lies outside the destination rectangle and keeps its colour.
    EXPECT_EQ(PixelAt(pixels, 4, 0, 2), PatternColour(0, 2));
    DestroyHostWindow(window);
}

TEST(BitBlt, RefusesOtherOperationsAndUnknownContexts) {
    HWND source = CreateHostWindow(2, 2);
    testing::PaintWindow(source, Rgb{255, 0, 0});
    HDC destination = CreateMemoryDC(2, 2);
    constexpr uint32_t SourcePaint = 0x00EE0086;
    EXPECT_EQ(BitBlt(destination, 0, 0, 2, 2, WindowOwnDC(source), 0, 0, SourcePaint), 0);
    EXPECT_EQ(BitBlt(destination, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(BitBlt(nullptr, 0, 0, 2, 2, destination, 0, 0, SRCCOPY), 0);
    // Checked after all three refusals: the destination is still black although the source is red.
    EXPECT_EQ(PixelAt(SurfacePixels(destination), 2, 0, 0), (Rgb{0, 0, 0}));
    DeleteMemoryDC(destination);
    DestroyHostWindow(source);
}

}  // namespace
}  // namespace norvax::platform
