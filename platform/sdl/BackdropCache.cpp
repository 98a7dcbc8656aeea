/*
 * Decides, frame by frame, which items can come from a saved copy of the target's pixels, and
 * copies those pixels out and back. plan() hashes every item, tests whether the saved layer still
 * fits the frame, works out a fresh set of steady items, and picks between the two. It then swaps
 * this frame's hashes and proposal into the last* members, so it must run exactly once per frame.
 * On Make it fills kept_ before the pixels exist, so store() has to follow before the next plan().
 */
#include "platform/sdl/BackdropCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng::sdl {
namespace {

// Eight bytes at a time: every frame hashes each of its hundreds of items.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries differences only towards higher bits; the shift folds them back down
        // before the next word.
        h ^= h >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            word(w);
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            // A tail has at most seven bytes, so its length goes in the top byte: three bytes and
            // the same three plus a zero hash differently.
            word(w ^ uint64_t{n} << 56);
        }
    }
    template <class T>
    void value(const T& v) { bytes(&v, sizeof v); }
    void text(const std::string& s) {
        // The length goes first so that neighbouring strings keep their borders: "ab", "c" differs
        // from "a", "bc".
        value(s.size());
        bytes(s.data(), s.size());
    }
};

}  // namespace

BackdropCache::~BackdropCache() { SDL_FreeSurface(layer_); }

uint64_t BackdropCache::hash(const DrawItem& it) {
    // Equal items hash equal; a collision only makes an item look steady, and the layer's
    // own items are compared in full before it is used.
    Hasher h;
    h.value(it.kind);
    h.value(it.rect);
    h.value(it.transform);
    h.value(it.color);
    h.value(it.cornerRadius);
    h.value(it.outline);
    h.text(it.picture);
    h.value(it.preserveAspect);
    h.value(it.lines.size());
    for (const std::string& line : it.lines) h.text(line);
    h.value(it.fontSize);
    h.value(it.align);
    h.value(it.rim.width);
    h.value(it.rim.drop);
    h.value(it.rim.color);
    h.value(it.rim.dropAlpha);
    h.value(it.hasClip);
    // An unused clip is left out, so a leftover value in it cannot make the item look changed.
    if (it.hasClip) h.value(it.clip);
    h.value(it.layerItems);
    h.value(it.inLayer);
    h.value(it.alphaInLayer);
    return h.h;
}

void BackdropCache::drop() {
    SDL_FreeSurface(layer_);
    layer_ = nullptr;
    target_ = nullptr;
    kept_.clear();
    // Without earlier hashes nothing counts as steady, so the soonest Make is the third plan()
    // from here: one to record hashes, two to propose the same set.
    lastHashes_.clear();
    lastProposed_.clear();
}

bool BackdropCache::sameTarget(const SDL_Surface* t) const {
    // The address alone is not enough, since a new surface can be allocated where a freed one was.
    return t == target_ && t->w == width_ && t->h == height_ && t->pitch == pitch_;
}

void BackdropCache::choose(const DrawList& frame, const std::vector<Footprint>& fp, std::vector<char>& out) const {
    const size_t n = frame.items.size();
    out.assign(n, 0);
    // The items drawn after the layer so far, and the box round them all (most items above
    // a changed one lie clear of that box and need no closer look).
    Footprint around{};
    bool anyBelow = false;
    std::vector<size_t> below;
    below.reserve(64);
    for (size_t i = 0; i < n; ++i) {
        if (fp[i].empty()) continue;  // draws nothing: in neither
        // Items are matched by position, so inserting one shifts those after it and they normally
        // look changed for a frame.
        bool steady = i < lastHashes_.size() && hashes_[i] == lastHashes_[i];
        bool clear = steady;
        if (steady && anyBelow && fp[i].meets(around))
            for (size_t j : below)
                if (fp[j].meets(fp[i])) {
                    clear = false;
                    break;
                }
        if (clear) {
            out[i] = 1;
            continue;
        }
        // A steady item refused for overlapping joins the list too, so refusal spreads upwards: if
        // 1 changed, 2 overlaps 1 and 3 overlaps only 2, all three are drawn after the layer.
        below.push_back(i);
        if (!anyBelow)
            around = fp[i];
        else
            around = {std::min(around.x0, fp[i].x0), std::min(around.y0, fp[i].y0), std::max(around.x1, fp[i].x1),
                      std::max(around.y1, fp[i].y1)};
        anyBelow = true;
    }
}

