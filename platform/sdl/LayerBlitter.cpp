#include "platform/sdl/LayerBlitter.h"

#include "platform/sdl/AffineBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/sdl/TexelLanes.h"
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "platform/sdl/TexelLanes.h"
#endif

namespace eng::sdl {
namespace {

// x / 255 for x up to 65535, as (x * 257) >> 16 after rounding is added by the caller.
inline uint32_t by255(uint32_t x) { return (x * 257) >> 16; }

// (p * (256 - f) + q * f + 128) >> 8, channel by channel, two channels at once: each sum is
// at most 65408, so neither reaches into the other's 16 bits.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
    constexpr uint32_t kPair = 0x00FF00FFu;
    const uint32_t g = 256 - f;
    const uint32_t even = (((p & kPair) * g + (q & kPair) * f + 0x00800080u) >> 8) & kPair;
    const uint32_t odd = ((((p >> 8) & kPair) * g + ((q >> 8) & kPair) * f + 0x00800080u) >> 8) & kPair;
    return even | odd << 8;
}

// The premultiplied `src`, every channel scaled by `alpha`, over the opaque `dst`.
inline uint32_t over(uint32_t dst, uint32_t src, uint32_t alpha) {
    uint32_t t[4];
    for (int k = 0; k < 4; ++k) t[k] = by255(((src >> (8 * k)) & 0xFF) * alpha + 128);
    const uint32_t ia = 255 - t[3];
    uint32_t out = 0xFF000000u;
    for (int k = 0; k < 3; ++k)
        out |= std::min<uint32_t>(255, t[k] + by255(((dst >> (8 * k)) & 0xFF) * ia + 128)) << (8 * k);
    return out;
}

// n pixels of the premultiplied `colour` scaled by `alpha` over the target, as over() does
// each: a tile's face at full alpha only overwrites.
void flatOver(uint32_t* p, int n, uint32_t colour, uint32_t alpha) {
    if (colour == 0) return;
    if (alpha == 255 && colour >> 24 == 255) {
        std::fill_n(p, n, colour);
        return;
    }
    uint32_t t[4];
    for (int k = 0; k < 4; ++k) t[k] = by255(((colour >> (8 * k)) & 0xFF) * alpha + 128);
    const uint32_t ia = 255 - t[3];
    for (int i = 0; i < n; ++i) {
        const uint32_t d = p[i];
        uint32_t out = 0xFF000000u;
        for (int k = 0; k < 3; ++k) out |= std::min<uint32_t>(255, t[k] + by255(((d >> (8 * k)) & 0xFF) * ia + 128)) << (8 * k);
        p[i] = out;
    }
}

// Whether the n samples from (u, v) on (16.16 texels) all sample flat blocks of one colour.
inline bool allFlat(const FlatBlocks& flat, int32_t u, int32_t v, int32_t du, int32_t dv, int n) {
    const int ax = u >> 16, ay = v >> 16, bx = (u + (n - 1) * du) >> 16, by = (v + (n - 1) * dv) >> 16;
    const int x0 = std::min(ax, bx), y0 = std::min(ay, by);
    const int side = 1 + std::max(std::max(ax, bx) - x0, std::max(ay, by) - y0);
    return flat.square[flat.at(x0, y0)] >= side;
}

// How many of the n samples from (u, v) on are drawn as one flat colour: n, the first four
// of them, or none.
inline int flatSamples(const FlatBlocks& flat, int32_t u, int32_t v, int32_t du, int32_t dv, int n) {
    if (allFlat(flat, u, v, du, dv, n)) return n;
    return n > 4 && allFlat(flat, u, v, du, dv, 4) ? 4 : 0;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
const bool kVectors = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i by255x16(__m256i x) {
    return _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));
}

// Each pixel's alpha in all four of its 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i alphas(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}

// As p * (256 - f) + q * f: p * 256 + (q - p) * f, one multiplication fewer. The sum lies in
// 0..65408, so the 16-bit lanes wrapping on the way give it exactly.
__attribute__((target("avx2"))) inline __m256i mix16(__m256i p, __m256i q, __m256i f) {
    const __m256i s = _mm256_add_epi16(_mm256_slli_epi16(p, 8), _mm256_mullo_epi16(_mm256_sub_epi16(q, p), f));
    return _mm256_srli_epi16(_mm256_add_epi16(s, _mm256_set1_epi16(128)), 8);
}

