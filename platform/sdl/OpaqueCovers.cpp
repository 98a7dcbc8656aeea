#include "platform/sdl/OpaqueCovers.h"

#include <algorithm>

#include "platform/sdl/CornerTextures.h"
#include "platform/sdl/PixelMath.h"

namespace eng::sdl {

void OpaqueCovers::add(const DrawItem& above, const Affine& toPixels, Letterbox::PixelRect clip,
                       const SDL_Surface* target) {
    const Affine m = toPixels * above.transform;
    const Rect& r = above.rect;
    if (above.kind != DrawItem::Kind::Rect || above.outline > 0 || toSdl(above.color).a != 255 || clip.w <= 0 ||
        clip.h <= 0 || r.w <= 0 || r.h <= 0)
        return;
    const float radius = std::min({above.cornerRadius, r.w / 2, r.h / 2});
    if (!axisAligned(m)) {
        // As SdlRenderer::drawRect hands a turned rectangle to AffineBlitter.
        AffineBlitter::Shape shape;
        if (shape.init(target, m, r, radius, 0, {clip.x, clip.y, clip.w, clip.h})) shapes_.push_back(shape);
        return;
    }
    // As drawRect draws an upright one: its box, or with rounded corners the corners
    // blended and the cross between them filled.
    const SDL_Rect b = pixelBox(m, r);
    Letterbox::PixelRect arms[2] = {{b.x, b.y, b.w, b.h}, {0, 0, 0, 0}};
    int R = static_cast<int>(std::lround(radius * pixelScale(m)));
    if (R >= 1 && R <= CornerTextures::kMaxRadius) {
        R = std::min({R, b.w / 2, b.h / 2});
        if (R >= 1) arms[0] = {b.x + R, b.y, b.w - 2 * R, b.h}, arms[1] = {b.x, b.y + R, b.w, b.h - 2 * R};
    }
    for (const Letterbox::PixelRect& a : arms) {
        const int x0 = std::max(a.x, clip.x), y0 = std::max(a.y, clip.y);
        const int x1 = std::min(a.x + a.w, clip.x + clip.w), y1 = std::min(a.y + a.h, clip.y + clip.h);
        if (x0 < x1 && y0 < y1) boxes_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

}  // namespace eng::sdl
