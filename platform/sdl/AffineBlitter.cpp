#include "platform/sdl/AffineBlitter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>

#include "platform/sdl/TexelLanes.h"
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>

#include "platform/sdl/TexelLanes.h"
#endif

namespace eng::sdl {
namespace {

using Blit = SurfaceBlitter;

constexpr float kRoot2 = 1.41421356f;

// Premultiplied `rgb` with alpha a over the opaque `dst`.
uint32_t overPremultiplied(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    dr = std::min<uint32_t>(255, r + (dr * ia + 127) / 255);
    dg = std::min<uint32_t>(255, g + (dg * ia + 127) / 255);
    db = std::min<uint32_t>(255, b + (db * ia + 127) / 255);
    return 0xFF000000 | (dr << 16) | (dg << 8) | db;
}

// The target pixels the box `local` can reach through `m`, grown by a pixel for the
// partly covered edge, inside the clip and the target.
SurfaceBlitter::Box reach(const SDL_Surface* s, const Affine& m, const Rect& r, SurfaceBlitter::Box clip) {
    Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    int bx0 = std::max({static_cast<int>(std::floor(x0)) - 1, clip.x, 0});
    int by0 = std::max({static_cast<int>(std::floor(y0)) - 1, clip.y, 0});
    int bx1 = std::min({static_cast<int>(std::ceil(x1)) + 1, clip.x + clip.w, s->w});
    int by1 = std::min({static_cast<int>(std::ceil(y1)) + 1, clip.y + clip.h, s->h});
    return {bx0, by0, bx1 - bx0, by1 - by0};
}


// Signed distance from p to a rectangle centred at the origin with half sizes (hx, hy)
// and corners rounded by r: negative inside.
float roundedDistance(float px, float py, float hx, float hy, float r) {
    const float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
    const float outside = (qx > 0 && qy > 0) ? std::sqrt(qx * qx + qy * qy) : std::max(std::max(qx, qy), 0.0f);
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
const bool kEightAtOnce = __builtin_cpu_supports("avx2");

// x / 255 for x below 65536: (x * 32897) >> 23.
__attribute__((target("avx2"))) inline __m256i div255(__m256i x) {
    return _mm256_srli_epi32(_mm256_mullo_epi32(x, _mm256_set1_epi32(32897)), 23);
}

// (s + 32640) / 65280, which is ((s + 32640) >> 8) / 255, at most the alpha.
__attribute__((target("avx2"))) inline __m256i premultiplied(__m256i s, __m256i a) {
    return _mm256_min_epu32(div255(_mm256_srli_epi32(_mm256_add_epi32(s, _mm256_set1_epi32(32640)), 8)), a);
}

// overPremultiplied's channel at `shift` of the pixels `dst`.
__attribute__((target("avx2"))) inline __m256i overChannel(__m256i c, __m256i dst, __m256i ia, int shift) {
    const __m256i ff = _mm256_set1_epi32(0xFF);
    const __m256i d = _mm256_and_si256(_mm256_srli_epi32(dst, shift), ff);
    const __m256i mixed = _mm256_add_epi32(c, div255(_mm256_add_epi32(_mm256_mullo_epi32(d, ia), _mm256_set1_epi32(127))));
    return _mm256_slli_epi32(_mm256_min_epu32(mixed, ff), shift);
}

// The untinted bilinear sample of drawPicture for the eight pixels from p on, the same
// integer arithmetic lane by lane (divisions by 255 as exact multiplications): false,
// writing nothing, when a texel of any of them lies outside the picture.
__attribute__((target("avx2"))) bool eightInside(uint32_t* p, int32_t u, int32_t v, int32_t du, int32_t dv,
                                                 const uint8_t* pixels, int pitch, int sw, int sh) {
    TexelLanes lanes;
    if (!texelLanes(u, v, du, dv, sw, sh, lanes)) return false;
    const __m256i U = lanes.u, V = lanes.v, ix = lanes.ix, iy = lanes.iy;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ff = _mm256_set1_epi32(0xFF), w256 = _mm256_set1_epi32(256);
    const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(U, 8), ff), fy = _mm256_and_si256(_mm256_srli_epi32(V, 8), ff);
    const int stride = pitch / 4;
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_set1_epi32(stride)), ix);
    const int* base = reinterpret_cast<const int*>(pixels);
    const __m256i one = _mm256_set1_epi32(1), down = _mm256_set1_epi32(stride);
    const __m256i t[4] = {_mm256_i32gather_epi32(base, at, 4), _mm256_i32gather_epi32(base, _mm256_add_epi32(at, one), 4),
                          _mm256_i32gather_epi32(base, _mm256_add_epi32(at, down), 4),
                          _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_add_epi32(at, down), one), 4)};
    const __m256i gx = _mm256_sub_epi32(w256, fx), gy = _mm256_sub_epi32(w256, fy);
    const __m256i w[4] = {_mm256_mullo_epi32(gx, gy), _mm256_mullo_epi32(fx, gy), _mm256_mullo_epi32(gx, fy),
                          _mm256_mullo_epi32(fx, fy)};
    __m256i sa = zero, sr = zero, sg = zero, sb = zero, any = zero;
    for (int i = 0; i < 4; ++i) {
        const __m256i alpha = _mm256_srli_epi32(t[i], 24);
        any = _mm256_or_si256(any, alpha);
        const __m256i wa = _mm256_mullo_epi32(w[i], alpha);
        sa = _mm256_add_epi32(sa, wa);
        const __m256i wa8 = _mm256_srli_epi32(wa, 8);
        sr = _mm256_add_epi32(sr, _mm256_mullo_epi32(wa8, _mm256_and_si256(_mm256_srli_epi32(t[i], 16), ff)));
        sg = _mm256_add_epi32(sg, _mm256_mullo_epi32(wa8, _mm256_and_si256(_mm256_srli_epi32(t[i], 8), ff)));
        sb = _mm256_add_epi32(sb, _mm256_mullo_epi32(wa8, _mm256_and_si256(t[i], ff)));
    }
    const __m256i keep = _mm256_or_si256(_mm256_cmpeq_epi32(any, zero), _mm256_cmpgt_epi32(_mm256_set1_epi32(65536), sa));
    const __m256i a = _mm256_srli_epi32(_mm256_add_epi32(sa, _mm256_set1_epi32(32768)), 16);
    const __m256i cr = premultiplied(sr, a), cg = premultiplied(sg, a), cb = premultiplied(sb, a);
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i ia = _mm256_sub_epi32(ff, a);
    const __m256i px = _mm256_or_si256(
        _mm256_or_si256(_mm256_set1_epi32(static_cast<int>(0xFF000000u)), overChannel(cr, dst, ia, 16)),
        _mm256_or_si256(overChannel(cg, dst, ia, 8), overChannel(cb, dst, ia, 0)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(px, dst, keep));
    return true;
}
#elif defined(__wasm_simd128__)
// The browser's build: the same eight pixels, four lanes at a time (WebAssembly's vectors
// are 128 bits wide and have no gather), the same integer arithmetic as one() and AVX2's.
constexpr bool kEightAtOnce = true;