// Eight texels from each of the two rows mixed.
__attribute__((target("avx2"))) void mixRows8(const uint32_t* top, const uint32_t* bottom, uint32_t* out, __m256i f) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(t, b)) == -1) {  // flat: the mix is the texel
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), t);
        return;
    }
    const __m256i lo = mix16(_mm256_unpacklo_epi8(t, zero), _mm256_unpacklo_epi8(b, zero), f);
    const __m256i hi = mix16(_mm256_unpackhi_epi8(t, zero), _mm256_unpackhi_epi8(b, zero), f);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(lo, hi));
}

// Texels k (of the sixteen from `from`, those past eight where `high`).
__attribute__((target("avx2"))) inline __m256i pick(const uint32_t* from, __m256i k, __m256i high) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 8));
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(a, k), _mm256_permutevar8x32_epi32(b, k), high);
}

// Eight target pixels from the mixed row: texels at `at` and the next, weights `w` (f | f << 16).
__attribute__((target("avx2"))) void stretch8(uint32_t* dst, const uint32_t* row, const int32_t* at, const uint32_t* w,
                                             __m256i alpha, bool tinted) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i i = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i l, r;
    const int first = at[0];
    if (at[7] - first <= 7) {
        // Not shrunk: the eight pixels' texels and the ones after lie in nine.
        const __m256i k = _mm256_sub_epi32(i, _mm256_set1_epi32(first));
        l = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first)), k);
        r = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + first + 1)), k);
    } else if (at[7] - first <= 15) {
        // Within sixteen texels (not shrunk below half): picked out of registers, no gather.
        const __m256i rel = _mm256_sub_epi32(i, _mm256_set1_epi32(first));
        const __m256i high = _mm256_cmpgt_epi32(rel, _mm256_set1_epi32(7));
        const __m256i k = _mm256_and_si256(rel, _mm256_set1_epi32(7));
        l = pick(row + first, k, high);
        r = pick(row + first + 1, k, high);
    } else {
        const int* base = reinterpret_cast<const int*>(row);
        l = _mm256_i32gather_epi32(base, i, 4);
        r = _mm256_i32gather_epi32(base + 1, i, 4);
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(l, r)) == -1) {
        // Flat, as in turned8: clear leaves the target, opaque at full alpha overwrites it.
        if (_mm256_testz_si256(l, l)) return;
        if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(l, 24), _mm256_set1_epi32(0xFF))) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), l);
            return;
        }
    }
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w));
    const __m256i fs[2] = {_mm256_unpacklo_epi32(f, f), _mm256_unpackhi_epi32(f, f)};
    const __m256i ls[2] = {_mm256_unpacklo_epi8(l, zero), _mm256_unpackhi_epi8(l, zero)};
    const __m256i rs[2] = {_mm256_unpacklo_epi8(r, zero), _mm256_unpackhi_epi8(r, zero)};
    if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(_mm256_and_si256(l, r), 24),
                                                           _mm256_set1_epi32(0xFF))) == -1) {
        // Opaque at full alpha (a letter on its face): the mix hides the target, unread.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                            _mm256_packus_epi16(mix16(ls[0], rs[0], fs[0]), mix16(ls[1], rs[1], fs[1])));
        return;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    const __m256i ds[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
    __m256i out[2];
    for (int k = 0; k < 2; ++k) {
        __m256i t = mix16(ls[k], rs[k], fs[k]);
        if (tinted) t = by255x16(_mm256_add_epi16(_mm256_mullo_epi16(t, alpha), _mm256_set1_epi16(128)));
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), alphas(t));
        const __m256i under = by255x16(_mm256_add_epi16(_mm256_mullo_epi16(ds[k], ia), _mm256_set1_epi16(128)));
        out[k] = _mm256_add_epi16(t, under);
    }
    const __m256i px = _mm256_or_si256(_mm256_packus_epi16(out[0], out[1]), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), px);
}
// The row's texels from..to mixed, eight at a time: where it stopped.
__attribute__((target("avx2"))) int mixRow(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int from, int to,
                                          uint32_t weight) {
    const __m256i f = _mm256_set1_epi16(static_cast<short>(weight));
    int u = from;
    for (; u + 7 <= to; u += 8) mixRows8(top + u, bottom + u, out + u, f);
    if (u <= to) {
        // The last few through copies: the rows end there.
        uint32_t t[8] = {}, b[8] = {}, m[8];
        std::copy(top + u, top + to + 1, t);
        std::copy(bottom + u, bottom + to + 1, b);
        mixRows8(t, b, m, f);
        std::copy(m, m + (to + 1 - u), out + u);
    }
    return to + 1;
}

