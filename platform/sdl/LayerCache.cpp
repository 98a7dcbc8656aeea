#include "platform/sdl/LayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/SurfaceBlitter.h"

namespace eng::sdl {

namespace {

void free(const LayerCache::Picture& p) { SDL_FreeSurface(p.surface); }

size_t bytesOf(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0; }

}  // namespace

LayerCache::~LayerCache() { clear(); }

void LayerCache::clear() {
    for (auto& [key, e] : entries_) free(e.picture);
    entries_.clear();
    bytes_ = 0;
}

const LayerCache::Picture* LayerCache::find(uint64_t key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.picture;
}

const LayerCache::Picture* LayerCache::keep(uint64_t key, Picture picture) {
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (!added) {
        bytes_ -= e.bytes;
        free(e.picture);
    }
    e.picture = picture;
    e.bytes = bytesOf(picture.surface);
    e.lastUsed = frame_;
    bytes_ += e.bytes;
    return &e.picture;
}

void LayerCache::endFrame() {
    // Eviction waits for the frame's end: the pictures handed out in it stay valid till then.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed >= kKeepFrames) {
            bytes_ -= it->second.bytes;
            free(it->second.picture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ > budget_) {
        std::vector<std::pair<long, uint64_t>> old;
        for (const auto& [key, e] : entries_)
            if (e.lastUsed < frame_) old.emplace_back(e.lastUsed, key);
        std::sort(old.begin(), old.end());
        for (const auto& [used, key] : old) {
            if (bytes_ <= budget_) break;
            auto it = entries_.find(key);
            bytes_ -= it->second.bytes;
            free(it->second.picture);
            entries_.erase(it);
        }
    }
    ++frame_;
}

void LayerCache::combine(SDL_Surface* black, const SDL_Surface* white) {
    for (int y = 0; y < black->h; ++y) {
        uint32_t* b = SurfaceBlitter::row(black, y);
        const uint32_t* w = SurfaceBlitter::row(white, y);
        for (int x = 0; x < black->w; ++x) {
            const uint32_t pb = b[x], pw = w[x];
            // What shows through, from all three channels: each is off by a rounding or two.
            int through = 0;
            int c[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = static_cast<int>((pb >> (16 - 8 * k)) & 0xFF);
                through += static_cast<int>((pw >> (16 - 8 * k)) & 0xFF) - c[k];
            }
            const int a = std::clamp(255 - (through + 1) / 3, 0, 255);
            uint32_t out = static_cast<uint32_t>(a) << 24;
            for (int k = 0; k < 3; ++k) out |= static_cast<uint32_t>(std::min(c[k], a)) << (16 - 8 * k);
            b[x] = out;
        }
    }
}

}  // namespace eng::sdl
