/*
 * Scans a picture's 32-bit texels for areas a drawer can treat as plain. One pass gives each 2x2
 * block of equal texels a colour number, and a second, run backwards over those numbers, turns
 * them into square sizes, so it needs the first pass finished. The opaque box is found separately,
 * by growing outwards from the middle texel. Both searches only read the surface and keep no state
 * between calls.
 */
#include "platform/sdl/FlatBlocks.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/SurfaceBlitter.h"

namespace eng::sdl {

FlatBlocks findFlatBlocks(const SDL_Surface* s) {
    FlatBlocks out;
    if (!s || s->w < 2 || s->h < 2) return out;
    out.w = s->w - 1, out.h = s->h - 1;
    out.index.assign(static_cast<size_t>(out.w) * static_cast<size_t>(out.h), 0);
    uint32_t last = 0;
    uint8_t lastIndex = 0;  // the colour of the block before, most often this one's too
    for (int y = 0; y < out.h; ++y) {
        const uint32_t* top = SurfaceBlitter::row(s, y);
        const uint32_t* bottom = SurfaceBlitter::row(s, y + 1);
        uint8_t* line = out.index.data() + static_cast<size_t>(y) * static_cast<size_t>(out.w);
        for (int x = 0; x < out.w; ++x) {
            const uint32_t c = top[x];
            if (c != top[x + 1] || c != bottom[x] || c != bottom[x + 1]) continue;
            // A clear texel is 0, the same as the starting value of last, so lastIndex == 0 is
            // what tells that no colour has been numbered yet.
            if (lastIndex == 0 || c != last) {
                const auto known = std::find(out.colours.begin(), out.colours.end(), c);
                if (known != out.colours.end()) {
                    lastIndex = static_cast<uint8_t>(1 + (known - out.colours.begin()));
                } else if (out.colours.size() < 255) {
                    out.colours.push_back(c);
                    // The size after the push is the place plus one: the first colour gets 1, the
                    // 255th gets 255, the most a byte holds.
                    lastIndex = static_cast<uint8_t>(out.colours.size());
                } else {
                    continue;
                }
                last = c;
            }
            line[x] = lastIndex;
        }
    }
    // Squares from the bottom right up: a block's is one more than the smallest of those right,
    // below and diagonal of it when all three are flat in its colour.
    out.square.assign(out.index.size(), 0);
    for (int y = out.h - 1; y >= 0; --y)
        for (int x = out.w - 1; x >= 0; --x) {
            const size_t i = out.at(x, y);
            const uint8_t c = out.index[i];
            if (c == 0) continue;
            int side = 1;
            if (x + 1 < out.w && y + 1 < out.h) {
                const size_t r = i + 1, b = i + static_cast<size_t>(out.w), d = b + 1;
                if (out.index[r] == c && out.index[b] == c && out.index[d] == c)
                    side = 1 + std::min({int{out.square[r]}, int{out.square[b]}, int{out.square[d]}});
            }
            // Neighbours of 2, 3 and 2 give 3. Without the cap, 256 would wrap to 0, which means
            // not flat.
            out.square[i] = static_cast<uint8_t>(std::min(side, 255));
        }
    return out;
}

bool findOpaqueBox(const SDL_Surface* s, OpaqueBox& b) {
    if (!s || s->w <= 0 || s->h <= 0) return false;
    auto opaque = [s](int x, int y) { return SurfaceBlitter::row(s, y)[x] >> 24 == 255; };
    b = {s->w / 2, s->h / 2, s->w / 2, s->h / 2};
    // On this failure b already holds the middle texel, while the return above leaves it
    // untouched.
    if (!opaque(b.x0, b.y0)) return false;
    // Tests only the box's present rows, read through the reference, so a side that moves out
    // keeps the whole box opaque.
    auto column = [&](int x) {
        for (int y = b.y0; y <= b.y1; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto line = [&](int y) {
        for (int x = b.x0; x <= b.x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    // A side at a time, round and round, while one can move out.
    for (bool grew = true; grew;) {
        grew = false;
        if (b.x0 > 0 && column(b.x0 - 1)) --b.x0, grew = true;
        if (b.x1 + 1 < s->w && column(b.x1 + 1)) ++b.x1, grew = true;
        if (b.y0 > 0 && line(b.y0 - 1)) --b.y0, grew = true;
        if (b.y1 + 1 < s->h && line(b.y1 + 1)) ++b.y1, grew = true;
    }
    return true;
}

}  // namespace eng::sdl
