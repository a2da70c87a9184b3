/*
 * Converts UTF-16 to UTF-8 in one forward pass, joining one or two units into a code point and
 * appending it as one to four bytes; the first malformed pair discards what was converted so far.
 */
#include "photo/narrow_path.h"

namespace norvax {
namespace {

constexpr char32_t HighSurrogateFirst = 0xD800;
constexpr char32_t LowSurrogateFirst = 0xDC00;
constexpr char32_t SurrogateEnd = 0xE000;
constexpr char32_t SupplementaryFirst = 0x10000;

// The lead byte holds the length and top bits, each later byte six more: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::optional<std::string> NarrowPath(const char16_t* path) {
    if (path == nullptr) return std::nullopt;
    std::string narrow;
    for (const char16_t* unit = path; *unit != 0; ++unit) {
        const char32_t code = *unit;
        if (code < HighSurrogateFirst || code >= SurrogateEnd) {
            AppendUtf8(narrow, code);
            continue;
        }
        if (code >= LowSurrogateFirst) return std::nullopt;  // a low half without its high half
        // Stays inside the string: *unit is not the terminator, so unit[1] is at worst the
        // terminator itself.
        const char32_t low = unit[1];
        if (low < LowSurrogateFirst || low >= SurrogateEnd) return std::nullopt;  // also the end of the path
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(narrow, SupplementaryFirst + ((code - HighSurrogateFirst) << 10) + (low - LowSurrogateFirst));
        // Without this step the loop would meet the low half alone and refuse the path.
        ++unit;
    }
    return narrow;
}

}  // namespace norvax
