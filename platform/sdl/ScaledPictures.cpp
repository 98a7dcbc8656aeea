/*
 * Keeps stretched copies of pictures, found by source id, source area and target size, and owns
 * their surfaces. get() returns a copy or makes one, either filled at once or queued in later_;
 * stretchLater() must then fill the queue before the copies are read. find() only looks up, and
 * endFrame() advances the frame count by which old copies are freed.
 */
#include "platform/sdl/ScaledPictures.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/BandWorkers.h"
#include "platform/sdl/LinearStretch.h"

namespace eng::sdl {

ScaledPictures::~ScaledPictures() {
    for (Entry& e : entries_) SDL_FreeSurface(e.surface);
}

// Does not touch lastUsed, so only get() keeps a copy alive.
SDL_Surface* ScaledPictures::find(uint64_t id, Area from, int w, int h) const {
    for (const Entry& e : entries_)
        if (e.id == id && e.from == from && e.w == w && e.h == h) return e.surface;
    return nullptr;
}

SDL_Surface* ScaledPictures::get(uint64_t id, SDL_Surface* source, Area from, int w, int h, bool later) {
    for (Entry& e : entries_)
        if (e.id == id && e.from == from && e.w == w && e.h == h) {
            e.lastUsed = frame_;
            return e.surface;
        }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    SDL_Rect src{from.x, from.y, from.w, from.h};
    if (out && later) {
        // The copy enters entries_ below before it has pixels, so asking for it again finds it and
        // queues nothing twice.
        later_.push_back({source, from, out, false});
    } else if (!out || !stretchAsSdl(source, src, out)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    entries_.push_back({id, from, w, h, out, frame_});
    return out;
}

void ScaledPictures::stretchLater(BandWorkers& workers, int drawers) {
    if (later_.empty()) return;
    // SDL's stretch counts its source's locks, unguarded: the copies of one source are
    // stretched one after another, on one thread.
    std::stable_sort(later_.begin(), later_.end(), [](const Later& a, const Later& b) { return a.source < b.source; });
    std::vector<size_t> starts;
    for (size_t k = 0; k < later_.size(); ++k)
        if (k == 0 || later_[k].source != later_[k - 1].source) starts.push_back(k);
    // The closing entry ends the last group: sources A, A, B give starts 0, 2, 3, which is two
    // groups.
    starts.push_back(later_.size());
    auto stretch = [&](int group, int) {
        for (size_t k = starts[static_cast<size_t>(group)]; k < starts[static_cast<size_t>(group) + 1]; ++k) {
            Later& job = later_[k];
            SDL_Rect src{job.from.x, job.from.y, job.from.w, job.from.h};
            job.failed = !stretchAsSdl(job.source, src, job.out);
        }
    };
    workers.run(static_cast<int>(starts.size()) - 1, drawers, stretch);
    for (const Later& job : later_) {
        if (!job.failed) continue;
        // The entry must go along with the surface, or a later lookup would return freed memory.
        auto gone = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.surface == job.out; });
        if (gone != entries_.end()) entries_.erase(gone);
        SDL_FreeSurface(job.out);
    }
    later_.clear();
}

void ScaledPictures::endFrame() {
    ++frame_;
    auto stale = std::remove_if(entries_.begin(), entries_.end(), [this](const Entry& e) {
        // frame_ is already advanced: a copy last used in frame 5 gives 1, then 2, and is freed at
        // the end of frame 7 with 3.
        if (frame_ - e.lastUsed <= 2) return false;
        SDL_FreeSurface(e.surface);
        return true;
    });
    entries_.erase(stale, entries_.end());
}

}  // namespace eng::sdl
