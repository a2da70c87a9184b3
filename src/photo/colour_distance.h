#pragma once

// The colour distances of the selection fills, one type per mode, each measuring one pair of
// pixels (Of) and testing sixteen pairs at once from their channel differences (Below, SSE2), so
// that a fill instantiated for a mode tests its pixels without a mode switch per pixel.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <emmintrin.h>

#include "photo/selections.h"

namespace norvax::colour_distance {

inline constexpr int BlockPixels = 16;  // pixels of one block test

// Sixteen pixels as they lie in a layer, R, G, B, R, ...: 48 bytes in three vectors.
struct Interleaved {
    __m128i a, b, c;
};

inline Interleaved LoadPixels(const uint8_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
}

// Sixteen copies of one colour, laid out as pixels.
inline Interleaved RepeatColour(const uint8_t* colour) {
    uint8_t bytes[3 * 16];
    for (int k = 0; k < 3 * 16; ++k) bytes[k] = colour[k % 3];
    return LoadPixels(bytes);
}

// |a - b| of unsigned bytes.
inline __m128i AbsoluteDifference(__m128i a, __m128i b) {
    return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

// Sixteen pixels with their channels apart: byte i of r, g and b belongs to pixel i.
struct Planes {
    __m128i r, g, b;
};

// The channel differences of each pixel pair: per byte as the pixels lie, then split into planes by
// four rounds of byte interleaving.
inline Planes ChannelDifferences(const Interleaved& x, const Interleaved& y) {
    const __m128i t00 = AbsoluteDifference(x.a, y.a);
    const __m128i t01 = AbsoluteDifference(x.b, y.b);
    const __m128i t02 = AbsoluteDifference(x.c, y.c);
    const __m128i t10 = _mm_unpacklo_epi8(t00, _mm_unpackhi_epi64(t01, t01));
    const __m128i t11 = _mm_unpacklo_epi8(_mm_unpackhi_epi64(t00, t00), t02);
    const __m128i t12 = _mm_unpacklo_epi8(t01, _mm_unpackhi_epi64(t02, t02));
    const __m128i t20 = _mm_unpacklo_epi8(t10, _mm_unpackhi_epi64(t11, t11));
    const __m128i t21 = _mm_unpacklo_epi8(_mm_unpackhi_epi64(t10, t10), t12);
    const __m128i t22 = _mm_unpacklo_epi8(t11, _mm_unpackhi_epi64(t12, t12));
    const __m128i t30 = _mm_unpacklo_epi8(t20, _mm_unpackhi_epi64(t21, t21));
    const __m128i t31 = _mm_unpacklo_epi8(_mm_unpackhi_epi64(t20, t20), t22);
    const __m128i t32 = _mm_unpacklo_epi8(t21, _mm_unpackhi_epi64(t22, t22));
    return {_mm_unpacklo_epi8(t30, _mm_unpackhi_epi64(t31, t31)),
            _mm_unpacklo_epi8(_mm_unpackhi_epi64(t30, t30), t32),
            _mm_unpacklo_epi8(t31, _mm_unpackhi_epi64(t32, t32))};
}

// A tolerance of 1 or more as the block tests compare with it (a smaller one passes no pixel, and
// the fills stop before any test). Distances are 0..765, so a tolerance above 765 passes every
// pixel, as 766 does.
struct BlockTolerance {
    explicit BlockTolerance(int tolerance)
        : channelLimit(_mm_set1_epi8(static_cast<char>(std::min(tolerance - 1, 255)))),
          sumBound(_mm_set1_epi16(static_cast<short>(std::min(tolerance, 766)))) {}
    __m128i channelLimit;  // tolerance - 1 as a byte, or 255: d < tolerance is d <= channelLimit
    __m128i sumBound;      // the tolerance as a 16-bit lane
};

// 0xFF in each byte whose one-channel distance d is below the tolerance.
inline __m128i ChannelBelow(__m128i d, const BlockTolerance& tolerance) {
    return _mm_cmpeq_epi8(_mm_max_epu8(d, tolerance.channelLimit), tolerance.channelLimit);
}

struct RedDistance {
    static int Of(const uint8_t* a, const uint8_t* b) { return std::abs(a[0] - b[0]); }
    static __m128i Below(const Planes& difference, const BlockTolerance& tolerance) {
        return ChannelBelow(difference.r, tolerance);
    }
};

struct GreenDistance {
    static int Of(const uint8_t* a, const uint8_t* b) { return std::abs(a[1] - b[1]); }
    static __m128i Below(const Planes& difference, const BlockTolerance& tolerance) {
        return ChannelBelow(difference.g, tolerance);
    }
};

struct BlueDistance {
    static int Of(const uint8_t* a, const uint8_t* b) { return std::abs(a[2] - b[2]); }
    static __m128i Below(const Planes& difference, const BlockTolerance& tolerance) {
        return ChannelBelow(difference.b, tolerance);
    }
};

// The sum of the three, 0..765: summed in 16-bit lanes, compared there and packed back to bytes.
struct AllChannelsDistance {
    static int Of(const uint8_t* a, const uint8_t* b) {
        return RedDistance::Of(a, b) + GreenDistance::Of(a, b) + BlueDistance::Of(a, b);
    }
    static __m128i Below(const Planes& d, const BlockTolerance& tolerance) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i low = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(d.r, zero), _mm_unpacklo_epi8(d.g, zero)),
                                          _mm_unpacklo_epi8(d.b, zero));
        const __m128i high = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(d.r, zero), _mm_unpackhi_epi8(d.g, zero)),
                                           _mm_unpackhi_epi8(d.b, zero));
        return _mm_packs_epi16(_mm_cmplt_epi16(low, tolerance.sumBound), _mm_cmplt_epi16(high, tolerance.sumBound));
    }
};

// Calls measure(distance) with the distance type of `mode`; modes other than 1, 2 and 3 measure
// all channels.
template <typename Measure>
decltype(auto) WithDistance(int mode, Measure measure) {
    switch (mode) {
        case DistanceRed: return measure(RedDistance{});
        case DistanceGreen: return measure(GreenDistance{});
        case DistanceBlue: return measure(BlueDistance{});
        default: return measure(AllChannelsDistance{});
    }
}

}  // namespace norvax::colour_distance
