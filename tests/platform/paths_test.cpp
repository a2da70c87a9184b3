/*
 * Checks the conversion of Windows path spellings to host paths with a table of inputs and
 * results.
 */
#include <gtest/gtest.h>

#include "platform/paths.h"

namespace norvax::platform {
namespace {

// A drive prefix is dropped only when no separator follows it, and only a letter counts as a
// drive, so "1:odd" stays whole.
TEST(HostPathFromWindows, ResolvesRelativeWindowsPathsAgainstTheCurrentDirectory) {
    const struct {
        const char* windows;
        const char* host;
    } cases[] = {
        {"c:Grass.jpg", "Grass.jpg"},
        {"Textures\\Grass.jpg", "Textures/Grass.jpg"},
        {"D:sub\\tile.jpg", "sub/tile.jpg"},
        {"C:\\rooted\\x.jpg", "C:/rooted/x.jpg"},  // a rooted path keeps its drive and is not found
        {"plain.jpg", "plain.jpg"},
        {"1:odd", "1:odd"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HostPathFromWindows(c.windows), c.host) << c.windows;
    // Null gives an empty string, the same as empty input.
    EXPECT_EQ(HostPathFromWindows(nullptr), "");
}

}  // namespace
}  // namespace norvax::platform
