#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng::sdl {

// A texture of the surface's pixels that blends and filters linearly when scaled (null when
// SDL cannot make one). Caches that draw into memory directly keep only the surface and make
// this the first time a draw needs SDL after all, so a line or picture is not held twice.
SDL_Texture* blendedTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace eng::sdl
