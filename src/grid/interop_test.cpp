#include "grid/interop_test.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace norvax {

// The layout hosts build the record in.
static_assert(offsetof(InteropTestRecord, number) == 0);
static_assert(offsetof(InteropTestRecord, text1) == 8);
static_assert(offsetof(InteropTestRecord, text2) == 38);
static_assert(sizeof(InteropTestRecord::text1) == InteropTextLength);
static_assert(sizeof(InteropTestRecord::text2) == InteropTextLength);

namespace {

// A fixed-width text up to its first NUL, at most its width.
std::string FixedText(const char (&text)[InteropTextLength]) {
    return std::string(text, strnlen(text, InteropTextLength));
}

}  // namespace

int WriteInteropText(const char* text) {
    if (text == nullptr) return -1;
    const std::size_t length = std::strlen(text);
    // Written as bytes, never as a format: a percent sign stays a percent sign.
    if (std::fwrite(text, 1, length, stdout) != length || std::fflush(stdout) != 0) return -1;
    return static_cast<int>(length);
}

void WriteInteropRecord(const InteropTestRecord& record) {
    char number[24];
    const std::to_chars_result end = std::to_chars(number, number + sizeof number, record.number);
    const std::string lines = FixedText(record.text1) + "\n" + FixedText(record.text2) + "\nprova\n" +
                              std::string(number, end.ptr) + "\n";
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
}

}  // namespace norvax