// `at` and `weight` hold n entries and room for eight more.
__attribute__((target("avx2"))) int stretchRow(uint32_t* p, const uint32_t* mixed, const int32_t* at,
                                              const uint32_t* weight, int n, uint8_t alpha) {
    const __m256i a = _mm256_set1_epi16(alpha);
    int i = 0;
    for (; i + 7 < n; i += 8) stretch8(p + i, mixed, at + i, weight + i, a, alpha != 255);
    if (i < n) {
        uint32_t d[8] = {};
        std::copy(p + i, p + n, d);
        stretch8(d, mixed, at + i, weight + i, a, alpha != 255);
        std::copy(d, d + (n - i), p + i);
    }
    return n;
}
// The pair of texels from `at` on for each of eight pixels, left and right apart: eight
// 64-bit loads, which cost less than gathering them on the machines measured.
__attribute__((target("avx2"))) inline void pairs(const uint32_t* base, __m256i at, __m256i& left, __m256i& right) {
    alignas(32) int32_t k[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(k), at);
    auto two = [base, &k](int i) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + k[i])),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + k[i + 1])));
    };
    const __m256i lo = _mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(2), 1);
    const __m256i hi = _mm256_inserti128_si256(_mm256_castsi128_si256(two(4)), two(6), 1);
    // Even and odd texels of the pairs, then back in the pixels' order.
    const __m256 l = _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), 0x88);
    const __m256 r = _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), 0xDD);
    left = _mm256_permute4x64_epi64(_mm256_castps_si256(l), 0xD8);
    right = _mm256_permute4x64_epi64(_mm256_castps_si256(r), 0xD8);
}

// The first `count` of eight pixels stored (those lanes set in `lane`).
__attribute__((target("avx2"))) inline void store8(uint32_t* p, __m256i px, int count, __m256i lane) {
    if (count == 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), px);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lane, px);
}

// Eight pixels of a turned picture from p on, u and v in 16.16 texels: false, writing
// nothing, when a texel of any of them lies outside the picture.
__attribute__((target("avx2"))) bool turned8(uint32_t* p, int32_t u, int32_t v, int32_t du, int32_t dv,
                                            const uint32_t* pixels, int stride, int sw, int sh, uint8_t alpha,
                                            int count = 8) {
    TexelLanes lanes;
    if (!texelLanes(u, v, du, dv, sw, sh, lanes, count)) return false;
    // Fewer than eight at the end of a row: only those lanes are read and written.
    const __m256i lane = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i U = lanes.u, V = lanes.v, ix = lanes.ix, iy = lanes.iy;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ff = _mm256_set1_epi32(0xFF);
    const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(U, 8), ff), fy = _mm256_and_si256(_mm256_srli_epi32(V, 8), ff);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_set1_epi32(stride)), ix);
    __m256i t00, t01, t10, t11;
    pairs(pixels, at, t00, t01);
    pairs(pixels, _mm256_add_epi32(at, _mm256_set1_epi32(stride)), t10, t11);
    const __m256i wx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16)), wy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
    const __m256i d = count == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
                                 : _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lane);
    const __m256i a = _mm256_set1_epi16(alpha);
    // Most of a tile is flat (its face, its border): where a pixel's four texels are one,
    // so is their mix, and an opaque one only overwrites.
    const __m256i same = _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi32(t00, t01), _mm256_cmpeq_epi32(t00, t10)),
                                          _mm256_cmpeq_epi32(t00, t11));
    if (_mm256_movemask_epi8(same) == -1) {
        if (_mm256_testz_si256(t00, t00)) return true;  // clear
        const __m256i opaque = _mm256_cmpeq_epi32(_mm256_srli_epi32(t00, 24), ff);
        if (alpha == 255 && _mm256_movemask_epi8(opaque) == -1) {
            store8(p, t00, count, lane);
            return true;
        }
    }
    // Opaque texels (a letter on its face) at full alpha hide the target: their mix is the pixel.
    const bool opaque = alpha == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(
                                            _mm256_srli_epi32(_mm256_and_si256(_mm256_and_si256(t00, t01), _mm256_and_si256(t10, t11)), 24),
                                            ff)) == -1;
    // Each half of the pixels in 16-bit channels, as stretch8 does.
    const __m256i h00[2] = {_mm256_unpacklo_epi8(t00, zero), _mm256_unpackhi_epi8(t00, zero)};
    const __m256i h01[2] = {_mm256_unpacklo_epi8(t01, zero), _mm256_unpackhi_epi8(t01, zero)};
    const __m256i h10[2] = {_mm256_unpacklo_epi8(t10, zero), _mm256_unpackhi_epi8(t10, zero)};
    const __m256i h11[2] = {_mm256_unpacklo_epi8(t11, zero), _mm256_unpackhi_epi8(t11, zero)};
    const __m256i hd[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
    const __m256i hx[2] = {_mm256_unpacklo_epi32(wx, wx), _mm256_unpackhi_epi32(wx, wx)};
    const __m256i hy[2] = {_mm256_unpacklo_epi32(wy, wy), _mm256_unpackhi_epi32(wy, wy)};
    __m256i res[2];
    for (int k = 0; k < 2; ++k) {
        const __m256i top = mix16(h00[k], h01[k], hx[k]), bottom = mix16(h10[k], h11[k], hx[k]);
        __m256i t = mix16(top, bottom, hy[k]);
        if (opaque) {
            res[k] = t;
            continue;
        }
        if (alpha != 255) t = by255x16(_mm256_add_epi16(_mm256_mullo_epi16(t, a), _mm256_set1_epi16(128)));
        const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), alphas(t));
        res[k] = _mm256_add_epi16(t, by255x16(_mm256_add_epi16(_mm256_mullo_epi16(hd[k], ia), _mm256_set1_epi16(128))));
    }
    const __m256i px = _mm256_or_si256(_mm256_packus_epi16(res[0], res[1]), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    store8(p, px, count, lane);
    return true;
}
#elif defined(__wasm_simd128__)
// The browser's build: the same passes in WebAssembly's 128-bit vectors, two pixels' 16-bit
// channels at a time and texels fetched one by one (it has no gather), with the same
// integer arithmetic as AVX2's and the single pixel's.
constexpr bool kVectors = true;

