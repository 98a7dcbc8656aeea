#pragma once
#include <vector>

#include "platform/sdl/BackdropCache.h"

namespace eng::sdl {

// The part of a target to draw again, as a few rectangles that do not overlap. Boxes added
// that overlap, or lie so close that one box round both costs little more, are merged;
// past kMost rectangles the two whose box adds least are merged. The rectangles always
// hold every box added (they may hold more).
class DamageArea {
public:
    using Box = BackdropCache::Footprint;
    static constexpr size_t kMost = 12;

    void clear() { boxes_.clear(); }
    void add(Box box);
    bool empty() const { return boxes_.empty(); }
    const std::vector<Box>& boxes() const { return boxes_; }
    bool meets(const Box& box) const;
    // Whether one rectangle holds all of `box`.
    bool holds(const Box& box) const;

private:
    std::vector<Box> boxes_;
};

}  // namespace eng::sdl
