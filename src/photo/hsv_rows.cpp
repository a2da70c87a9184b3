// The layer conversions between RGB and HSV, four pixels at a time in SSE2.
//
// Each lane does the single-pixel conversion's (hsv_corrections.cpp) single-precision operations
// in its order: the same subtractions, divisions, multiplications and additions, none fused (SSE2
// has no fused multiply-add and the build forbids contraction) or regrouped, on the same exact
// integer-valued inputs, so each lane rounds as the scalar code does and stores the same floats.
// Where the scalar code branches, the lanes compute every branch and keep the one the scalar code
// takes; the untaken ones have no effect (no exception is unmasked, none is stored). The one branch
// with a different outcome, a back conversion that leaves the pixel as it is, is left to the
// single-pixel conversion for the four pixels concerned.

#include <cstring>

#include <emmintrin.h>

#include "photo/hsv_pixel.h"

namespace norvax {
namespace {

constexpr size_t LanePixels = 4;

// Three vectors of four pixels' interleaved values (x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3) as
// three vectors of one value each.
struct Channels {
    __m128 x, y, z;
};

Channels Deinterleave(__m128 a, __m128 b, __m128 c) {
    auto pick = [](__m128 lowPair, __m128 highPair) {
        return _mm_shuffle_ps(lowPair, highPair, _MM_SHUFFLE(2, 0, 2, 0));
    };
    return {pick(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 0, 0)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2))),
            pick(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3))),
            pick(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)))};
}

// The inverse of Deinterleave, into out[0..2].
void Interleave(const Channels& v, __m128 out[3]) {
    out[0] = _mm_shuffle_ps(_mm_unpacklo_ps(v.x, v.y), _mm_unpacklo_ps(v.z, v.x), _MM_SHUFFLE(3, 0, 1, 0));
    out[1] = _mm_shuffle_ps(_mm_unpacklo_ps(v.y, v.z), _mm_unpackhi_ps(v.x, v.y), _MM_SHUFFLE(1, 0, 3, 2));
    out[2] = _mm_shuffle_ps(_mm_unpackhi_ps(v.z, v.x), _mm_unpackhi_ps(v.y, v.z), _MM_SHUFFLE(3, 2, 3, 0));
}

// Lanes of `yes` where mask is all ones, of `no` where it is zero.
__m128 Select(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

// The 12 bytes of four RGB pixels as floats, channel by channel.
Channels LoadRgb(const uint8_t* rgb) {
    int32_t tail;
    std::memcpy(&tail, rgb + 8, sizeof tail);
    const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rgb));
    const __m128i bytes = _mm_unpacklo_epi64(head, _mm_cvtsi32_si128(tail));
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    return Deinterleave(_mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)), _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)),
                        _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));
}

// Four pixels of `RgbPixelToHsv`.
void RgbToHsvLanes(const uint8_t* rgb, float* hsv) {
    const Channels c = LoadRgb(rgb);
    const __m128 zero = _mm_setzero_ps();
    const __m128 v = _mm_max_ps(_mm_max_ps(c.x, c.y), c.z);
    const __m128 d = _mm_sub_ps(v, _mm_min_ps(_mm_min_ps(c.x, c.y), c.z));
    const __m128 grey = _mm_cmpeq_ps(d, zero);  // d = 0 whenever V = 0 as well
    const __m128 s = _mm_div_ps(d, v);
    const __m128 redSector = _mm_cmpeq_ps(v, c.x);
    const __m128 greenSector = _mm_cmpeq_ps(v, c.y);
    // The channel differences are exact, as the scalar code's integer ones converted to float.
    const __m128 red = _mm_div_ps(_mm_sub_ps(c.y, c.z), d);
    const __m128 green = _mm_add_ps(_mm_div_ps(_mm_sub_ps(c.z, c.x), d), _mm_set1_ps(2.0f));
    const __m128 blue = _mm_add_ps(_mm_div_ps(_mm_sub_ps(c.x, c.y), d), _mm_set1_ps(4.0f));
    const __m128 h = Select(redSector, red, Select(greenSector, green, blue));
    __m128 hue = _mm_mul_ps(h, _mm_set1_ps(60.0f));
    hue = Select(_mm_cmplt_ps(hue, zero), _mm_add_ps(hue, _mm_set1_ps(360.0f)), hue);
    __m128 out[3];
    Interleave({_mm_andnot_ps(grey, hue), _mm_andnot_ps(grey, s), v}, out);
    _mm_storeu_ps(hsv, out[0]);
    _mm_storeu_ps(hsv + 4, out[1]);
    _mm_storeu_ps(hsv + 8, out[2]);
}