inline v128_t div255(v128_t x) { return wasm_u32x4_shr(wasm_i32x4_mul(x, wasm_i32x4_splat(32897)), 23); }

inline v128_t premultiplied(v128_t s, v128_t a) {
    return wasm_u32x4_min(div255(wasm_u32x4_shr(wasm_i32x4_add(s, wasm_i32x4_splat(32640)), 8)), a);
}

inline v128_t overChannel(v128_t c, v128_t dst, v128_t ia, int shift) {
    const v128_t ff = wasm_i32x4_splat(0xFF);
    const v128_t d = wasm_v128_and(wasm_u32x4_shr(dst, shift), ff);
    const v128_t mixed = wasm_i32x4_add(c, div255(wasm_i32x4_add(wasm_i32x4_mul(d, ia), wasm_i32x4_splat(127))));
    return wasm_i32x4_shl(wasm_u32x4_min(mixed, ff), shift);
}

// Four pixels from p on whose texels all lie inside the picture.
inline void fourInside(uint32_t* p, v128_t U, v128_t V, const uint32_t* base, int stride) {
    const v128_t ix = wasm_i32x4_shr(U, 16), iy = wasm_i32x4_shr(V, 16);
    const v128_t ff = wasm_i32x4_splat(0xFF), w256 = wasm_i32x4_splat(256), zero = wasm_i32x4_splat(0);
    const v128_t fx = wasm_v128_and(wasm_u32x4_shr(U, 8), ff), fy = wasm_v128_and(wasm_u32x4_shr(V, 8), ff);
    const v128_t at = wasm_i32x4_add(wasm_i32x4_mul(iy, wasm_i32x4_splat(stride)), ix);
    const int a0 = wasm_i32x4_extract_lane(at, 0), a1 = wasm_i32x4_extract_lane(at, 1);
    const int a2 = wasm_i32x4_extract_lane(at, 2), a3 = wasm_i32x4_extract_lane(at, 3);
    auto texels = [&](int off) {
        return wasm_i32x4_make(static_cast<int>(base[a0 + off]), static_cast<int>(base[a1 + off]),
                               static_cast<int>(base[a2 + off]), static_cast<int>(base[a3 + off]));
    };
    const v128_t t[4] = {texels(0), texels(1), texels(stride), texels(stride + 1)};
    const v128_t gx = wasm_i32x4_sub(w256, fx), gy = wasm_i32x4_sub(w256, fy);
    const v128_t w[4] = {wasm_i32x4_mul(gx, gy), wasm_i32x4_mul(fx, gy), wasm_i32x4_mul(gx, fy), wasm_i32x4_mul(fx, fy)};
    v128_t sa = zero, sr = zero, sg = zero, sb = zero, any = zero;
    for (int i = 0; i < 4; ++i) {
        const v128_t alpha = wasm_u32x4_shr(t[i], 24);
        any = wasm_v128_or(any, alpha);
        const v128_t wa = wasm_i32x4_mul(w[i], alpha);
        sa = wasm_i32x4_add(sa, wa);
        const v128_t wa8 = wasm_u32x4_shr(wa, 8);
        sr = wasm_i32x4_add(sr, wasm_i32x4_mul(wa8, wasm_v128_and(wasm_u32x4_shr(t[i], 16), ff)));
        sg = wasm_i32x4_add(sg, wasm_i32x4_mul(wa8, wasm_v128_and(wasm_u32x4_shr(t[i], 8), ff)));
        sb = wasm_i32x4_add(sb, wasm_i32x4_mul(wa8, wasm_v128_and(t[i], ff)));
    }
    const v128_t keep = wasm_v128_or(wasm_i32x4_eq(any, zero), wasm_i32x4_lt(sa, wasm_i32x4_splat(65536)));
    const v128_t a = wasm_u32x4_shr(wasm_i32x4_add(sa, wasm_i32x4_splat(32768)), 16);
    const v128_t cr = premultiplied(sr, a), cg = premultiplied(sg, a), cb = premultiplied(sb, a);
    const v128_t dst = wasm_v128_load(p);
    const v128_t ia = wasm_i32x4_sub(ff, a);
    const v128_t px = wasm_v128_or(wasm_v128_or(wasm_i32x4_splat(static_cast<int>(0xFF000000u)), overChannel(cr, dst, ia, 16)),
                                   wasm_v128_or(overChannel(cg, dst, ia, 8), overChannel(cb, dst, ia, 0)));
    wasm_v128_store(p, wasm_v128_bitselect(dst, px, keep));
}

