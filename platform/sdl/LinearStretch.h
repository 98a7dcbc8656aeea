#pragma once

struct SDL_Surface;
struct SDL_Rect;

namespace eng::sdl {

// SDL's bilinear stretch (SDL_SoftStretchLinear) of 32-bit pixels, its very arithmetic:
// the same source points, the same 7-bit weights, vertical then horizontal, truncated. The
// browser's SDL has only the one-pixel-at-a-time loop of it; this one mixes each source row
// pair once for the whole row, four pixels at a time, then each output pixel from that.
// Fills the whole of `to` from the `from` part of `source`; false when SDL would refuse.
bool stretchLinear(const SDL_Surface* source, const SDL_Rect& from, SDL_Surface* to);

// The same stretch by SDL itself where it has vector loops for it (the desktop's SSE2 or
// NEON), by stretchLinear where it has only the plain loop (the browser): SDL's pixels
// either way, in a fraction of the time in the browser.
bool stretchAsSdl(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* to);

}  // namespace eng::sdl