bool BackdropCache::layerFits(const DrawList& frame, const std::vector<Footprint>& fp) const {
    const size_t n = frame.items.size();
    for (const Kept& k : kept_)
        if (k.index >= n || hashes_[k.index] != k.hash || !(frame.items[k.index] == k.item)) return false;
    // Every item drawn after the layer must stay clear of the layer's items above it.
    size_t next = 0;  // kept_ is in index order
    for (size_t j = 0; j < n; ++j) {
        while (next < kept_.size() && kept_[next].index < j) ++next;
        if (next < kept_.size() && kept_[next].index == j) continue;
        if (fp[j].empty()) continue;
        // From `next` on, the kept items come after j in the frame, yet their pixels are already
        // under it. With 0 and 3 kept, item 2 is tested against 3 only.
        for (size_t k = next; k < kept_.size(); ++k)
            if (kept_[k].footprint.meets(fp[j])) return false;
    }
    return true;
}

BackdropCache::Plan BackdropCache::plan(const DrawList& frame, const std::vector<Footprint>& fp, SDL_Surface* target,
                                        uint64_t look) {
    const size_t n = frame.items.size();
    hashes_.resize(n);
    for (size_t i = 0; i < n; ++i) hashes_[i] = hash(frame.items[i]);
    if (target != lastTarget_ || look != lastLook_) lastHashes_.clear();  // nothing is steady across a new look

    const bool fits = layer_ && sameTarget(target) && look == look_ && layerFits(frame, fp);
    choose(frame, fp, proposed_);
    const bool steadyProposal = proposed_ == lastProposed_ &&
                                std::find(proposed_.begin(), proposed_.end(), 1) != proposed_.end();
    bool sameAsKept = fits && proposed_.size() == n;
    if (sameAsKept) {
        size_t k = 0;
        for (size_t i = 0; i < n && sameAsKept; ++i) {
            bool kept = k < kept_.size() && kept_[k].index == i;
            if (kept) ++k;
            sameAsKept = kept == (proposed_[i] != 0);
        }
    }

    Plan result = Plan::DrawAll;
    // A layer that fits stays in use while a different set is still settling. When a moving item
    // stops, the first frame with it at rest restores the old layer, and the second, proposing the
    // same larger set, remakes it.
    if (fits && (sameAsKept || !steadyProposal)) {
        result = Plan::Restore;
        inLayer_.assign(n, 0);
        for (const Kept& k : kept_) inLayer_[k.index] = 1;
    } else if (steadyProposal) {
        result = Plan::Make;
        inLayer_ = proposed_;
        kept_.clear();
        // Whole items are copied because later frames are compared with them after this list is
        // gone.
        for (size_t i = 0; i < n; ++i)
            if (proposed_[i]) kept_.push_back({i, hashes_[i], frame.items[i], fp[i]});
        look_ = look;
    } else {
        inLayer_.assign(n, 0);
    }
    std::swap(lastProposed_, proposed_);
    std::swap(lastHashes_, hashes_);
    lastTarget_ = target;
    lastLook_ = look;
    return result;
}

void BackdropCache::restore(SDL_Surface* target) const {
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    // One copy will do only when neither surface pads its rows; otherwise each row is found by its
    // own surface's pitch.
    if (pitch_ == layer_->pitch && static_cast<size_t>(pitch_) == rowBytes) {
        std::memcpy(target->pixels, layer_->pixels, rowBytes * static_cast<size_t>(height_));
        return;
    }
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(target->pixels) + y * target->pitch,
                    static_cast<const uint8_t*>(layer_->pixels) + y * layer_->pitch, rowBytes);
}

void BackdropCache::restore(SDL_Surface* target, const Footprint& box) const {
    // Clipped to the layer's size: with x from -5 to 10, ten pixels are copied per row, and a box
    // wholly outside copies nothing.
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, width_), y1 = std::min(box.y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y)
        std::memcpy(static_cast<uint8_t*>(target->pixels) + y * target->pitch + x0 * 4,
                    static_cast<const uint8_t*>(layer_->pixels) + y * layer_->pitch + x0 * 4, bytes);
}

bool BackdropCache::store(SDL_Surface* target) {
    if (!layer_ || layer_->w != target->w || layer_->h != target->h) {
        SDL_FreeSurface(layer_);
        layer_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!layer_) {
            // With no layer and no kept items the next plan() cannot choose Restore. The target is
            // only read here, so this frame can still be finished.
            kept_.clear();
            return false;
        }
    }
    target_ = target;
    width_ = target->w;
    height_ = target->h;
    // This is the target's pitch, which may differ from the layer's; sameTarget() checks later
    // targets against it.
    pitch_ = target->pitch;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(layer_->pixels) + y * layer_->pitch,
                    static_cast<const uint8_t*>(target->pixels) + y * target->pitch, rowBytes);
    return true;
}

}  // namespace eng::sdl
