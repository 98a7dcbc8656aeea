#pragma once
#include <cstdint>

#include "engine/backend/Geometry.h"
#include "platform/sdl/SurfaceBlitter.h"

struct SDL_Surface;

namespace eng::sdl {

// Rotated (and scaled) drawing straight into an opaque ARGB8888 surface, for what SDL's
// software triangles would draw with hard, stair-stepped edges: every pixel is covered by
// the share of it that the shape or picture covers, so borders stay smooth at any angle.
// `toPixels` maps the item's local units to target pixels.
class AffineBlitter {
public:
    using Box = SurfaceBlitter::Box;
    // A rectangle with corners rounded by `radius` (local units), or with `outline` > 0 only
    // a border that wide, in `argb` (0xAARRGGBB).
    static void fillRoundedRect(SDL_Surface* target, const Affine& toPixels, Rect local, float radius,
                                float outline, uint32_t argb, Box clip);
    // `source` (ARGB8888, straight alpha) stretched over `local`, sampled bilinearly with
    // transparent texels all round it, so its own edges are smooth too. Each channel and the
    // alpha are scaled by those of `tint` (0xAARRGGBB; 0xFFFFFFFF draws it as it is).
    // Only pixels inside `limit` are written, each the same as drawn without it: where the
    // sampling starts along a row is set by `clip` alone.
    static void drawPicture(SDL_Surface* target, const Affine& toPixels, Rect local, const SDL_Surface* source,
                            uint32_t tint, Box clip, Box limit);

    // How much (0..1) of a pixel whose centre lies at (x, y) from the middle of a rounded
    // rectangle with half sizes (hx, hy) the shape covers; `perPixel` is pixels per unit.
    static float coverage(float x, float y, float hx, float hy, float radius, float outline, float perPixel);
};

}  // namespace eng::sdl
