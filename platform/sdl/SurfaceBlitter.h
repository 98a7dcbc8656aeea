#pragma once
#include <cstdint>

struct SDL_Surface;

namespace eng::sdl {

// Fills and unscaled blended copies written straight into an ARGB8888 surface, for the
// offscreen canvas. SDL's software fill streams its stores past the cache, which is fast
// for wide aligned rows but many times slower for the narrow or unaligned rows that rounded
// tiles are made of, and its blended fills and copies cost several times what these do.
// The target is opaque and stays opaque.
class SurfaceBlitter {
public:
    struct Box {
        int x, y, w, h;
    };
    // `argb` is 0xAARRGGBB; alpha 255 overwrites, less blends over what is there.
    static void fill(SDL_Surface* target, Box box, Box clip, uint32_t argb);
    // Copies `source` (ARGB8888, straight alpha) from `from` to (x, y) one to one, its
    // alpha scaled by `alpha`.
    static void blend(SDL_Surface* target, int x, int y, const SDL_Surface* source, Box from, Box clip,
                      uint8_t alpha);

    // The same copy with SDL's own blending arithmetic (its blitters for 32-bit pixels with
    // alpha on x86-64, and without MMX in the browser), which truncates where `blend` rounds:
    // for what SDL has drawn until now and must look as it did. The target's alpha follows
    // SDL's too.
    static void blendAsSdl(SDL_Surface* target, int x, int y, const SDL_Surface* source, Box from, Box clip,
                           uint8_t alpha);
    // Whether blendAsSdl is the very arithmetic SDL uses on this machine.
    static constexpr bool kBlendsAsSdl =
#if defined(__x86_64__) || defined(__EMSCRIPTEN__)
        true;
#else
        false;
#endif

    // `rgb` (0x00RRGGBB) at coverage a (0..255) over the opaque pixel `dst`.
    static uint32_t over(uint32_t dst, uint32_t rgb, uint32_t a) {
        uint32_t ia = 255 - a;
        uint32_t rb = div255((dst & 0xFF00FF) * ia + (rgb & 0xFF00FF) * a + 0x800080) & 0xFF00FF;
        uint32_t g = div255(((dst >> 8) & 0xFF) * ia + ((rgb >> 8) & 0xFF) * a + 0x80) & 0xFF;
        return 0xFF000000 | rb | (g << 8);
    }

    // Row y of an ARGB8888 surface.
    static uint32_t* row(SDL_Surface* s, int y);
    static const uint32_t* row(const SDL_Surface* s, int y);

private:
    // x / 255 rounded, for x up to 255 * 255 + 128, in each 16-bit lane of a word.
    static uint32_t div255(uint32_t x) { return (x + ((x >> 8) & 0xFF00FF)) >> 8; }
};

}  // namespace eng::sdl
