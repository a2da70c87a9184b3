#pragma once

// What every fuzz target draws from its input: sizes, counts and values as a hostile host passes
// them. Arrays are allocated as the header's contract for each call asks, sized from the drawn
// counts; everything else is left to the input, extreme values first.
//
// The input is read front to back, little-endian, and reads past its end give zeros, so that a
// seed can be written by hand (fuzz/make_seeds.py writes the committed ones):
//   Byte, Flag (low bit)        one byte
//   Between(lo, hi)             1, 2 or 4 bytes as the range needs, lo + value % (hi - lo + 1)
//   AnyInt / AnyDouble          4 / 8 bytes
//   Pick(choices)               Between(0, count - 1) as an index
//   Size(usual)                 a byte s; s % 8 != 0: Between(0, usual), else Pick(EdgeSizes)
//   Count(usual)                a byte s; s % 8 != 0: Between(0, usual), else Pick(NegativeCounts)
//   Value(range)                a byte s; s % 16 = 0: Pick(Extremes), 1: Pick(Sentinels),
//                               2: AnyDouble, 3: 4 bytes u, -range + 2 range u / 2^32,
//                               else 0.5 * Between(-2 range, 2 range)
//   Text(words, length)         a byte s; s % 4 != 0 and words: Pick(words), a Flag and a cut
//                               length Between(0, size) when set, a Flag and Between(0, 8) bytes
//                               appended when set; else Between(0, length) bytes
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace norvax::fuzz {

inline constexpr int EdgeSizes[] = {-1,    0,     1,         2,     -32768,     -32769,
                                    32767, 32768, 65535,     65536, 65536 + 3,  70000,
                                    -65533, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
inline constexpr double Extremes[] = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::denorm_min(),
                                      -0.0,
                                      1e9,
                                      -1e9,
                                      1e300};
// Counts below 0, which name no element: a host passes them with arrays of one element.
inline constexpr int NegativeCounts[] = {-1, -2, -32768, -32769, -65533, std::numeric_limits<int32_t>::min()};
// The library's own fixed heights and thresholds, and the values just beyond them.
inline constexpr double Sentinels[] = {-8000.0,     -8000.5, -8888.0, -80000.0, -80000.5, -234864.0,
                                       -234864.5,   -23486400.0, -1.0, 10000000.0};

class HostileInput {
public:
    HostileInput(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Empty() const { return next >= size; }
    uint8_t Byte() { return next < size ? data[next++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    uint64_t Bytes(int count) {
        uint64_t value = 0;
        for (int k = 0; k < count; ++k) value |= static_cast<uint64_t>(Byte()) << (8 * k);
        return value;
    }
    int Between(int lo, int hi) {
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
        const int width = range <= 0x100 ? 1 : range <= 0x10000 ? 2 : 4;
        return static_cast<int>(lo + static_cast<int64_t>(Bytes(width) % range));
    }
    int32_t AnyInt() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }
    double AnyDouble() {
        const uint64_t bits = Bytes(8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    template <typename T, size_t N>
    T Pick(const T (&choices)[N]) {
        return choices[Between(0, static_cast<int>(N) - 1)];
    }
    std::vector<uint8_t> Take(size_t count) {
        const size_t taken = std::min(count, size - std::min(next, size));
        std::vector<uint8_t> bytes(data + next, data + next + taken);
        next += taken;
        return bytes;
    }
    std::vector<uint8_t> Rest() { return Take(size); }

    int Size(int usual) { return Byte() % 8 != 0 ? Between(0, usual) : Pick(EdgeSizes); }
    // A count of 0..usual, or now and then one below 0.
    int Count(int usual) { return Byte() % 8 != 0 ? Between(0, usual) : Pick(NegativeCounts); }

    // Whether the call this input makes, of about `work` units, is made: always up to `usual`,
    // never above `most`, and in between for a share usual / work of the inputs, drawn from a
    // hash of the whole input. A few such inputs keep the costly paths fuzzed, yet the corpus
    // cannot fill with them and slow every run: the draw is the same on every replay, each
    // mutation draws anew, and no comparison the fuzzer sees tells it how to pass.
    bool Affords(double work, double usual, double most) const {
        if (!(work <= most)) return false;
        if (work <= usual) return true;
        return static_cast<double>(Hash() % AffordDraws) * work < AffordDraws * usual;
    }
    // An input whose hash is a multiple of AffordDraws is always afforded (up to `most`):
    // fuzz/make_seeds.py pads the costly seeds so.
    static constexpr uint32_t AffordDraws = 4096;
    // FNV-1a of the whole input.
    uint32_t Hash() const {
        uint32_t hash = 2166136261u;
        for (size_t k = 0; k < size; ++k) hash = (hash ^ data[k]) * 16777619u;
        return hash;
    }

    double Value(double range) {
        switch (Byte() % 16) {
            case 0:
                return Pick(Extremes);
            case 1:
                return Pick(Sentinels);
            case 2:
                return AnyDouble();
            case 3:
                return -range + 2.0 * range * static_cast<double>(Bytes(4)) / 4294967296.0;
            default:
                return 0.5 * Between(static_cast<int>(-2 * range), static_cast<int>(2 * range));
        }
    }
    float FloatValue(double range) { return static_cast<float>(Value(range)); }
    // Heights of a host block: `count` values of about `range`, zeros once the input is used up.
    std::vector<double> Heights(size_t count, double range) {
        std::vector<double> heights(count);
        for (double& h : heights) h = Empty() ? 0.0 : Value(range);
        return heights;
    }

    std::string Text(const std::vector<std::string>& words, size_t length) {
        std::string text;
        if (Byte() % 4 != 0 && !words.empty()) {
            text = words[Between(0, static_cast<int>(words.size()) - 1)];
            if (Flag()) text.resize(Between(0, static_cast<int>(text.size())));
            if (Flag()) {
                const std::vector<uint8_t> more = Take(Between(0, 8));
                text.append(more.begin(), more.end());
            }
        } else {
            const std::vector<uint8_t> bytes = Take(Between(0, static_cast<int>(length)));
            text.assign(bytes.begin(), bytes.end());
        }
        if (text.size() > length) text.resize(length);
        return text;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t next = 0;
};

// A stride one above both sizes, as a host that keeps the rule makes it.
inline int StrideAbove(int nx, int ny) {
    const int most = std::max(nx, ny);
    return most < std::numeric_limits<int>::max() ? most + 1 : most;
}

// A host grid as the exports take it: nx x ny nodes `step` apart, row stride, origin.
struct HostGrid {
    int nx, ny, step, stride;
    double x0, y0;
};

// Sizes up to `side`, `step` and `stride` (or edge sizes), an origin of about `origin`; now and
// then the stride one above both sizes.
inline HostGrid DrawHostGrid(HostileInput& in, int side, int step, int stride, double origin) {
    HostGrid grid{in.Size(side), in.Size(side), in.Size(step), in.Size(stride), in.Value(origin), in.Value(origin)};
    if (in.Flag()) grid.stride = StrideAbove(grid.nx, grid.ny);
    return grid;
}

// Elements of a block whose node (i, j) is element j * stride + i, i <= nx, j <= ny, and whose
// copies move stride x stride heights: enough for both; 0 when a size is negative.
inline int64_t BlockElements(int nx, int ny, int stride) {
    if (nx < 0 || ny < 0 || stride < 0) return 0;
    return std::max(static_cast<int64_t>(stride) * stride, static_cast<int64_t>(ny) * stride + nx + 1);
}

// Largest number of elements one array of a call may take: keeps each input small and fast.
inline constexpr size_t MaxElements = 1 << 16;

// Whether an array of `count` elements (negative: none) stays within MaxElements.
inline bool Small(int64_t count) { return count >= 0 && count <= static_cast<int64_t>(MaxElements); }

// A private directory for files the library writes under the current directory, made current.
// It is removed with what it holds when the process ends normally.
inline void EnterPrivateDirectory(const char* name) {
    static std::string directory =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(directory.data()) == nullptr || chdir(directory.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
}

}  // namespace norvax::fuzz
