#pragma once
// Where eight pixels along a row sample a picture, for the blitters' AVX2 passes (and the
// browser's WebAssembly ones): u and v in 16.16 texels from the first pixel's, the texel
// before each and whether all of them and the texels after lie inside the picture.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <cstdint>

namespace eng::sdl {

struct TexelLanes {
    __m256i u, v, ix, iy;
};

// False when a texel of any of the eight pixels lies outside a sw x sh picture. With `count`
// below eight, the lanes past it repeat the last pixel's sample.
__attribute__((target("avx2"))) inline bool texelLanes(int32_t u, int32_t v, int32_t du, int32_t dv, int sw, int sh,
                                                       TexelLanes& out, int count = 8) {
    const __m256i lane = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(count - 1));
    out.u = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
    out.v = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
    out.ix = _mm256_srai_epi32(out.u, 16), out.iy = _mm256_srai_epi32(out.v, 16);
    const __m256i zero = _mm256_setzero_si256();
    __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi32(zero, out.ix), _mm256_cmpgt_epi32(zero, out.iy));
    outside = _mm256_or_si256(outside, _mm256_cmpgt_epi32(out.ix, _mm256_set1_epi32(sw - 2)));
    outside = _mm256_or_si256(outside, _mm256_cmpgt_epi32(out.iy, _mm256_set1_epi32(sh - 2)));
    return _mm256_testz_si256(outside, outside);
}

}  // namespace eng::sdl
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include <cstdint>

namespace eng::sdl {

// The browser's: the eight pixels' u and v in two vectors of four each.
struct TexelLanes {
    v128_t u[2], v[2];
};

// False when a texel of any of the eight pixels lies outside a sw x sh picture.
inline bool texelLanes(int32_t u, int32_t v, int32_t du, int32_t dv, int sw, int sh, TexelLanes& out) {
    const v128_t lane = wasm_i32x4_make(0, 1, 2, 3);
    out.u[0] = wasm_i32x4_add(wasm_i32x4_splat(u), wasm_i32x4_mul(lane, wasm_i32x4_splat(du)));
    out.v[0] = wasm_i32x4_add(wasm_i32x4_splat(v), wasm_i32x4_mul(lane, wasm_i32x4_splat(dv)));
    out.u[1] = wasm_i32x4_add(out.u[0], wasm_i32x4_splat(4 * du));
    out.v[1] = wasm_i32x4_add(out.v[0], wasm_i32x4_splat(4 * dv));
    const v128_t zero = wasm_i32x4_splat(0), xmax = wasm_i32x4_splat(sw - 2), ymax = wasm_i32x4_splat(sh - 2);
    v128_t outside = zero;
    for (int k = 0; k < 2; ++k) {
        const v128_t ix = wasm_i32x4_shr(out.u[k], 16), iy = wasm_i32x4_shr(out.v[k], 16);
        outside = wasm_v128_or(outside, wasm_v128_or(wasm_i32x4_lt(ix, zero), wasm_i32x4_gt(ix, xmax)));
        outside = wasm_v128_or(outside, wasm_v128_or(wasm_i32x4_lt(iy, zero), wasm_i32x4_gt(iy, ymax)));
    }
    return !wasm_v128_any_true(outside);
}

}  // namespace eng::sdl
#endif