// by255 in each 16-bit lane: (x * 257) >> 16 is (x + (x >> 8)) >> 8 for the x here (< 65408).
inline v128_t by255x8(v128_t x) { return wasm_u16x8_shr(wasm_i16x8_add(x, wasm_u16x8_shr(x, 8)), 8); }
inline v128_t alphasOf(v128_t x) { return wasm_i16x8_shuffle(x, x, 3, 3, 3, 3, 7, 7, 7, 7); }
inline v128_t low16(v128_t x) { return wasm_u16x8_extend_low_u8x16(x); }
inline v128_t high16(v128_t x) { return wasm_u16x8_extend_high_u8x16(x); }

inline v128_t mix8(v128_t p, v128_t q, v128_t f) {
    const v128_t g = wasm_i16x8_sub(wasm_i16x8_splat(256), f);
    const v128_t s = wasm_i16x8_add(wasm_i16x8_mul(p, g), wasm_i16x8_mul(q, f));
    return wasm_u16x8_shr(wasm_i16x8_add(s, wasm_i16x8_splat(128)), 8);
}

// Two pixels' premultiplied channels `t`, scaled by `alpha` when tinted, over those of `d`.
inline v128_t over8(v128_t t, v128_t d, v128_t alpha, bool tinted) {
    if (tinted) t = by255x8(wasm_i16x8_add(wasm_i16x8_mul(t, alpha), wasm_i16x8_splat(128)));
    const v128_t ia = wasm_i16x8_sub(wasm_i16x8_splat(255), alphasOf(t));
    return wasm_i16x8_add(t, by255x8(wasm_i16x8_add(wasm_i16x8_mul(d, ia), wasm_i16x8_splat(128))));
}

inline v128_t opaque(v128_t lo, v128_t hi) {
    return wasm_v128_or(wasm_u8x16_narrow_i16x8(lo, hi), wasm_i32x4_splat(static_cast<int>(0xFF000000u)));
}

// Weights f | f << 16 of four pixels, each pixel's in its four channels: the first two, the last two.
inline v128_t firstTwo(v128_t w) { return wasm_i32x4_shuffle(w, w, 0, 0, 1, 1); }
inline v128_t lastTwo(v128_t w) { return wasm_i32x4_shuffle(w, w, 2, 2, 3, 3); }

bool allOpaque(v128_t x) {
    return wasm_i32x4_all_true(wasm_i32x4_eq(wasm_u32x4_shr(x, 24), wasm_i32x4_splat(0xFF)));
}

int mixRow(const uint32_t* top, const uint32_t* bottom, uint32_t* out, int from, int to, uint32_t weight) {
    const v128_t f = wasm_i16x8_splat(static_cast<int16_t>(weight));
    int u = from;
    for (; u + 3 <= to; u += 4) {
        const v128_t t = wasm_v128_load(top + u), b = wasm_v128_load(bottom + u);
        // Flat: the mix of a texel with itself is the texel.
        wasm_v128_store(out + u, wasm_i32x4_all_true(wasm_i32x4_eq(t, b))
                                     ? t
                                     : wasm_u8x16_narrow_i16x8(mix8(low16(t), low16(b), f), mix8(high16(t), high16(b), f)));
    }
    return u;  // the last few through the single texel's loop
}

