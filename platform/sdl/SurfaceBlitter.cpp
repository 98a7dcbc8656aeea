#include "platform/sdl/SurfaceBlitter.h"

#include <SDL.h>

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// The loops are built twice, for plain x86-64 and for AVX2, and the loader picks the one the
// processor runs: integer arithmetic, so both write the same pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define QUILLMERE_PIXEL_LOOP
#endif

namespace eng::sdl {
namespace {

// A translucent fill a few pixels at once, each channel in a 16-bit lane: the same rounded
// (d * (255 - a) + c * a + 128) / 255 as `over`, which splits the channels into two words
// only to fit them in 32-bit arithmetic. The fading windows' dimmers and cards cover most of
// the screen several times over in a frame. Returns how many pixels of the row it filled.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
const bool kFillVectors = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i overChannels(__m256i d, __m256i keep, __m256i lift) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d, keep), lift);
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) int overVectors(uint32_t* p, int n, uint32_t argb) {
    const int a = static_cast<int>(argb >> 24);
    const __m256i lift = _mm256_set1_epi64x(static_cast<long long>(
        (uint64_t{((argb >> 16) & 0xFF) * a + 0x80} << 32) | (uint64_t{((argb >> 8) & 0xFF) * a + 0x80} << 16) |
        ((argb & 0xFF) * a + 0x80)));
    const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(255 - a)), zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i out = _mm256_packus_epi16(overChannels(_mm256_unpacklo_epi8(d, zero), keep, lift),
                                                  overChannels(_mm256_unpackhi_epi8(d, zero), keep, lift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), _mm256_or_si256(out, opaque));
    }
    return x;
}
#elif defined(__wasm_simd128__)
constexpr bool kFillVectors = true;

inline v128_t overChannels(v128_t d, v128_t keep, v128_t lift) {
    const v128_t t = wasm_i16x8_add(wasm_i16x8_mul(d, keep), lift);
    return wasm_u16x8_shr(wasm_i16x8_add(t, wasm_u16x8_shr(t, 8)), 8);
}

int overVectors(uint32_t* p, int n, uint32_t argb) {
    const uint32_t a = argb >> 24;
    const v128_t lift = wasm_u16x8_make(static_cast<uint16_t>((argb & 0xFF) * a + 0x80), static_cast<uint16_t>(((argb >> 8) & 0xFF) * a + 0x80),
                                        static_cast<uint16_t>(((argb >> 16) & 0xFF) * a + 0x80), 0,
                                        static_cast<uint16_t>((argb & 0xFF) * a + 0x80), static_cast<uint16_t>(((argb >> 8) & 0xFF) * a + 0x80),
                                        static_cast<uint16_t>(((argb >> 16) & 0xFF) * a + 0x80), 0);
    const v128_t keep = wasm_u16x8_splat(static_cast<uint16_t>(255 - a)), opaque = wasm_u32x4_splat(0xFF000000u);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const v128_t d = wasm_v128_load(p + x);
        const v128_t out = wasm_u8x16_narrow_i16x8(overChannels(wasm_u16x8_extend_low_u8x16(d), keep, lift),
                                                         overChannels(wasm_u16x8_extend_high_u8x16(d), keep, lift));
        wasm_v128_store(p + x, wasm_v128_or(out, opaque));
    }
    return x;
}
#else
constexpr bool kFillVectors = false;

int overVectors(uint32_t*, int, uint32_t) { return 0; }
#endif

QUILLMERE_PIXEL_LOOP void overRows(SDL_Surface* s, int x0, int y0, int x1, int y1, uint32_t argb) {
    const uint32_t a = argb >> 24;
    for (int y = y0; y < y1; ++y) {
        uint32_t* p = SurfaceBlitter::row(s, y);
        const int done = kFillVectors ? overVectors(p + x0, x1 - x0, argb) : 0;
        for (int x = x0 + done; x < x1; ++x) p[x] = SurfaceBlitter::over(p[x], argb, a);
    }
}

