#include "platform/sdl/CornerTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

CornerTextures::~CornerTextures() { clear(); }

void CornerTextures::clear() {
    for (auto& [key, corner] : textures_) {
        if (corner.texture) SDL_DestroyTexture(corner.texture);
        SDL_FreeSurface(corner.surface);
    }
    textures_.clear();
}

float CornerTextures::coverage(int x, int y, int radius, int outline) {
    // The centre is the middle pixel's centre. The outer edge lies half a pixel past the
    // outermost pixel centres, so a straight edge is fully covered (crisp) and only the
    // curve is blended.
    float dx = x - static_cast<float>(radius), dy = y - static_cast<float>(radius);
    float d = std::sqrt(dx * dx + dy * dy);
    float outer = std::clamp(radius + 1.0f - d, 0.0f, 1.0f);
    if (outline <= 0) return outer;
    float inner = std::clamp(radius + 1.0f - outline - d, 0.0f, 1.0f);
    return std::max(outer - inner, 0.0f);
}

const CornerTextures::Corner* CornerTextures::find(int radius, int outline, uint32_t rgb) const {
    radius = std::clamp(radius, 1, kMaxRadius);
    outline = std::clamp(outline, 0, radius);
    auto it = textures_.find(std::make_tuple(radius, outline, rgb & 0xFFFFFF));
    return it == textures_.end() ? nullptr : &it->second;
}

const CornerTextures::Corner& CornerTextures::get(int radius, int outline, uint32_t rgb) {
    radius = std::clamp(radius, 1, kMaxRadius);
    outline = std::clamp(outline, 0, radius);
    auto key = std::make_tuple(radius, outline, rgb & 0xFFFFFF);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // Radii follow the window size and zoom clips; a few dozen is the normal set.
    if (textures_.size() >= 256) clear();
    Corner& corner = textures_[key];
    int size = 2 * radius + 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return corner;
    SDL_LockSurface(surface);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            auto a = static_cast<Uint32>(std::lround(coverage(x, y, radius, outline) * 255));
            row[x] = (a << 24) | (rgb & 0xFFFFFF);
        }
    }
    SDL_UnlockSurface(surface);
    corner.surface = surface;
    corner.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (corner.texture) SDL_SetTextureBlendMode(corner.texture, SDL_BLENDMODE_BLEND);
    return corner;
}

}  // namespace eng::sdl
