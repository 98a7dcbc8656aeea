/*
 * Computes how the design space maps onto an output and converts points and rectangles between the
 * two; fit sets the scale and offsets that the conversions read.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
    Letterbox box;
    box.outputWidth = std::max(outputWidth, 0);
    box.outputHeight = std::max(outputHeight, 0);
    // The tighter axis decides: an output of 1080 x 2400 gives scale 1 and offsetY 240.
    float s = std::min(box.outputWidth / kDesignWidth, box.outputHeight / kDesignHeight);
    box.scale = s > 0 ? s : 1e-6f;  // a minimised window still maps without dividing by 0
    box.offsetX = (box.outputWidth - kDesignWidth * s) / 2;
    box.offsetY = (box.outputHeight - kDesignHeight * s) / 2;
    return box;
}

Vec2 Letterbox::toDesign(Vec2 pixels) const {
    return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale};
}

Letterbox::PixelRect Letterbox::toPixels(const Rect& design) const {
    Vec2 a = toPixels(Vec2{design.x, design.y});
    Vec2 b = toPixels(Vec2{design.x + design.w, design.y + design.h});
    // The 0.001 absorbs float error before rounding outwards: a right edge at 100.0004 ends at
    // 100, not 101.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) + 0.001f));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) + 0.001f));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) - 0.001f));
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) - 0.001f));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

Letterbox::PixelRect Letterbox::viewport() const {
    return toPixels(Rect{0, 0, kDesignWidth, kDesignHeight});
}

}  // namespace eng::sdl