// The texels at k[0..3] and the ones after them, as four pixels' left and right texels: two
// 64-bit loads per pair of pixels instead of a load per texel (WebAssembly has no gather).
inline void pairsAt(const uint32_t* base, const int* k, v128_t& left, v128_t& right) {
    const v128_t a = wasm_v128_load64_lane(base + k[1], wasm_v128_load64_zero(base + k[0]), 1);
    const v128_t b = wasm_v128_load64_lane(base + k[3], wasm_v128_load64_zero(base + k[2]), 1);
    left = wasm_i32x4_shuffle(a, b, 0, 2, 4, 6);
    right = wasm_i32x4_shuffle(a, b, 1, 3, 5, 7);
}

// Mixed texels whose alpha is 255 on both sides at full alpha hide the target, which is
// then left unread: over8 would add nothing to them.
inline v128_t mixOnly(v128_t l, v128_t r, v128_t w) {
    return wasm_u8x16_narrow_i16x8(mix8(low16(l), low16(r), firstTwo(w)), mix8(high16(l), high16(r), lastTwo(w)));
}

int stretchRow(uint32_t* p, const uint32_t* mixed, const int32_t* at, const uint32_t* weight, int n, uint8_t alpha) {
    const v128_t a = wasm_i16x8_splat(alpha);
    const bool tinted = alpha != 255;
    int i = 0;
    for (; i + 3 < n; i += 4) {
        v128_t l, r;
        pairsAt(mixed, at + i, l, r);
        if (wasm_i32x4_all_true(wasm_i32x4_eq(l, r))) {
            // Flat: clear leaves the target, opaque at full alpha overwrites it, and the
            // rest is the texels themselves over it (their mix).
            if (!wasm_v128_any_true(l)) continue;
            if (!tinted && allOpaque(l)) {
                wasm_v128_store(p + i, l);
                continue;
            }
            const v128_t d = wasm_v128_load(p + i);
            wasm_v128_store(p + i, opaque(over8(low16(l), low16(d), a, tinted), over8(high16(l), high16(d), a, tinted)));
            continue;
        }
        const v128_t w = wasm_v128_load(weight + i);
        if (!tinted && allOpaque(wasm_v128_and(l, r))) {
            wasm_v128_store(p + i, mixOnly(l, r, w));
            continue;
        }
        const v128_t d = wasm_v128_load(p + i);
        const v128_t lo = over8(mix8(low16(l), low16(r), firstTwo(w)), low16(d), a, tinted);
        const v128_t hi = over8(mix8(high16(l), high16(r), lastTwo(w)), high16(d), a, tinted);
        wasm_v128_store(p + i, opaque(lo, hi));
    }
    return i;  // the last few through the single pixel's loop
}

// Four pixels of a turned picture whose texels all lie inside it.
void turned4(uint32_t* p, v128_t U, v128_t V, const uint32_t* pixels, int stride, uint8_t alpha) {
    const v128_t ff = wasm_i32x4_splat(0xFF);
    const v128_t ix = wasm_i32x4_shr(U, 16), iy = wasm_i32x4_shr(V, 16);
    const v128_t at = wasm_i32x4_add(wasm_i32x4_mul(iy, wasm_i32x4_splat(stride)), ix);
    const int k[4] = {wasm_i32x4_extract_lane(at, 0), wasm_i32x4_extract_lane(at, 1), wasm_i32x4_extract_lane(at, 2),
                      wasm_i32x4_extract_lane(at, 3)};
    v128_t t00, t01, t10, t11;
    pairsAt(pixels, k, t00, t01);
    pairsAt(pixels + stride, k, t10, t11);
    const v128_t same = wasm_v128_and(wasm_v128_and(wasm_i32x4_eq(t00, t01), wasm_i32x4_eq(t00, t10)), wasm_i32x4_eq(t00, t11));
    if (wasm_i32x4_all_true(same)) {
        if (!wasm_v128_any_true(t00)) return;  // clear
        if (alpha == 255 && allOpaque(t00)) {
            wasm_v128_store(p, t00);
            return;
        }
        // Their mix is the texel itself, over the target.
        const v128_t d = wasm_v128_load(p), a = wasm_i16x8_splat(alpha);
        wasm_v128_store(p, opaque(over8(low16(t00), low16(d), a, alpha != 255), over8(high16(t00), high16(d), a, alpha != 255)));
        return;
    }
    const v128_t fx = wasm_v128_and(wasm_u32x4_shr(U, 8), ff), fy = wasm_v128_and(wasm_u32x4_shr(V, 8), ff);
    const v128_t wx = wasm_v128_or(fx, wasm_i32x4_shl(fx, 16)), wy = wasm_v128_or(fy, wasm_i32x4_shl(fy, 16));
    if (alpha == 255 && allOpaque(wasm_v128_and(wasm_v128_and(t00, t01), wasm_v128_and(t10, t11)))) {
        // Opaque texels (a letter on its face) hide the target: it is not read.
        auto half = [&](v128_t (*h)(v128_t), v128_t hx, v128_t hy) {
            return mix8(mix8(h(t00), h(t01), hx), mix8(h(t10), h(t11), hx), hy);
        };
        wasm_v128_store(p, wasm_u8x16_narrow_i16x8(half(low16, firstTwo(wx), firstTwo(wy)), half(high16, lastTwo(wx), lastTwo(wy))));
        return;
    }
    const v128_t d = wasm_v128_load(p), a = wasm_i16x8_splat(alpha);
    auto half = [&](v128_t (*h)(v128_t), v128_t hx, v128_t hy) {
        const v128_t top = mix8(h(t00), h(t01), hx), bottom = mix8(h(t10), h(t11), hx);
        return over8(mix8(top, bottom, hy), h(d), a, alpha != 255);
    };
    wasm_v128_store(p, opaque(half(low16, firstTwo(wx), firstTwo(wy)), half(high16, lastTwo(wx), lastTwo(wy))));
}

