#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/Font.h"

namespace eng::sdl {

TextCache::~TextCache() {
    for (auto& [key, e] : lines_) {
        if (e.line.texture) SDL_DestroyTexture(e.line.texture);
        SDL_FreeSurface(e.line.surface);
    }
}

const TextCache::Line& TextCache::get(const std::string& text, int pixels, uint32_t rgb) {
    std::string key = std::to_string(pixels) + ' ' + std::to_string(rgb & 0xFFFFFF) + '\n' + text;
    auto [it, added] = lines_.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!added || text.empty()) return e.line;

    TTF_Font* font = font_.atSize(pixels);
    SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                                            static_cast<Uint8>(rgb), 255}) : nullptr;
    if (!surface) return e.line;
    e.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.line.width = surface->w;
    e.line.height = surface->h;
    if (keepSurfaces_)
        e.line.surface = surface;
    else
        SDL_FreeSurface(surface);
    if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
    return e.line;
}

void TextCache::endFrame() {
    ++frame_;
    if (lines_.size() < 512) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            SDL_FreeSurface(it->second.line.surface);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::sdl
