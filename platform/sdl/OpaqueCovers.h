#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/backend/DrawList.h"
#include "platform/sdl/AffineBlitter.h"
#include "platform/sdl/Letterbox.h"

struct SDL_Surface;

namespace eng::sdl {

// Where the items drawn just after one overwrite it whatever it draws: opaque plain
// rectangles, upright (their box, or the cross their rounded corners leave) or turned (the
// rows they fill wholly). The item below need not fill those pixels: a tile's shadow under
// its border, its border under its face.
class OpaqueCovers {
public:
    void clear() {
        boxes_.clear();
        shapes_.clear();
    }
    // `above` is drawn after the item through `toPixels` into `target`, within `clip` (the
    // pixels it may write in this pass); kept when it covers what is under it.
    void add(const DrawItem& above, const Affine& toPixels, Letterbox::PixelRect clip, const SDL_Surface* target);
    const std::vector<Letterbox::PixelRect>& boxes() const { return boxes_; }
    const std::vector<AffineBlitter::Shape>& shapes() const { return shapes_; }

    // Calls `visit` with pieces of `box` that together are the part of it outside every box.
    template <class Visit>
    void outside(const Letterbox::PixelRect& box, Visit visit) const {
        outside(box, boxes_.data(), boxes_.size(), visit);
    }

    // The same for any n boxes `covers`.
    template <class Visit>
    static void outside(const Letterbox::PixelRect& box, const Letterbox::PixelRect* covers, size_t n, Visit& visit) {
        if (box.w <= 0 || box.h <= 0) return;
        for (size_t k = 0; k < n; ++k) {
            const Letterbox::PixelRect& c = covers[k];
            const int x0 = std::max(box.x, c.x), x1 = std::min(box.x + box.w, c.x + c.w);
            const int y0 = std::max(box.y, c.y), y1 = std::min(box.y + box.h, c.y + c.h);
            if (x0 >= x1 || y0 >= y1) continue;
            const Letterbox::PixelRect* rest = covers + k + 1;
            const size_t left = n - k - 1;
            outside({box.x, box.y, box.w, y0 - box.y}, rest, left, visit);
            outside({box.x, y1, box.w, box.y + box.h - y1}, rest, left, visit);
            outside({box.x, y0, x0 - box.x, y1 - y0}, rest, left, visit);
            outside({x1, y0, box.x + box.w - x1, y1 - y0}, rest, left, visit);
            return;
        }
        visit(box);
    }

private:
    std::vector<Letterbox::PixelRect> boxes_;
    std::vector<AffineBlitter::Shape> shapes_;
};

}  // namespace eng::sdl
