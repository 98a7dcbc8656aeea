#include "platform/sdl/CornerTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

CornerTextures::~CornerTextures() {
    for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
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

SDL_Texture* CornerTextures::get(int radius, int outline) {
    radius = std::clamp(radius, 1, kMaxRadius);
    outline = std::clamp(outline, 0, radius);
    auto key = std::make_pair(radius, outline);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // Radii follow the window size and zoom clips; a few dozen is the normal set.
    if (textures_.size() >= 256) {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
        textures_.clear();
    }
    int size = 2 * radius + 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            Uint8* p = row + 4 * x;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(std::lround(coverage(x, y, radius, outline) * 255));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[key] = texture;
    return texture;
}

}  // namespace eng::sdl
