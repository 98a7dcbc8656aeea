/*
 * Draws a rounded shape into memory on its first request, uploads it as a texture and returns that
 * texture for later requests with the same key. The cache keeps ownership, and a miss on a full
 * cache destroys every stored texture, so use a returned pointer before calling get again.
 */
#include "platform/sdl/ShapeTextures.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/AffineBlitter.h"

namespace eng::sdl {

// Must run before the renderer is destroyed, as SDL frees a renderer's textures with it.
ShapeTextures::~ShapeTextures() { clear(); }

void ShapeTextures::clear() {
    for (auto& [key, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    textures_.clear();
}

SDL_Texture* ShapeTextures::get(int width, int height, float radius, float outline, uint32_t rgb) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Quarter pixels are close enough for the curve and keep zooms from making more keys.
    auto key = std::make_tuple(width, height, static_cast<int>(std::lround(radius * 4)),
                               static_cast<int>(std::lround(outline * 4)), rgb & 0xFFFFFF);
    // The match may have been drawn for a slightly different radius: 10.0 and 10.1 both give 40.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (textures_.size() >= kMaxShapes) clear();

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width + 2 * kMargin, height + 2 * kMargin, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = nullptr;
    if (s) {
        // For width 10, hx is 5 and column 0 samples at 0.5 - 1 - 5 = -5.5, just outside the left
        // edge.
        const float hx = width / 2.0f, hy = height / 2.0f;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                // Clear pixels keep the colour too, so filtering pulls in no dark fringe.
                float c = AffineBlitter::coverage(x + 0.5f - kMargin - hx, y + 0.5f - kMargin - hy, hx, hy, radius,
                                                  outline, 1);
                row[x] = (static_cast<uint32_t>(std::lround(c * 255)) << 24) | (rgb & 0xFFFFFF);
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // A failure is stored as null too, so that shape is not retried until the set is cleared.
    textures_[key] = texture;
    return texture;
}

}  // namespace eng::sdl
