#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SurfaceBlitter.h"

// What SDL blended before must come out the same from the game's own loop, to the bit:
// every texel alpha over every channel pair, at a few alpha scales, clipped.
namespace {

using eng::sdl::SurfaceBlitter;

uint32_t* at(SDL_Surface* s, int x, int y) { return SurfaceBlitter::row(s, y) + x; }

class BlendAsSdl : public testing::TestWithParam<int> {};

TEST_P(BlendAsSdl, GivesSdlsOwnPixels) {
    if (!SurfaceBlitter::kBlendsAsSdl) GTEST_SKIP() << "SDL blends with other arithmetic here";
    eng::sdl::SdlLibrary sdl;
    const int scale = GetParam();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, static_cast<Uint8>(scale));
    const SDL_Rect clip{3, 5, 250, 240};
    SDL_SetClipRect(theirs, &clip);
    long differ = 0;
    for (uint32_t a = 0; a < 256; a += 3) {
        // Texel channel x over target channel y, the target's alpha not quite opaque in places.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                *at(src, x, y) = (a << 24) | (x << 16) | ((255 - x) << 8) | ((x * 7) & 255);
                *at(ours, x, y) = *at(theirs, x, y) =
                    (uint32_t(255 - (y & 3)) << 24) | (y << 16) | (((y * 3) & 255) << 8) | (255 - y);
            }
        SDL_Rect to{1, 2, 256, 256};
        SDL_BlitSurface(src, nullptr, theirs, &to);
        SurfaceBlitter::blendAsSdl(ours, 1, 2, src, {0, 0, 256, 256}, {clip.x, clip.y, clip.w, clip.h},
                                   static_cast<uint8_t>(scale));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) differ += *at(ours, x, y) != *at(theirs, x, y);
    }
    EXPECT_EQ(differ, 0) << "at alpha scale " << scale;
    SDL_FreeSurface(src);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

INSTANTIATE_TEST_SUITE_P(Scales, BlendAsSdl, testing::Values(255, 254, 128, 1),
                         [](const testing::TestParamInfo<int>& info) { return "alpha" + std::to_string(info.param); });

}  // namespace

// A translucent fill is drawn several pixels at a time where the processor can: every
// width and start round the vector's width must give `over`'s pixel everywhere inside the
// box and clip, and leave every pixel outside them as it was.
namespace {

struct FillCase {
    int x, w;
    uint32_t argb;
};

TEST(TranslucentFill, GivesOverPixelByPixelAtEveryWidthAndStart) {
    eng::sdl::SdlLibrary sdl;
    const int W = 64, H = 6;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    const FillCase cases[] = {{0, 1, 0x80FFFFFFu},  {1, 3, 0x01000000u},  {2, 4, 0xFE123456u}, {3, 7, 0x7F00FF00u},
                              {0, 8, 0x9CFF8040u},  {5, 9, 0x2D102030u},  {7, 17, 0xFCFCF5E6u}, {0, 64, 0x40FF0000u},
                              {13, 51, 0xC00000FFu}, {9, 33, 0xFF808080u - 0x01000000u}};
    for (const FillCase& c : cases) {
        uint32_t seed = c.argb ^ static_cast<uint32_t>(c.x * 131 + c.w);
        std::vector<uint32_t> before(W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                seed = seed * 1664525u + 1013904223u;
                before[y * W + x] = *at(s, x, y) = seed | 0xFF000000u;
            }
        // Rows 1 to 4 asked for; the clip cuts the last one off.
        SurfaceBlitter::fill(s, {c.x, 1, c.w, 4}, {0, 0, W, 4}, c.argb);
        long wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= 1 && y < 4;
                const uint32_t want = inside ? SurfaceBlitter::over(before[y * W + x], c.argb, c.argb >> 24) : before[y * W + x];
                wrong += *at(s, x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "fill of " << std::hex << c.argb << std::dec << " at x " << c.x << ", " << c.w << " wide";
    }
    SDL_FreeSurface(s);
}

}  // namespace

// A copy at an alpha scale weighs each texel by its alpha times the scale over 255, rounded:
// every texel alpha at every scale, and rows of every width round the vectors' width.
namespace {

TEST(RoundedCopy, WeighsEachTexelByItsAlphaScaledAndRounded) {
    eng::sdl::SdlLibrary sdl;
    // Row k holds texels of alpha 0..255 in turn, from a start that moves with k.
    const int W = 256, H = 9;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) *at(src, x, y) = static_cast<uint32_t>((x + 29 * y) % 256) << 24 | 0xE01F80u;
    for (int scale : {255, 254, 200, 128, 127, 3, 1}) {
        std::vector<uint32_t> before(W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) before[y * W + x] = *at(dst, x, y) = 0xFF000000u | static_cast<uint32_t>(x * 40503 + y * 977);
        // Row y copied from column y on, y + 1 wide less what the clip takes: widths 1 to 9 and the rest.
        for (int y = 0; y < H; ++y) {
            const int w = y == H - 1 ? W - y : y + 1;
            SurfaceBlitter::blend(dst, y, y, src, {y, y, w, 1}, {0, 0, W, H}, static_cast<uint8_t>(scale));
        }
        long wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int w = y == H - 1 ? W - y : y + 1;
                uint32_t want = before[y * W + x];
                if (x >= y && x < y + w) {
                    const uint32_t q = *at(src, x, y);
                    want = SurfaceBlitter::over(want, q, ((q >> 24) * static_cast<uint32_t>(scale) + 127) / 255);
                }
                wrong += *at(dst, x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "at alpha " << scale;
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

}  // namespace
