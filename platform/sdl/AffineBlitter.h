#pragma once
#include <cstddef>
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
    // A rounded rectangle walked row by row, as fillRoundedRect draws it.
    struct Shape {
        Affine inv;
        Box b{0, 0, 0, 0};
        float perPixel = 1, half = 0.5f, cx = 0, cy = 0, hx = 0, hy = 0, radius = 0, outline = 0;
        bool ring = false;
        bool init(const SDL_Surface* target, const Affine& toPixels, Rect local, float radius, float outline, Box clip);
        // Row y: the local point under pixel x's centre is start + x * step; [lo, hi] holds
        // the pixels the shape may touch, [full0, full1] those it covers wholly (none when
        // full0 > full1). False when the row has none.
        bool row(int y, Vec2& start, Vec2& step, float& lo, float& hi, int& full0, int& full1) const;
    };
    // A rectangle with corners rounded by `radius` (local units), or with `outline` > 0 only
    // a border that wide, in `argb` (0xAARRGGBB). `covers` are opaque shapes drawn over it
    // next, no ring among them: the pixels they cover wholly are left as they are.
    static void fillRoundedRect(SDL_Surface* target, const Affine& toPixels, Rect local, float radius,
                                float outline, uint32_t argb, Box clip, const Shape* covers = nullptr,
                                size_t coverCount = 0);
    // `source` (ARGB8888, straight alpha) stretched over `local`, sampled bilinearly with
    // transparent texels all round it, so its own edges are smooth too. Each channel and the
    // alpha are scaled by those of `tint` (0xAARRGGBB; 0xFFFFFFFF draws it as it is).
    // Only pixels inside `limit` are written, each the same as drawn without it: where the
    // sampling starts along a row is set by `clip` alone.
    static void drawPicture(SDL_Surface* target, const Affine& toPixels, Rect local, const SDL_Surface* source,
                            uint32_t tint, Box clip, Box limit);

    // Narrows [lo, hi] to the x for which start + x * step lies in [min, max].
    static void narrow(float start, float step, float min, float max, float& lo, float& hi);

    // How much (0..1) of a pixel whose centre lies at (x, y) from the middle of a rounded
    // rectangle with half sizes (hx, hy) the shape covers; `perPixel` is pixels per unit.
    static float coverage(float x, float y, float hx, float hy, float radius, float outline, float perPixel);
};

}  // namespace eng::sdl