bool turned8(uint32_t* p, int32_t u, int32_t v, int32_t du, int32_t dv, const uint32_t* pixels, int stride, int sw,
             int sh, uint8_t alpha, int count = 8) {
    if (count < 8) return false;  // the last few through the single pixel's loop
    TexelLanes lanes;
    if (!texelLanes(u, v, du, dv, sw, sh, lanes)) return false;
    turned4(p, lanes.u[0], lanes.v[0], pixels, stride, alpha);
    turned4(p + 4, lanes.u[1], lanes.v[1], pixels, stride, alpha);
    return true;
}
#else
constexpr bool kVectors = false;
bool turned8(uint32_t*, int32_t, int32_t, int32_t, int32_t, const uint32_t*, int, int, int, uint8_t, int) {
    return false;
}
int mixRow(const uint32_t*, const uint32_t*, uint32_t*, int from, int, uint32_t) { return from; }
int stretchRow(uint32_t*, const uint32_t*, const int32_t*, const uint32_t*, int, uint8_t) { return 0; }
#endif

// The k in [k0, k1] for which lo <= a + k * d <= hi (a row's fixed-point samples), narrowed
// in place: estimated in floating point, then set right on the integers.
bool within(int64_t a, int64_t d, int64_t lo, int64_t hi, int& k0, int& k1) {
    auto in = [&](int64_t k) { return a + k * d >= lo && a + k * d <= hi; };
    if (d == 0) return in(0);
    double from = static_cast<double>(lo - a) / static_cast<double>(d), to = static_cast<double>(hi - a) / static_cast<double>(d);
    if (from > to) std::swap(from, to);
    // Off by one at most at either end: set right below, within [k0, k1] only.
    if (from > k1 + 1.0 || to < k0 - 1.0) return false;
    int64_t first = std::max<int64_t>(k0, static_cast<int64_t>(std::ceil(from)));
    int64_t last = std::min<int64_t>(k1, static_cast<int64_t>(std::floor(to)));
    while (first > k0 && in(first - 1)) --first;
    while (first <= last && !in(first)) ++first;
    while (last < k1 && in(last + 1)) ++last;
    while (last >= first && !in(last)) --last;
    if (first > last) return false;
    k0 = static_cast<int>(first), k1 = static_cast<int>(last);
    return true;
}

// Where a target pixel's centre samples along one axis: the texel before it (from -1) and
// the weight of the one after (0..256).
struct Sample {
    int at;
    uint32_t weight;
};

Sample sampleAt(int pixel, float scale, float offset) {
    const double u = (pixel + 0.5 - offset) / scale - 0.5;
    const double fl = std::floor(u);
    int at = static_cast<int>(fl);
    int w = static_cast<int>(std::lround((u - fl) * 256));
    if (w == 256) ++at, w = 0;
    return {at, static_cast<uint32_t>(w)};
}

// The target pixels along an axis whose sample touches a texel of the picture's n.
void span(float scale, float offset, int n, int& first, int& last) {
    first = static_cast<int>(std::floor(offset - scale)) - 1;
    last = static_cast<int>(std::ceil(offset + scale * (n + 1))) + 1;
    while (first <= last && sampleAt(first, scale, offset).at < -1) ++first;
    while (first <= last && sampleAt(last, scale, offset).at > n - 1) --last;
    // A sample from texel -1 with no weight on texel 0 takes nothing of the picture.
    while (first <= last && sampleAt(first, scale, offset).at == -1 && sampleAt(first, scale, offset).weight == 0) ++first;
}

}  // namespace