// trunc(x) as ChannelByte takes it: 0 for not-a-number and below 0, 255 from 255 on.
__m128i ChannelBytes(__m128 x) {
    const __m128i truncated = _mm_cvttps_epi32(_mm_min_ps(x, _mm_set1_ps(255.0f)));  // min gives 255 for NaN
    return _mm_and_si128(truncated, _mm_castps_si128(_mm_cmpge_ps(x, _mm_setzero_ps())));
}

// Four pixels of `HsvPixelToRgb`.
void HsvToRgbLanes(const float* hsv, uint8_t* rgb) {
    const Channels c = Deinterleave(_mm_loadu_ps(hsv), _mm_loadu_ps(hsv + 4), _mm_loadu_ps(hsv + 8));
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 s = c.y;
    const __m128 v = _mm_div_ps(c.z, _mm_set1_ps(255.0f));
    __m128 h = _mm_div_ps(c.x, _mm_set1_ps(360.0f));
    const __m128 unsaturated = _mm_cmpeq_ps(s, _mm_setzero_ps());
    h = _mm_andnot_ps(_mm_cmpge_ps(h, one), _mm_mul_ps(h, _mm_set1_ps(6.0f)));
    // A sector below 0 keeps the pixel: the single-pixel conversion does that block.
    const __m128 kept = _mm_andnot_ps(unsaturated, _mm_cmpngt_ps(h, _mm_set1_ps(-1.0f)));
    if (_mm_movemask_ps(kept) != 0) {
        for (size_t k = 0; k < LanePixels; ++k) HsvPixelToRgb(hsv + 3 * k, rgb + 3 * k);
        return;
    }
    const __m128i sector = _mm_cvttps_epi32(h);
    const __m128 f = _mm_sub_ps(h, _mm_cvtepi32_ps(sector));
    const __m128 p = _mm_mul_ps(v, _mm_sub_ps(one, s));
    const __m128 q = _mm_mul_ps(v, _mm_sub_ps(one, _mm_mul_ps(s, f)));
    const __m128 t = _mm_mul_ps(v, _mm_sub_ps(one, _mm_mul_ps(s, _mm_sub_ps(one, f))));
    auto in = [sector](int k) { return _mm_castsi128_ps(_mm_cmpeq_epi32(sector, _mm_set1_epi32(k))); };
    const __m128 in0 = in(0), in1 = in(1), in2 = in(2), in3 = in(3), in4 = in(4), in5 = in(5);
    // By sector 0..5: (v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q); S = 0 gives
    // the grey of V in every channel.
    auto choose = [unsaturated, v](__m128 a, __m128 inA, __m128 b, __m128 inB, __m128 c, __m128 inC, __m128 d,
                                   __m128 inD) {
        const __m128 x = _mm_or_ps(_mm_or_ps(_mm_and_ps(inA, a), _mm_and_ps(inB, b)),
                                   _mm_or_ps(_mm_and_ps(inC, c), _mm_and_ps(inD, d)));
        return Select(unsaturated, v, x);
    };
    const __m128 red = choose(v, _mm_or_ps(in0, in5), q, in1, p, _mm_or_ps(in2, in3), t, in4);
    const __m128 green = choose(t, in0, v, _mm_or_ps(in1, in2), q, in3, p, _mm_or_ps(in4, in5));
    const __m128 blue = choose(p, _mm_or_ps(in0, in1), t, in2, v, _mm_or_ps(in3, in4), q, in5);
    const __m128 scale = _mm_set1_ps(255.0f);
    __m128 out[3];
    Interleave({_mm_castsi128_ps(ChannelBytes(_mm_mul_ps(red, scale))),
                _mm_castsi128_ps(ChannelBytes(_mm_mul_ps(green, scale))),
                _mm_castsi128_ps(ChannelBytes(_mm_mul_ps(blue, scale)))},
               out);
    const __m128i words = _mm_packs_epi32(_mm_castps_si128(out[0]), _mm_castps_si128(out[1]));
    const __m128i bytes = _mm_packus_epi16(words, _mm_packs_epi32(_mm_castps_si128(out[2]), _mm_castps_si128(out[2])));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(rgb), bytes);
    const int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 8));
    std::memcpy(rgb + 8, &tail, sizeof tail);
}

}  // namespace

void RgbPixelsToHsv(const uint8_t* rgb, float* hsv, size_t count) {
    size_t p = 0;
    for (; p + LanePixels <= count; p += LanePixels) RgbToHsvLanes(rgb + 3 * p, hsv + 3 * p);
    for (; p < count; ++p) RgbPixelToHsv(rgb + 3 * p, hsv + 3 * p);
}

void HsvPixelsToRgb(const float* hsv, uint8_t* rgb, size_t count) {
    size_t p = 0;
    for (; p + LanePixels <= count; p += LanePixels) HsvToRgbLanes(hsv + 3 * p, rgb + 3 * p);
    for (; p < count; ++p) HsvPixelToRgb(hsv + 3 * p, rgb + 3 * p);
}

}  // namespace norvax