bool eightInside(uint32_t* p, int32_t u, int32_t v, int32_t du, int32_t dv, const uint8_t* pixels, int pitch, int sw,
                 int sh) {
    TexelLanes lanes;
    if (!texelLanes(u, v, du, dv, sw, sh, lanes)) return false;
    const auto* base = reinterpret_cast<const uint32_t*>(pixels);
    fourInside(p, lanes.u[0], lanes.v[0], base, pitch / 4);
    fourInside(p + 4, lanes.u[1], lanes.v[1], base, pitch / 4);
    return true;
}
#else
constexpr bool kEightAtOnce = false;
bool eightInside(uint32_t*, int32_t, int32_t, int32_t, int32_t, const uint8_t*, int, int, int) { return false; }
#endif

}  // namespace

void AffineBlitter::narrow(float start, float step, float min, float max, float& lo, float& hi) {
    if (std::fabs(step) < 1e-9f) {
        if (start < min || start > max) lo = 1, hi = 0;
        return;
    }
    float a = (min - start) / step, b = (max - start) / step;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a), hi = std::min(hi, b);
}

bool AffineBlitter::Shape::init(const SDL_Surface* s, const Affine& m, Rect r, float radius, float outline, Box clip) {
    if (r.w <= 0 || r.h <= 0 || !m.invert(inv)) return false;
    b = reach(s, m, r, clip);
    if (b.w <= 0 || b.h <= 0) return false;
    perPixel = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // pixels per local unit
    half = 0.5f / perPixel;                                   // half a pixel, local
    cx = r.x + r.w / 2, cy = r.y + r.h / 2, hx = r.w / 2, hy = r.h / 2;
    this->radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    ring = outline > 0 && outline < std::min(hx, hy);
    this->outline = outline;
    return true;
}