bool LayerBlitter::vectorised() { return kVectors; }

bool LayerBlitter::takesFlatBlocks() {
#if defined(__wasm_simd128__)
    return false;
#else
    return kVectors;
#endif
}

bool LayerBlitter::pixelsWithin(float scale, float offset, int t0, int t1, int& first, int& last) {
    if (!(scale > 0) || t1 <= t0) return false;
    auto inside = [&](int x) {
        const Sample c = sampleAt(x, scale, offset);
        return c.at >= t0 && c.at + 1 <= t1;
    };
    // From where the ends' centres fall, set right pixel by pixel: samples move one way.
    first = static_cast<int>(std::floor((t0 + 0.5) * scale + offset - 0.5));
    last = static_cast<int>(std::ceil((t1 - 0.5) * scale + offset - 0.5));
    while (inside(first - 1)) --first;
    while (first <= last && !inside(first)) ++first;
    while (inside(last + 1)) ++last;
    while (last >= first && !inside(last)) --last;
    return first <= last;
}


void LayerBlitter::drawTurned(SDL_Surface* s, const Affine& m, const SDL_Surface* src, uint8_t alpha, Box clip,
                              Box limit, const FlatBlocks* flat) {
    Affine inv;
    if (!src || src->w <= 0 || src->h <= 0 || alpha == 0 || !m.invert(inv)) return;
    if (flat && (flat->empty() || flat->w != src->w - 1 || flat->h != src->h - 1)) flat = nullptr;  // not this picture's
    // The target pixels the picture can reach, grown by a pixel for its bilinear edge.
    const float w = static_cast<float>(src->w), h = static_cast<float>(src->h);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 q : {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}), m.apply({w, h})})
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    const int bx0 = std::max({static_cast<int>(std::floor(x0)) - 1, clip.x, 0});
    const int bx1 = std::min({static_cast<int>(std::ceil(x1)) + 1, clip.x + clip.w, s->w});
    const int by0 = std::max({static_cast<int>(std::floor(y0)) - 1, clip.y, limit.y, 0});
    const int by1 = std::min({static_cast<int>(std::ceil(y1)) + 1, clip.y + clip.h, limit.y + limit.h, s->h});
    // Target pixel -> texel, texel centres at whole numbers.
    const Affine toSource = Affine::translate(-0.5f, -0.5f) * inv;
    const int sw = src->w, sh = src->h, stride = src->pitch / 4;
    const auto* pixels = static_cast<const uint32_t*>(src->pixels);
    auto texel = [&](int x, int y) -> uint32_t {
        return (x < 0 || y < 0 || x >= sw || y >= sh) ? 0 : pixels[y * stride + x];
    };
    for (int y = by0; y < by1; ++y) {
        const Vec2 start = toSource.apply({0.5f, y + 0.5f});
        const Vec2 step{toSource.a, toSource.b};
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1 - 1);
        // Samples reaching past the picture's clear outermost texels take nothing.
        AffineBlitter::narrow(start.x, step.x, 0.0f, static_cast<float>(sw - 1), lo, hi);
        AffineBlitter::narrow(start.y, step.y, 0.0f, static_cast<float>(sh - 1), lo, hi);
        if (lo > hi) continue;
        const int first = static_cast<int>(std::ceil(lo)), last = static_cast<int>(std::floor(hi));
        // 16.16 along the row from its first pixel inside the clip, whatever the limit.
        int32_t u = static_cast<int32_t>(std::lround((start.x + first * step.x) * 65536));
        int32_t v = static_cast<int32_t>(std::lround((start.y + first * step.y) * 65536));
        const int32_t du = static_cast<int32_t>(std::lround(step.x * 65536));
        const int32_t dv = static_cast<int32_t>(std::lround(step.y * 65536));
        int from = std::max(first, limit.x), to = std::min(last, limit.x + limit.w - 1);
        u += (from - first) * du, v += (from - first) * dv;
        // A sample whose texel before lies on the picture's clear outermost texels or past
        // them mixes only clear ones: the row keeps to the samples with all four inside.
        int k0 = 0, k1 = to - from;
        if (from > to || !within(v, dv, 0, (int64_t{sh - 1} << 16) - 1, k0, k1) ||
            !within(u, du, 0, (int64_t{sw - 1} << 16) - 1, k0, k1))
            continue;
        to = from + k1, from += k0;
        u += k0 * du, v += k0 * dv;
        uint32_t* p = SurfaceBlitter::row(s, y);
        for (int x = from; x <= to;) {
            const int n = std::min(8, to - x + 1);
            if (flat) {
                // The blocks of these n samples lie in the box between the first's and the
                // last's: where one square of flat blocks of one colour holds that box, every
                // sample is that colour and no texel need be read. A row leaving a flat part
                // tries the first four alone.
                const int m = flatSamples(*flat, u, v, du, dv, n);
                if (m > 0) {
                    flatOver(p + x, m, flat->colours[flat->index[flat->at(u >> 16, v >> 16)] - 1u], alpha);
                    x += m, u += m * du, v += m * dv;
                    continue;
                }
            }
            if (kVectors && turned8(p + x, u, v, du, dv, pixels, stride, sw, sh, alpha, n)) {
                x += n, u += n * du, v += n * dv;
                continue;
            }
            const int ix = u >> 16, iy = v >> 16;
            const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFF, fy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
            const uint32_t c = mix(mix(texel(ix, iy), texel(ix + 1, iy), fx), mix(texel(ix, iy + 1), texel(ix + 1, iy + 1), fx), fy);
            if (c != 0) p[x] = over(p[x], c, alpha);
            ++x, u += du, v += dv;
        }
    }
}

