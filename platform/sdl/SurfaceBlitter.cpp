#include "platform/sdl/SurfaceBlitter.h"

#include <SDL.h>

#include <algorithm>

// The loops are built twice, for plain x86-64 and for AVX2, and the loader picks the one the
// processor runs: integer arithmetic, so both write the same pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define QUILLMERE_PIXEL_LOOP
#endif

namespace eng::sdl {
namespace {

QUILLMERE_PIXEL_LOOP void overRows(SDL_Surface* s, int x0, int y0, int x1, int y1, uint32_t argb) {
    const uint32_t a = argb >> 24;
    for (int y = y0; y < y1; ++y) {
        uint32_t* p = SurfaceBlitter::row(s, y);
        for (int x = x0; x < x1; ++x) p[x] = SurfaceBlitter::over(p[x], argb, a);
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
            for (int tx = x0; tx < x1; ++tx)
                p[tx] = SurfaceBlitter::over(p[tx], q[tx], ((q[tx] >> 24) * alpha + 127) / 255);
        }
    }
}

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

void SurfaceBlitter::blend(SDL_Surface* s, int x, int y, const SDL_Surface* src, Box from, Box c, uint8_t alpha) {
    // The part of the target the copy covers, inside the clip and both surfaces.
    int x0 = std::max({x, c.x, 0, x - from.x}), y0 = std::max({y, c.y, 0, y - from.y});
    int x1 = std::min({x + from.w, c.x + c.w, s->w, x + src->w - from.x});
    int y1 = std::min({y + from.h, c.y + c.h, s->h, y + src->h - from.y});
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    blendRows(s, x, y, src, from.x, from.y, x0, y0, x1, y1, alpha);
}

}  // namespace eng::sdl
