#include "platform/sdl/SurfaceTexture.h"

#include <SDL.h>

namespace eng::sdl {

SDL_Texture* blendedTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Drawn smaller or larger than stored: filter rather than drop pixels.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace eng::sdl
