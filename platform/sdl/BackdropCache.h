#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/DrawList.h"

struct SDL_Surface;

namespace eng::sdl {

// The part of a software frame that stays the same (the background, bands, panels, what
// is at rest), drawn once into a copy of the target and copied back in one pass on the
// frames after, so only what changed is drawn again.
//
// The layer holds the frame's clear and a chosen set of its items, drawn in their order.
// An item may be in the layer while a changed item below it is drawn later only when the
// two touch no pixel in common: drawing order matters only where draws overlap, so the
// picture is the same as drawing every item in order. An item goes in when it is the same
// as in the frame before; the layer is made once the same set has been steady for two
// frames running, so an animation at the bottom does not remake it on every frame.
class BackdropCache {
public:
    // Pixels an item may write, [x0, x1) x [y0, y1); empty when it draws nothing.
    struct Footprint {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool meets(const Footprint& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    enum class Plan {
        DrawAll,  // no layer this frame: clear and draw every item
        Restore,  // copy the layer in, then draw the items not in it
        Make,     // clear, draw the items in the layer, store(), then draw the others
    };

    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // Decides how to draw `frame` into `target`; `footprints` has one entry per item.
    // `look` stands for what the clear depends on (background colour, letterbox).
    Plan plan(const DrawList& frame, const std::vector<Footprint>& footprints, SDL_Surface* target, uint64_t look);
    // Whether item i is drawn from (or, when making, into) the layer, for the current plan.
    bool inLayer(size_t i) const { return i < inLayer_.size() && inLayer_[i]; }
    // Copies the layer into the target (Restore).
    void restore(SDL_Surface* target) const;
    // Copies the layer's pixels in `box` only.
    void restore(SDL_Surface* target, const Footprint& box) const;
    // Keeps the target as it is now as the layer (Make, after the layer's items are drawn).
    bool store(SDL_Surface* target);
    // Forgets everything, the layer's pixels included.
    void drop();

    static uint64_t hash(const DrawItem& item);

private:
    struct Kept {
        size_t index;
        uint64_t hash;
        DrawItem item;
        Footprint footprint;
    };
    // The steady items that may go in a layer under this frame's other items.
    void choose(const DrawList& frame, const std::vector<Footprint>& footprints, std::vector<char>& out) const;
    bool layerFits(const DrawList& frame, const std::vector<Footprint>& footprints) const;
    bool sameTarget(const SDL_Surface* target) const;

    SDL_Surface* layer_ = nullptr;
    const SDL_Surface* target_ = nullptr;  // what the layer was copied from (compared only)
    int width_ = 0, height_ = 0, pitch_ = 0;
    uint64_t look_ = 0;
    std::vector<Kept> kept_;               // the layer's items, in order
    std::vector<uint64_t> hashes_, lastHashes_;
    uint64_t lastLook_ = 0;
    const SDL_Surface* lastTarget_ = nullptr;
    std::vector<char> inLayer_, proposed_, lastProposed_;
};

}  // namespace eng::sdl
