#include "platform/sdl/FrameDamage.h"

#include <algorithm>

namespace eng::sdl {

bool FrameDamage::same(const DrawList& frame, const std::vector<Footprint>& fp, size_t now, size_t before) const {
    const Footprint& a = fp[now];
    const Footprint& b = footprints_[before];
    if (a.empty() && b.empty()) return true;  // drawn in neither
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && frame.items[now] == items_[before];
}

void FrameDamage::keep(const DrawList& frame, const std::vector<Footprint>& fp, const void* target, uint64_t look) {
    items_ = frame.items;
    footprints_ = fp;
    target_ = target;
    look_ = look;
    valid_ = true;
}

bool FrameDamage::compare(const DrawList& frame, const std::vector<Footprint>& fp, const void* target, uint64_t look,
                          DamageArea& area) {
    area.clear();
    if (!valid_ || target != target_ || look != look_) {
        keep(frame, fp, target, look);
        return false;
    }
    // The items alike at both ends are matched in order; between them, the same count of
    // items is matched one for one, any other leaves every item there changed. (An item
    // added or taken away in the middle of a list makes everything between the ends count.)
    const size_t n = frame.items.size(), m = items_.size();
    size_t head = 0;
    while (head < n && head < m && same(frame, fp, head, head)) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && same(frame, fp, n - 1 - tail, m - 1 - tail)) ++tail;
    if (n == m) {
        if (head == n) {
            keep(frame, fp, target, look);
            return false;  // the same frame again
        }
        for (size_t i = head; i < n - tail; ++i)
            if (!same(frame, fp, i, i)) {
                area.add(footprints_[i]);
                area.add(fp[i]);
                items_[i] = frame.items[i];
                footprints_[i] = fp[i];
            }
        return true;
    }
    for (size_t i = head; i < m - tail; ++i) area.add(footprints_[i]);
    for (size_t i = head; i < n - tail; ++i) area.add(fp[i]);
    keep(frame, fp, target, look);
    return true;
}

}  // namespace eng::sdl
