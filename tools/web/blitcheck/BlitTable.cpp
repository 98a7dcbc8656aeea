// Prints one line per case of the software blitters (translucent fills, rounded copies at
// alpha scales, layer pictures scaled and turned, each at awkward widths, starts and clips): the
// case and a hash of every pixel of the target after it. Built for the desktop and for the
// browser; the two tables must be the same, byte for byte.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/backend/Geometry.h"
#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/SurfaceBlitter.h"

namespace {

using eng::Affine;
using eng::sdl::LayerBlitter;
using eng::sdl::SurfaceBlitter;
using Box = SurfaceBlitter::Box;

constexpr int kW = 157, kH = 61;

uint32_t next(uint32_t& seed) { return seed = seed * 1664525u + 1013904223u; }

// A w x h ARGB8888 surface whose pixel (x, y) is texel(x, y, seed), row by row.
template <class Texel>
SDL_Surface* surface(int w, int h, uint32_t seed, Texel texel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SurfaceBlitter::row(s, y)[x] = texel(x, y, seed);
    return s;
}

// An opaque target of noise, the same for every case.
SDL_Surface* target() {
    return surface(kW, kH, 11, [](int, int, uint32_t& seed) { return next(seed) | 0xFF000000u; });
}

// A tile-like premultiplied picture: clear outermost texels, a rim of every alpha, an opaque
// flat face, opaque strokes of other colours on it, and a translucent patch.
SDL_Surface* tile(int w, int h) {
    return surface(w, h, 5, [w, h](int x, int y, uint32_t& seed) {
        const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
        const uint32_t a = edge == 0 ? 0 : edge < 3 ? next(seed) >> 24 : 255;
        uint32_t rgb = 0xF0E0D0;
        if ((x + 2 * y) % 11 < 3) rgb = 0x302010;
        if (x > w / 2 && y > h / 2 && a == 255) rgb = 0x406080 & (next(seed) | 0x808080);
        if (x > 3 && x < w / 3 && y > 3 && y < h / 3) return 0x80402010u;
        uint32_t p = a << 24;
        for (int k = 0; k < 3; ++k) p |= (((rgb >> (8 * k)) & 0xFF) * a / 255) << (8 * k);
        return p;
    });
}

// A straight-alpha copy: text's clear, soft and solid texels.
SDL_Surface* glyphs(int w, int h) {
    return surface(w, h, 9, [](int, int, uint32_t& seed) {
        const uint32_t r = next(seed) >> 24, a = r < 90 ? 0 : r < 170 ? r : 255;
        return a << 24 | (next(seed) & 0xFFFFFF);
    });
}

uint64_t hashOf(const SDL_Surface* s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) h = (h ^ SurfaceBlitter::row(s, y)[x]) * 1099511628211ull;
    return h;
}

template <class Draw>
void show(const char* what, Draw draw) {
    SDL_Surface* s = target();
    draw(s);
    std::printf("%-44s %016llx\n", what, static_cast<unsigned long long>(hashOf(s)));
    SDL_FreeSurface(s);
}

}  // namespace

int main() {
    const Box all{0, 0, kW, kH}, cut{2, 1, kW - 9, kH - 4};
    char name[96];
    // Widths and starts round four and eight pixels, cut by the clip and the target's edges.
    const int widths[] = {1, 3, 4, 5, 7, 8, 9, 15, 17, 33, kW + 10};
    const uint8_t alphas[] = {1, 127, 128, 200, 254};
    for (int w : widths)
        for (uint8_t a : alphas) {
            std::snprintf(name, sizeof name, "fill w=%d alpha=%d", w, a);
            show(name, [&](SDL_Surface* s) { SurfaceBlitter::fill(s, {w > kW ? -4 : w % 5 + 2, 3, w, kH}, cut, uint32_t{a} << 24 | 0x3C7A19u); });
        }
    SDL_Surface* text = glyphs(41, 13);
    for (int w : {1, 4, 6, 9, 41})
        for (uint8_t a : {uint8_t{255}, uint8_t{254}, uint8_t{140}, uint8_t{3}}) {
            std::snprintf(name, sizeof name, "copy w=%d alpha=%d", w, a);
            show(name, [&](SDL_Surface* s) {
                SurfaceBlitter::blend(s, w - 5, 7, text, {41 - w, 0, w, 13}, cut, a);
                SurfaceBlitter::blend(s, kW - w - 2, 30, text, {0, 0, w, 13}, all, a);
            });
        }
    SDL_FreeSurface(text);
    SDL_Surface* face = tile(47, 31);
    LayerBlitter blitter;
    struct Scaled {
        float sx, sy, tx, ty;
    } scaled[] = {{1, 1, 3, 4},           {1.06f, 1.06f, 17.37f, 2.81f}, {0.86f, 0.92f, 40.5f, 11.25f}, {0.31f, 0.34f, 90.1f, 6.7f},
                  {2.7f, 1.9f, -13.2f, -4.4f}, {0.43f, 0.43f, 120.9f, 40.3f}, {1.7f, 1.3f, 110.2f, 30.6f}};
    for (const Scaled& c : scaled)
        for (uint8_t a : {uint8_t{255}, uint8_t{160}, uint8_t{41}}) {
            std::snprintf(name, sizeof name, "scaled %.2f x %.2f at %.2f, %.2f alpha=%d", c.sx, c.sy, c.tx, c.ty, a);
            show(name, [&](SDL_Surface* s) { blitter.drawScaled(s, c.sx, c.sy, c.tx, c.ty, face, a, cut, all); });
        }
    struct Turned {
        float degrees, scale, tx, ty;
    } turned[] = {{3, 1, 20, 5}, {-14, 1.08f, 70.3f, 10.6f}, {37, 0.72f, 30.5f, 20.25f}, {90, 1, 140.5f, 3}, {-61, 2.2f, 100, 10}, {179, 0.45f, 60, 50}};
    for (const Turned& c : turned)
        for (uint8_t a : {uint8_t{255}, uint8_t{200}, uint8_t{12}}) {
            std::snprintf(name, sizeof name, "turned %.0f at %.2f x %.2f alpha=%d", c.degrees, c.tx, c.ty, a);
            const Affine m = Affine::translate(c.tx, c.ty) * Affine::rotate(c.degrees) * Affine{c.scale, 0, 0, c.scale, 0, 0};
            show(name, [&](SDL_Surface* s) {
                blitter.drawTurned(s, m, face, a, cut, {0, 0, kW, kH / 2});
                blitter.drawTurned(s, m, face, a, cut, {0, kH / 2, kW, kH - kH / 2});
            });
        }
    SDL_FreeSurface(face);
    return 0;
}
