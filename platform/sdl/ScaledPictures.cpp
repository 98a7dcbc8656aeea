#include "platform/sdl/ScaledPictures.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/LinearStretch.h"

namespace eng::sdl {

ScaledPictures::~ScaledPictures() {
    for (Entry& e : entries_) SDL_FreeSurface(e.surface);
}

SDL_Surface* ScaledPictures::find(uint64_t id, Area from, int w, int h) const {
    for (const Entry& e : entries_)
        if (e.id == id && e.from == from && e.w == w && e.h == h) return e.surface;
    return nullptr;
}

SDL_Surface* ScaledPictures::get(uint64_t id, SDL_Surface* source, Area from, int w, int h) {
    for (Entry& e : entries_)
        if (e.id == id && e.from == from && e.w == w && e.h == h) {
            e.lastUsed = frame_;
            return e.surface;
        }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    SDL_Rect src{from.x, from.y, from.w, from.h};
    if (!out || !stretchAsSdl(source, src, out)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    entries_.push_back({id, from, w, h, out, frame_});
    return out;
}

void ScaledPictures::endFrame() {
    ++frame_;
    auto stale = std::remove_if(entries_.begin(), entries_.end(), [this](const Entry& e) {
        if (frame_ - e.lastUsed <= 2) return false;
        SDL_FreeSurface(e.surface);
        return true;
    });
    entries_.erase(stale, entries_.end());
}

}  // namespace eng::sdl