// Clear texels leave the pixel as it is and opaque ones replace it: `over` gives both at
// coverage 0 and 255, so the loop needs no branch.
QUILLMERE_PIXEL_LOOP void blendRows(SDL_Surface* s, int x, int y, const SDL_Surface* src, int fromX, int fromY, int x0,
                                    int y0, int x1, int y1, uint32_t alpha) {
    for (int ty = y0; ty < y1; ++ty) {
        uint32_t* p = SurfaceBlitter::row(s, ty);
        const uint32_t* q = SurfaceBlitter::row(src, ty - y + fromY) + (fromX - x);
        if (alpha == 255) {
            for (int tx = x0; tx < x1; ++tx) p[tx] = SurfaceBlitter::over(p[tx], q[tx], q[tx] >> 24);
        } else {
            // ((q >> 24) * alpha + 127) / 255 without the division, which keeps the loop in
            // vectors where they have none (WebAssembly): exact for every alpha pair.
            for (int tx = x0; tx < x1; ++tx) {
                const uint32_t t = (q[tx] >> 24) * alpha + 128;
                p[tx] = SurfaceBlitter::over(p[tx], q[tx], (t + (t >> 8)) >> 8);
            }
        }
    }
}

// SDL's blend of a pixel with alpha: a clear texel leaves the pixel, an opaque one replaces
// it, any other weighs both channels by the texel's alpha with truncating shifts (the alpha
// channel by 255 for the texel).
QUILLMERE_PIXEL_LOOP void sdlBlendRows(SDL_Surface* s, int x, int y, const SDL_Surface* src, int fromX, int fromY,
                                       int x0, int y0, int x1, int y1) {
    for (int ty = y0; ty < y1; ++ty) {
        uint32_t* p = SurfaceBlitter::row(s, ty);
        const uint32_t* q = SurfaceBlitter::row(src, ty - y + fromY) + (fromX - x);
        for (int tx = x0; tx < x1; ++tx) {
            const uint32_t t = q[tx], d = p[tx], a = t >> 24, ia = 255 - a;
            const uint32_t rb = ((((t & 0xFF00FF) * a) >> 8) & 0xFF00FF) + ((((d & 0xFF00FF) * ia) >> 8) & 0xFF00FF);
            const uint32_t g = ((((t >> 8) & 0xFF) * a) >> 8) + ((((d >> 8) & 0xFF) * ia) >> 8);
            const uint32_t al = ((a * 255) >> 8) + (((d >> 24) * ia) >> 8);
            const uint32_t mixed = (al << 24) | (g << 8) | rb;
            p[tx] = a == 0 ? d : a == 255 ? t : mixed;
        }
    }
}

int sdlScaledVectors(uint32_t* p, const uint32_t* q, int n, uint32_t m);

