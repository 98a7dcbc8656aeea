#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/DrawList.h"
#include "platform/sdl/DamageArea.h"

namespace eng::sdl {

// What changed between two software frames drawn into the same target: the target keeps
// the last frame's pixels, so only where an item appeared, vanished, moved or changed need
// be drawn again. A pixel outside every such item's footprint is covered by the same items
// in the same order in both frames, so it is already right.
class FrameDamage {
public:
    using Footprint = BackdropCache::Footprint;
    // Compares `frame` (with each item's footprint) with the frame before and puts what
    // changed in `area`. False when the frame must be drawn whole: the first one, another
    // target or look (`look` stands for what the clear and the letterbox depend on), or the
    // same frame again (a request to draw it anew). Keeps `frame` for the next call.
    bool compare(const DrawList& frame, const std::vector<Footprint>& footprints, const void* target, uint64_t look,
                 DamageArea& area);
    // The next frame is drawn whole.
    void forget() { valid_ = false; }

private:
    bool same(const DrawList& frame, const std::vector<Footprint>& footprints, size_t now, size_t before) const;
    void keep(const DrawList& frame, const std::vector<Footprint>& footprints, const void* target, uint64_t look);

    bool valid_ = false;
    const void* target_ = nullptr;
    uint64_t look_ = 0;
    std::vector<DrawItem> items_;
    std::vector<Footprint> footprints_;
};

}  // namespace eng::sdl