bool AffineBlitter::Shape::row(int y, Vec2& start, Vec2& step, float& lo, float& hi, int& full0, int& full1) const {
    full0 = 1, full1 = 0;
    if (y < b.y || y >= b.y + b.h) return false;
    // The local point under pixel x's centre is start + x * step.
    start = inv.apply({0.5f, y + 0.5f}) - Vec2{cx, cy};
    step = {inv.a, inv.b};
    lo = static_cast<float>(b.x), hi = static_cast<float>(b.x + b.w - 1);
    narrow(start.x, step.x, -hx - 2 * half, hx + 2 * half, lo, hi);
    narrow(start.y, step.y, -hy - 2 * half, hy + 2 * half, lo, hi);
    // Past the corners' curves along the diagonals by more than half a pixel (and a margin
    // for rounding): nothing there is covered.
    const float far = hx + hy - 2 * radius + kRoot2 * (radius + 2 * half);
    narrow(start.x + start.y, step.x + step.y, -far, far, lo, hi);
    narrow(start.x - start.y, step.x - step.y, -far, far, lo, hi);
    if (lo > hi) return false;
    // Pixels deeper inside than half a pixel (and the margin) are wholly covered: one plain
    // fill, as fast as an upright box's. Inside means within the box drawn in by that much,
    // and within the chords across its corners' curves.
    if (!ring) {
        const float in = 2 * half, chord = hx + hy - radius - in;
        float a = lo, z = hi;
        narrow(start.x, step.x, -hx + in, hx - in, a, z);
        narrow(start.y, step.y, -hy + in, hy - in, a, z);
        narrow(start.x + start.y, step.x + step.y, -chord, chord, a, z);
        narrow(start.x - start.y, step.x - step.y, -chord, chord, a, z);
        if (a <= z) full0 = static_cast<int>(std::ceil(a)), full1 = static_cast<int>(std::floor(z));
    }
    return true;
}

