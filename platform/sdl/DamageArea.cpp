#include "platform/sdl/DamageArea.h"

#include <algorithm>
#include <cstdint>

namespace eng::sdl {
namespace {

using Box = DamageArea::Box;

int64_t area(const Box& b) { return int64_t(b.x1 - b.x0) * (b.y1 - b.y0); }

Box around(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// What a box round both costs beyond the two: drawing a few more pixels is cheaper than
// another pass over every item (about a tile's worth).
int64_t waste(const Box& a, const Box& b) { return area(around(a, b)) - area(a) - area(b); }
constexpr int64_t kCheapWaste = 96 * 96;

}  // namespace

void DamageArea::add(Box box) {
    if (box.empty()) return;
    // Swallow every box this one meets or lies close to, until it stands apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i].meets(box) || waste(boxes_[i], box) <= kCheapWaste) {
                box = around(box, boxes_[i]);
                boxes_[i] = boxes_.back();
                boxes_.pop_back();
                merged = true;
                break;
            }
    }
    if (boxes_.size() < kMost) {
        boxes_.push_back(box);
        return;
    }
    // Too many: this box and the one whose box round both wastes least become one.
    size_t best = 0;
    for (size_t i = 1; i < boxes_.size(); ++i)
        if (waste(boxes_[i], box) < waste(boxes_[best], box)) best = i;
    const Box both = around(boxes_[best], box);
    boxes_[best] = boxes_.back();
    boxes_.pop_back();
    add(both);
}

bool DamageArea::meets(const Box& box) const {
    for (const Box& b : boxes_)
        if (b.meets(box)) return true;
    return false;
}

bool DamageArea::holds(const Box& box) const {
    for (const Box& b : boxes_)
        if (b.x0 <= box.x0 && b.y0 <= box.y0 && box.x1 <= b.x1 && box.y1 <= b.y1) return true;
    return false;
}

}  // namespace eng::sdl
