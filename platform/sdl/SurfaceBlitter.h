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
};

}  // namespace eng::sdl