// SDL's blend with the source's alpha scaled by `m`: premultiplied, with truncating
// divisions by 255.
QUILLMERE_PIXEL_LOOP void sdlBlendRowsScaled(SDL_Surface* s, int x, int y, const SDL_Surface* src, int fromX,
                                             int fromY, int x0, int y0, int x1, int y1, uint32_t m) {
    for (int ty = y0; ty < y1; ++ty) {
        uint32_t* p = SurfaceBlitter::row(s, ty);
        const uint32_t* q = SurfaceBlitter::row(src, ty - y + fromY) + (fromX - x);
        for (int tx = x0 + sdlScaledVectors(p + x0, q + x0, x1 - x0, m); tx < x1; ++tx) {
            const uint32_t t = q[tx], d = p[tx];
            const uint32_t a = (t >> 24) * m / 255, ia = 255 - a;
            uint32_t sr = (t >> 16) & 0xFF, sg = (t >> 8) & 0xFF, sb = t & 0xFF;
            if (a < 255) sr = sr * a / 255, sg = sg * a / 255, sb = sb * a / 255;
            const uint32_t r = sr + ia * ((d >> 16) & 0xFF) / 255, g = sg + ia * ((d >> 8) & 0xFF) / 255;
            const uint32_t b = sb + ia * (d & 0xFF) / 255, al = a + ia * (d >> 24) / 255;
            p[tx] = (al << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// SDL's blitter for a copy with per-pixel alpha and no alpha scale where the processor has
// no MMX (the browser's build): (s - d) * a >> 8 on the red-blue pair and on green, in 32-bit
// words that wrap as SDL's do; a clear texel leaves the pixel and an opaque one replaces it.
inline uint32_t sdlPlainBlend(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
    const uint32_t rb = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FF;
    const uint32_t g = ((d & 0xFF00) + (((s & 0xFF00) - (d & 0xFF00)) * a >> 8)) & 0xFF00;
    const uint32_t al = a + ((d >> 24) * (a ^ 0xFF) >> 8);
    return rb | g | (al << 24);
}

// The browser's copies drawn stretched go through SDL's arithmetic (text and photos at a new
// size): the same four pixels at once. Each returns how many pixels of the row it blended.
#if defined(__wasm_simd128__)
// x / 255 for x up to 255 * 255, truncated as SDL divides.
inline v128_t by255(v128_t x) { return wasm_u32x4_shr(wasm_i32x4_mul(x, wasm_i32x4_splat(32897)), 23); }

inline v128_t byteAt(v128_t p, int shift) { return wasm_v128_and(wasm_u32x4_shr(p, shift), wasm_i32x4_splat(0xFF)); }

int sdlPlainVectors(uint32_t* p, const uint32_t* q, int n) {
    const v128_t rbMask = wasm_i32x4_splat(0xFF00FF), gMask = wasm_i32x4_splat(0xFF00), byte = wasm_i32x4_splat(0xFF);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const v128_t s = wasm_v128_load(q + x), d = wasm_v128_load(p + x), a = wasm_u32x4_shr(s, 24);
        const v128_t s1 = wasm_v128_and(s, rbMask), d1 = wasm_v128_and(d, rbMask);
        const v128_t rb = wasm_v128_and(wasm_i32x4_add(d1, wasm_u32x4_shr(wasm_i32x4_mul(wasm_i32x4_sub(s1, d1), a), 8)), rbMask);
        const v128_t sg = wasm_v128_and(s, gMask), dg = wasm_v128_and(d, gMask);
        const v128_t g = wasm_v128_and(wasm_i32x4_add(dg, wasm_u32x4_shr(wasm_i32x4_mul(wasm_i32x4_sub(sg, dg), a), 8)), gMask);
        const v128_t al = wasm_i32x4_add(a, wasm_u32x4_shr(wasm_i32x4_mul(wasm_u32x4_shr(d, 24), wasm_v128_xor(a, byte)), 8));
        const v128_t mixed = wasm_v128_or(wasm_v128_or(rb, g), wasm_i32x4_shl(al, 24));
        const v128_t out = wasm_v128_bitselect(s, mixed, wasm_i32x4_eq(a, byte));
        wasm_v128_store(p + x, wasm_v128_bitselect(d, out, wasm_i32x4_eq(a, wasm_i32x4_splat(0))));
    }
    return x;
}

int sdlScaledVectors(uint32_t* p, const uint32_t* q, int n, uint32_t m) {
    const v128_t full = wasm_i32x4_splat(255), scale = wasm_i32x4_splat(static_cast<int32_t>(m));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const v128_t t = wasm_v128_load(q + x), d = wasm_v128_load(p + x);
        // A source channel times an opaque alpha over 255 is itself: no need to tell them apart.
        const v128_t a = by255(wasm_i32x4_mul(wasm_u32x4_shr(t, 24), scale)), ia = wasm_i32x4_sub(full, a);
        auto channel = [&](int shift) {
            return wasm_i32x4_add(by255(wasm_i32x4_mul(byteAt(t, shift), a)), by255(wasm_i32x4_mul(ia, byteAt(d, shift))));
        };
        const v128_t al = wasm_i32x4_add(a, by255(wasm_i32x4_mul(ia, wasm_u32x4_shr(d, 24))));
        const v128_t out = wasm_v128_or(wasm_v128_or(wasm_i32x4_shl(al, 24), wasm_i32x4_shl(channel(16), 16)),
                                        wasm_v128_or(wasm_i32x4_shl(channel(8), 8), channel(0)));
        wasm_v128_store(p + x, out);
    }
    return x;
}
#else
#if !defined(__x86_64__)
int sdlPlainVectors(uint32_t*, const uint32_t*, int) { return 0; }
#endif
int sdlScaledVectors(uint32_t*, const uint32_t*, int, uint32_t) { return 0; }
#endif

#if !defined(__x86_64__)
void sdlPlainBlendRows(SDL_Surface* s, int x, int y, const SDL_Surface* src, int fromX, int fromY, int x0, int y0,
                       int x1, int y1) {
    for (int ty = y0; ty < y1; ++ty) {
        uint32_t* p = SurfaceBlitter::row(s, ty);
        const uint32_t* q = SurfaceBlitter::row(src, ty - y + fromY) + (fromX - x);
        for (int tx = x0 + sdlPlainVectors(p + x0, q + x0, x1 - x0); tx < x1; ++tx) p[tx] = sdlPlainBlend(p[tx], q[tx]);
    }
}
#endif

}  // namespace

uint32_t* SurfaceBlitter::row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

const uint32_t* SurfaceBlitter::row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

void SurfaceBlitter::fill(SDL_Surface* s, Box b, Box c, uint32_t argb) {
    int x0 = std::max({b.x, c.x, 0}), y0 = std::max({b.y, c.y, 0});
    int x1 = std::min({b.x + b.w, c.x + c.w, s->w}), y1 = std::min({b.y + b.h, c.y + c.h, s->h});
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t a = argb >> 24;
    if (a == 0) return;
    if (a == 255) {
        for (int y = y0; y < y1; ++y) std::fill(row(s, y) + x0, row(s, y) + x1, argb);
        return;
    }
    overRows(s, x0, y0, x1, y1, argb);
}

namespace {

// The part of the target a copy covers, inside the clip and both surfaces; false when none.
bool covered(const SDL_Surface* s, int x, int y, const SDL_Surface* src, SurfaceBlitter::Box from,
             SurfaceBlitter::Box c, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max({x, c.x, 0, x - from.x}), y0 = std::max({y, c.y, 0, y - from.y});
    x1 = std::min({x + from.w, c.x + c.w, s->w, x + src->w - from.x});
    y1 = std::min({y + from.h, c.y + c.h, s->h, y + src->h - from.y});
    return x0 < x1 && y0 < y1;
}

}  // namespace

void SurfaceBlitter::blend(SDL_Surface* s, int x, int y, const SDL_Surface* src, Box from, Box c, uint8_t alpha) {
    int x0, y0, x1, y1;
    if (alpha == 0 || !covered(s, x, y, src, from, c, x0, y0, x1, y1)) return;
    blendRows(s, x, y, src, from.x, from.y, x0, y0, x1, y1, alpha);
}

void SurfaceBlitter::blendAsSdl(SDL_Surface* s, int x, int y, const SDL_Surface* src, Box from, Box c,
                                uint8_t alpha) {
    int x0, y0, x1, y1;
    if (alpha == 0 || !covered(s, x, y, src, from, c, x0, y0, x1, y1)) return;
    if (alpha == 255)
#if defined(__x86_64__)
        sdlBlendRows(s, x, y, src, from.x, from.y, x0, y0, x1, y1);
#else
        sdlPlainBlendRows(s, x, y, src, from.x, from.y, x0, y0, x1, y1);
#endif
    else
        sdlBlendRowsScaled(s, x, y, src, from.x, from.y, x0, y0, x1, y1, alpha);
}

}  // namespace eng::sdl
