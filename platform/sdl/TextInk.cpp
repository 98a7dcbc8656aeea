/*
 * Measures where the visible pixels of a text line fall by rendering it once and scanning the
 * alpha. Positions are divided by the reference size, which turns pixels into em. Results stay in
 * a map keyed by the text, so asking again costs a lookup.
 */
#include "platform/sdl/TextInk.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/Font.h"

namespace eng::sdl {
namespace {

// A pixel counts as ink from a quarter of full cover: the faintest edge of antialiasing is
// not something a reader sees as touching.
constexpr Uint8 kInkAlpha = 64;

}  // namespace

const TextInk::Line& TextInk::line(const std::string& utf8) {
    auto [it, added] = lines_.try_emplace(utf8);
    Line& out = it->second;
    // A failed rendering leaves its default, empty entry behind and is not tried again.
    if (!added || utf8.empty()) return out;
    TTF_Font* font = font_.atSize(kReferencePixels);
    if (!font) return out;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    const float em = kReferencePixels;
    out.boxWidth = s->w / em;
    out.boxHeight = s->h / em;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    // A column without ink keeps top = height and bottom = -1, so top > bottom survives the
    // division.
    std::vector<int> colTop(s->w, s->h), colBottom(s->w, -1);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) < kInkAlpha) continue;
            colTop[x] = std::min(colTop[x], y), colBottom[x] = std::max(colBottom[x], y + 1);
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    out.top.resize(colTop.size());
    out.bottom.resize(colTop.size());
    for (size_t x = 0; x < colTop.size(); ++x) out.top[x] = colTop[x] / em, out.bottom[x] = colBottom[x] / em;
    if (x1 >= 0) {
        out.empty = false;
        // x1 and y1 are the last inked pixels, hence the + 1: ink in rows 40 to 159 gives 0.2 to
        // 0.8.
        out.x0 = x0 / em, out.y0 = y0 / em, out.x1 = (x1 + 1) / em, out.y1 = (y1 + 1) / em;
    }
    return out;
}

}  // namespace eng::sdl