void AffineBlitter::fillRoundedRect(SDL_Surface* s, const Affine& m, Rect r, float radius, float outline,
                                    uint32_t argb, Box clip, const Shape* covers, size_t coverCount) {
    const uint32_t alpha = argb >> 24, rgb = argb & 0xFFFFFF;
    Shape shape;
    if (alpha == 0 || !shape.init(s, m, r, radius, outline, clip)) return;
    const Box& b = shape.b;
    for (int y = b.y; y < b.y + b.h; ++y) {
        Vec2 start, step;
        float lo, hi;
        int full0, full1;
        if (!shape.row(y, start, step, lo, hi, full0, full1)) continue;
        // A shape drawn over this one fills part of the row whatever is there: left alone.
        int skip0 = 1, skip1 = 0;
        for (size_t k = 0; k < coverCount && skip0 > skip1; ++k) {
            Vec2 cs, cd;
            float clo, chi;
            covers[k].row(y, cs, cd, clo, chi, skip0, skip1);
        }
        auto fillRun = [&](int x0, int x1) {
            if (x0 <= x1) SurfaceBlitter::fill(s, {x0, y, x1 - x0 + 1, 1}, clip, argb);
        };
        if (full0 <= full1) {
            if (skip0 <= skip1) {
                fillRun(full0, std::min(full1, skip0 - 1));
                fillRun(std::max(full0, skip1 + 1), full1);
            } else {
                fillRun(full0, full1);
            }
        }
        uint32_t* p = Blit::row(s, y);
        for (int x = static_cast<int>(std::ceil(lo)); x <= static_cast<int>(std::floor(hi)); ++x) {
            // Past the runs filled above and left alone, wherever the walk meets them.
            if (x >= full0 && x <= full1) {
                x = full1;
                continue;
            }
            if (x >= skip0 && x <= skip1) {
                x = skip1;
                continue;
            }
            const float cover = coverage(start.x + x * step.x, start.y + x * step.y, shape.hx, shape.hy, shape.radius,
                                         shape.ring ? outline : 0, shape.perPixel);
            if (cover <= 0) continue;
            uint32_t a = static_cast<uint32_t>(cover * alpha + 0.5f);
            if (a >= 255)
                p[x] = 0xFF000000 | rgb;
            else if (a > 0)
                p[x] = SurfaceBlitter::over(p[x], rgb, a);
        }
    }
}

float AffineBlitter::coverage(float x, float y, float hx, float hy, float radius, float outline, float perPixel) {
    // The distance to the edge, in pixels, from half a pixel outside (none) to half a pixel
    // inside (all).
    float cover = std::clamp(0.5f - roundedDistance(x, y, hx, hy, radius) * perPixel, 0.0f, 1.0f);
    if (outline > 0 && cover > 0) {
        float inner = roundedDistance(x, y, hx - outline, hy - outline, std::max(radius - outline, 0.0f));
        cover -= std::clamp(0.5f - inner * perPixel, 0.0f, 1.0f);
    }
    return cover;
}

