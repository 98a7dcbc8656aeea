#pragma once
#include "engine/backend/Geometry.h"

namespace eng::sdl {

// Where the 1080 x 1920 design space sits in an output of some pixel size: scaled to fit
// whole and centred, with bars on the two spare sides.
struct Letterbox {
    float scale = 1;          // output pixels per design unit
    float offsetX = 0, offsetY = 0;
    int outputWidth = 0, outputHeight = 0;

    static Letterbox fit(int outputWidth, int outputHeight);

    Vec2 toPixels(Vec2 design) const { return {design.x * scale + offsetX, design.y * scale + offsetY}; }
    Vec2 toDesign(Vec2 pixels) const;
    // Design units -> output pixels, as an affine map to put in front of an item's transform.
    Affine transform() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
    // The design space's rectangle in output pixels, rounded outwards to whole pixels.
    struct PixelRect {
        int x, y, w, h;
    };
    PixelRect viewport() const;
    PixelRect toPixels(const Rect& design) const;
};

}  // namespace eng::sdl
