#include "platform/sdl/SurfaceBlitter.h"

#include <SDL.h>

#include <algorithm>

namespace eng::sdl {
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
    for (int y = y0; y < y1; ++y) {
        uint32_t* p = row(s, y);
        for (int x = x0; x < x1; ++x) p[x] = over(p[x], argb, a);
    }
}

void SurfaceBlitter::blend(SDL_Surface* s, int x, int y, const SDL_Surface* src, Box from, Box c, uint8_t alpha) {
    // The part of the target the copy covers, inside the clip and both surfaces.
    int x0 = std::max({x, c.x, 0, x - from.x}), y0 = std::max({y, c.y, 0, y - from.y});
    int x1 = std::min({x + from.w, c.x + c.w, s->w, x + src->w - from.x});
    int y1 = std::min({y + from.h, c.y + c.h, s->h, y + src->h - from.y});
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    for (int ty = y0; ty < y1; ++ty) {
        uint32_t* p = row(s, ty);
        const uint32_t* q = row(src, ty - y + from.y) + (from.x - x);
        for (int tx = x0; tx < x1; ++tx) {
            uint32_t v = q[tx];
            uint32_t a = v >> 24;
            if (a == 0) continue;  // most of a rendered line is empty
            if (alpha != 255) a = (a * alpha + 127) / 255;
            p[tx] = a == 255 ? v : over(p[tx], v, a);
        }
    }
}

}  // namespace eng::sdl