void AffineBlitter::drawPicture(SDL_Surface* s, const Affine& m, Rect r, const SDL_Surface* src, uint32_t tint,
                                Box clip, Box limit) {
    Affine inv;
    if (!src || src->w <= 0 || src->h <= 0 || r.w <= 0 || r.h <= 0 || (tint >> 24) == 0 || !m.invert(inv)) return;
    const Box b = reach(s, m, r, clip);
    if (b.w <= 0 || b.h <= 0) return;
    // Target pixel -> source texel: through the inverse, then the local box onto the source,
    // less half a texel so that texel centres sit at whole numbers.
    const float kx = src->w / r.w, ky = src->h / r.h;
    const Affine toSource = Affine{kx, 0, 0, ky, -r.x * kx - 0.5f, -r.y * ky - 0.5f} * inv;
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    const bool tinted = tint != 0xFFFFFFFF;
    const int sw = src->w, sh = src->h;
    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    const int pitch = src->pitch;
    auto line = [pixels, pitch](int y) { return reinterpret_cast<const uint32_t*>(pixels + y * pitch); };
    auto texel = [&line, sw, sh](int x, int y) -> uint32_t {
        return (x < 0 || y < 0 || x >= sw || y >= sh) ? 0 : line(y)[x];
    };
    const int yFirst = std::max(b.y, limit.y), yEnd = std::min(b.y + b.h, limit.y + limit.h);
    for (int y = yFirst; y < yEnd; ++y) {
        const Vec2 start = toSource.apply({0.5f, y + 0.5f});
        const Vec2 step{toSource.a, toSource.b};
        float lo = static_cast<float>(b.x), hi = static_cast<float>(b.x + b.w - 1);
        // Texels reach half a texel past the picture: beyond a whole texel there is nothing.
        narrow(start.x, step.x, -1.0f, sw, lo, hi);
        narrow(start.y, step.y, -1.0f, sh, lo, hi);
        if (lo > hi) continue;
        uint32_t* p = Blit::row(s, y);
        const int x0 = static_cast<int>(std::ceil(lo)), x1 = static_cast<int>(std::floor(hi));
        // 16.16 fixed point along the row, from the row's first pixel inside the clip.
        int32_t u = static_cast<int32_t>(std::lround((start.x + x0 * step.x) * 65536));
        int32_t v = static_cast<int32_t>(std::lround((start.y + x0 * step.y) * 65536));
        const int32_t du = static_cast<int32_t>(std::lround(step.x * 65536));
        const int32_t dv = static_cast<int32_t>(std::lround(step.y * 65536));
        const int first = std::max(x0, limit.x), last = std::min(x1, limit.x + limit.w - 1);
        u += (first - x0) * du, v += (first - x0) * dv;
        int x = first;
        auto one = [&] {
            const int ix = u >> 16, iy = v >> 16;
            const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 0xFF, fy = (static_cast<uint32_t>(v) >> 8) & 0xFF;
            uint32_t t[4];
            if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {  // inside: no texel is missing
                const uint32_t* top = line(iy) + ix;
                const uint32_t* bottom = line(iy + 1) + ix;
                t[0] = top[0], t[1] = top[1], t[2] = bottom[0], t[3] = bottom[1];
            } else {
                t[0] = texel(ix, iy), t[1] = texel(ix + 1, iy), t[2] = texel(ix, iy + 1), t[3] = texel(ix + 1, iy + 1);
            }
            if (((t[0] | t[1] | t[2] | t[3]) >> 24) == 0) return;  // most of a line of text is empty
            const uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};  // sum 65536
            uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t wa = w[i] * (t[i] >> 24);  // weight times alpha: premultiplied
                sa += wa;
                sr += (wa >> 8) * ((t[i] >> 16) & 0xFF);
                sg += (wa >> 8) * ((t[i] >> 8) & 0xFF);
                sb += (wa >> 8) * (t[i] & 0xFF);
            }
            if (sa < 65536) return;  // under one 255th of coverage
            // sa is the alpha times 65536; sr, sg, sb the premultiplied colour times 65280.
            uint32_t a = (sa + 32768) >> 16;
            uint32_t cr = (sr + 32640) / 65280, cg = (sg + 32640) / 65280, cb = (sb + 32640) / 65280;
            if (tinted) {
                a = (a * ta + 127) / 255;
                cr = (cr * tr * ta + 32512) / 65025, cg = (cg * tg * ta + 32512) / 65025, cb = (cb * tb * ta + 32512) / 65025;
            }
            if (a == 0) return;
            p[x] = overPremultiplied(p[x], std::min(cr, a), std::min(cg, a), std::min(cb, a), a);
        };
        while (x <= last) {
            // Eight pixels at once where all their texels lie inside the picture.
            if (kEightAtOnce && !tinted && x + 7 <= last && eightInside(p + x, u, v, du, dv, pixels, pitch, sw, sh)) {
                x += 8, u += 8 * du, v += 8 * dv;
                continue;
            }
            one();
            ++x, u += du, v += dv;
        }
    }
}

}  // namespace eng::sdl
