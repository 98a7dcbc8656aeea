#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SurfaceBlitter.h"

// A scaled layer's pixels are one integer arithmetic whichever passes draw them (AVX2, the
// browser's vectors, one pixel at a time): written out here pixel by pixel, the blitter's
// must match it exactly, for a picture shrunk a lot (its texels gathered), shrunk a little
// or grown (picked out of registers), at full alpha and faded.
namespace {

using eng::sdl::SurfaceBlitter;

SDL_Surface* argb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t channel(uint32_t p, int k) { return (p >> (8 * k)) & 0xFF; }

uint32_t mix(uint32_t p, uint32_t q, uint32_t f) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out |= ((channel(p, k) * (256 - f) + channel(q, k) * f + 128) >> 8) << (8 * k);
    return out;
}

uint32_t by255(uint32_t x) { return (x * 257) >> 16; }

// The premultiplied colour `src` scaled by `alpha` over the opaque `dst`.
uint32_t over(uint32_t dst, uint32_t src, uint32_t alpha) {
    uint32_t t[4];
    for (int k = 0; k < 4; ++k) t[k] = by255(channel(src, k) * alpha + 128);
    uint32_t out = 0xFF000000u;
    for (int k = 0; k < 3; ++k) out |= std::min<uint32_t>(255, t[k] + by255(channel(dst, k) * (255 - t[3]) + 128)) << (8 * k);
    return out;
}

// Where a target pixel's centre falls in the picture: the texel before it and the weight
// (0..255) of the one after.
void sample(int pixel, float scale, float offset, int& at, uint32_t& weight) {
    const double u = (pixel + 0.5 - offset) / scale - 0.5;
    at = static_cast<int>(std::floor(u));
    long w = std::lround((u - std::floor(u)) * 256);
    if (w == 256) ++at, w = 0;
    weight = static_cast<uint32_t>(w);
}

TEST(LayerBlitter, ScaledIsTheSameArithmeticPixelByPixel) {
    eng::sdl::SdlLibrary sdl;
    // Premultiplied texels: a flat face, a rim of every alpha, noise; clear at the edge.
    constexpr int kPw = 61, kPh = 47;
    SDL_Surface* picture = argb(kPw, kPh);
    std::mt19937 random(7);
    for (int y = 0; y < kPh; ++y)
        for (int x = 0; x < kPw; ++x) {
            const int edge = std::min({x, y, kPw - 1 - x, kPh - 1 - y});
            uint32_t a = edge == 0 ? 0 : edge < 4 ? static_cast<uint32_t>(random() % 256) : 255;
            uint32_t p = a << 24 | 0xF0E0D0;
            if (x > 20 && x < 40 && y > 10 && y < 35 && random() % 3 == 0) p = a << 24 | (random() & 0xFFFFFF);
            for (int k = 0; k < 3; ++k) p = (p & ~(0xFFu << (8 * k))) | std::min(channel(p, k), a) << (8 * k);
            SurfaceBlitter::row(picture, y)[x] = p;
        }
    constexpr int kW = 200, kH = 150;
    const SurfaceBlitter::Box all{0, 0, kW, kH};
    struct Case {
        float sx, sy, tx, ty;
        uint8_t alpha;
    } cases[] = {
        {1, 1, 20, 30, 255},          {1.06f, 1.06f, 17.37f, 22.81f, 255}, {0.86f, 0.92f, 40.5f, 11.25f, 255},
        {0.3f, 0.34f, 90.1f, 60.7f, 255}, {2.7f, 1.9f, -13.2f, 4.4f, 255},   {0.61f, 0.61f, 33.3f, 44.4f, 140},
        {1.2f, 0.8f, 5.5f, 7.25f, 13},  {0.45f, 1.5f, 70.9f, 2.1f, 200},
    };
    for (const Case& c : cases) {
        SDL_Surface* drawn = argb(kW, kH);
        SDL_Surface* expected = argb(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                SurfaceBlitter::row(drawn, y)[x] = SurfaceBlitter::row(expected, y)[x] =
                    0xFF000000u | static_cast<uint32_t>(x * 1237 + y * 7919) % 0xFFFFFFu;
        eng::sdl::LayerBlitter blitter;
        blitter.drawScaled(drawn, c.sx, c.sy, c.tx, c.ty, picture, c.alpha, all, all);
        auto texel = [&](int x, int y) -> uint32_t {
            return x < 0 || y < 0 || x >= kPw || y >= kPh ? 0 : SurfaceBlitter::row(picture, y)[x];
        };
        int differ = 0;
        for (int y = 0; y < kH; ++y) {
            int v;
            uint32_t fy;
            sample(y, c.sy, c.ty, v, fy);
            for (int x = 0; x < kW; ++x) {
                int u;
                uint32_t fx;
                sample(x, c.sx, c.tx, u, fx);
                const uint32_t t = mix(mix(texel(u, v), texel(u, v + 1), fy), mix(texel(u + 1, v), texel(u + 1, v + 1), fy), fx);
                uint32_t& want = SurfaceBlitter::row(expected, y)[x];
                if (t != 0) want = over(want, t, c.alpha);
                differ += want != SurfaceBlitter::row(drawn, y)[x];
            }
        }
        EXPECT_EQ(differ, 0) << "scale " << c.sx << " x " << c.sy << " alpha " << int{c.alpha};
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
