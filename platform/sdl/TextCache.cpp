#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>

#include "platform/sdl/Font.h"
#include "platform/sdl/SurfaceTexture.h"

namespace eng::sdl {
namespace {

SDL_Color colorOf(uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

SDL_Surface* asArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Lays `src` over `dst` at (x, y), both ARGB8888 with straight alpha, `src`'s alpha scaled
// by `opacity`. Only when a line is first rendered, so plain integer arithmetic.
void layer(SDL_Surface* dst, const SDL_Surface* src, int x, int y, uint32_t opacity) {
    for (int sy = 0; sy < src->h; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= dst->h) continue;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t sp = s[sx], dp = d[tx];
            uint32_t sa = ((sp >> 24) * opacity + 127) / 255;
            if (sa == 0) continue;
            uint32_t da = dp >> 24;
            // An opaque texel, or one over nothing, keeps its own colour: what the sums
            // below give there, without their divisions.
            if (sa == 255 || da == 0) {
                d[tx] = (sa << 24) | (sp & 0xFFFFFF);
                continue;
            }
            uint32_t rest = da * (255 - sa);  // the destination's share, times 255
            uint32_t oa = sa * 255 + rest;    // the result's alpha, times 255
            uint32_t out = ((oa + 127) / 255) << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                uint32_t c = (((sp >> shift) & 0xFF) * sa * 255 + ((dp >> shift) & 0xFF) * rest + oa / 2) / oa;
                out |= c << shift;
            }
            d[tx] = out;
        }
    }
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
        SDL_FreeSurface(e.line.surface);
    }
}

SDL_Surface* TextCache::render(const std::string& text, int pixels, uint32_t rgb, const Rim& rim, Line& line) {
    TTF_Font* font = font_.atSize(pixels);
    if (!font) return nullptr;
    SDL_Surface* glyphs = asArgb(TTF_RenderUTF8_Blended(font, text.c_str(), colorOf(0xFF000000 | rgb)));
    if (!glyphs) return nullptr;
    line.glyphWidth = glyphs->w;
    line.glyphHeight = glyphs->h;

    SDL_Surface* outline = nullptr;
    if (rim.outline > 0) {
        // The font is shared: its outline is set only for this one rendering.
        TTF_SetFontOutline(font, rim.outline);
        outline = asArgb(TTF_RenderUTF8_Blended(font, text.c_str(), colorOf(rim.argb | 0xFF000000)));
        TTF_SetFontOutline(font, 0);
    }
    // A transparent pixel all round, so a turned or scaled line filters into its
    // surroundings instead of ending in a hard edge. The outlined line is the plain one
    // grown by the outline on every side.
    const int w = outline ? outline->w : glyphs->w, h = outline ? outline->h : glyphs->h;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kMargin, h + rim.drop + 2 * kMargin, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(outline);
        return glyphs;
    }
    // Clear pixels keep the colour next to them: filtering straight alpha would otherwise
    // pull a dark fringe in from transparent black.
    SDL_FillRect(out, nullptr, (outline ? rim.argb : rgb) & 0xFFFFFF);
    line.glyphX = kMargin + (w - glyphs->w) / 2;
    line.glyphY = kMargin + (h - glyphs->h) / 2;
    if (outline) {
        const uint32_t rimAlpha = rim.argb >> 24;
        if (rim.drop > 0) layer(out, outline, kMargin, kMargin + rim.drop, rimAlpha * rim.dropAlpha / 255);
        layer(out, outline, kMargin, kMargin, rimAlpha);
        SDL_FreeSurface(outline);
    }
    layer(out, glyphs, line.glyphX, line.glyphY, 255);
    SDL_FreeSurface(glyphs);
    return out;
}

void TextCache::makeKey(std::string& key, const std::string& text, int pixels, uint32_t rgb, const Rim& rim) {
    key.clear();
    auto number = [&key](uint64_t v) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        key.append(digits, end);
        key += ' ';
    };
    number(static_cast<uint64_t>(pixels));
    number(rgb & 0xFFFFFF);
    if (rim.outline > 0) {
        number(static_cast<uint64_t>(rim.outline));
        number(static_cast<uint64_t>(rim.drop));
        number(rim.argb);
        number(rim.dropAlpha);
    }
    key += '\n';
    key += text;
}

const TextCache::Line* TextCache::find(const std::string& text, int pixels, uint32_t rgb, const Rim& rim,
                                       std::string& key) const {
    makeKey(key, text, pixels, rgb, rim);
    auto found = lines_.find(key);
    return found == lines_.end() ? nullptr : &found->second.line;
}

const TextCache::Line& TextCache::get(const std::string& text, int pixels, uint32_t rgb, const Rim& rim) {
    // The key is built in a buffer kept between calls: a frame looks up every line it
    // draws, and a found line costs no allocation.
    makeKey(key_, text, pixels, rgb, rim);
    if (auto found = lines_.find(key_); found != lines_.end()) {
        found->second.lastUsed = frame_;
        return found->second.line;
    }
    Entry& e = lines_.try_emplace(key_).first->second;
    e.lastUsed = frame_;
    if (text.empty()) return e.line;

    SDL_Surface* surface = render(text, pixels, rgb & 0xFFFFFF, rim, e.line);
    if (!surface) return e.line;
    e.line.width = surface->w;
    e.line.height = surface->h;
    bytes_ += bytesOf(e.line);
    e.line.id = ++rendered_;
    if (keepSurfaces_) {
        e.line.surface = surface;  // its texture is made if a draw needs one
    } else {
        e.line.texture = blendedTexture(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    return e.line;
}

void TextCache::endFrame() {
    ++frame_;
    // Many small lines, or fewer big ones: a zoom clip renders a line at every size it passes.
    if (lines_.size() < 512 && bytes_ < kKeepBytes) return;
    // Over the budget, what was not drawn in the last few frames goes at once.
    const long keep = bytes_ >= kKeepBytes ? kKeepFramesOverBudget : kKeepFrames;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            SDL_FreeSurface(it->second.line.surface);
            bytes_ -= bytesOf(it->second.line);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::sdl