void LayerBlitter::drawScaled(SDL_Surface* s, float sx, float sy, float tx, float ty, const SDL_Surface* src,
                              uint8_t alpha, Box clip, Box limit) {
    if (!src || src->w <= 0 || src->h <= 0 || alpha == 0 || !(sx > 0) || !(sy > 0)) return;
    int x0, x1, y0, y1;
    span(sx, tx, src->w, x0, x1);
    span(sy, ty, src->h, y0, y1);
    x0 = std::max({x0, clip.x, limit.x, 0}), x1 = std::min({x1, clip.x + clip.w - 1, limit.x + limit.w - 1, s->w - 1});
    y0 = std::max({y0, clip.y, limit.y, 0}), y1 = std::min({y1, clip.y + clip.h - 1, limit.y + limit.h - 1, s->h - 1});
    if (x0 > x1 || y0 > y1) return;
    const int sw = src->w, n = x1 - x0 + 1;
    // Columns: where each samples in the mixed row, which has a clear texel at each end
    // (index 0 is texel -1).
    std::vector<int32_t>& at = at_;
    std::vector<uint32_t>& weight = weight_;
    std::vector<uint32_t>& mixed = mixed_;
    std::vector<uint32_t>& clear = clear_;
    at.assign(static_cast<size_t>(n) + 8, 0);
    weight.assign(static_cast<size_t>(n) + 8, 0);
    for (int x = x0; x <= x1; ++x) {
        const Sample c = sampleAt(x, sx, tx);
        at[static_cast<size_t>(x - x0)] = c.at + 1;
        weight[static_cast<size_t>(x - x0)] = c.weight | c.weight << 16;
    }
    for (size_t k = static_cast<size_t>(n); k < at.size(); ++k) at[k] = at[static_cast<size_t>(n - 1)];
    const int from = std::max(0, at[0] - 1), to = std::min(sw - 1, at[static_cast<size_t>(n - 1)]);  // texels used
    mixed.assign(static_cast<size_t>(sw) + 2 + 24, 0);  // room for the sixteen texels read past one
    clear.assign(static_cast<size_t>(sw) + 8, 0);
    for (int y = y0; y <= y1; ++y) {
        const Sample r = sampleAt(y, sy, ty);
        const uint32_t* top = r.at >= 0 && r.at < src->h ? SurfaceBlitter::row(src, r.at) : clear.data();
        const uint32_t* bottom = r.at + 1 >= 0 && r.at + 1 < src->h ? SurfaceBlitter::row(src, r.at + 1) : clear.data();
        uint32_t* m = mixed.data() + 1;
        int u = kVectors ? mixRow(top, bottom, m, from, to, r.weight) : from;
        for (; u <= to; ++u) m[u] = mix(top[u], bottom[u], r.weight);
        uint32_t* p = SurfaceBlitter::row(s, y) + x0;
        int i = kVectors ? stretchRow(p, mixed.data(), at.data(), weight.data(), n, alpha) : 0;
        for (; i < n; ++i) {
            const size_t k = static_cast<size_t>(at[static_cast<size_t>(i)]);
            const uint32_t t = mix(mixed[k], mixed[k + 1], weight[static_cast<size_t>(i)] & 0xFFFF);
            if (t != 0) p[i] = over(p[i], t, alpha);
        }
    }
}

}  // namespace eng::sdl
