#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng::sdl {

class BandWorkers;

// Pictures stretched to the pixel size an upright copy draws them at, made once and kept
// while they are drawn at that size: otherwise a picture drawn at a size other than the one
// it is kept at is stretched again (into a new temporary surface) on every frame. A size
// not drawn in this frame or the one before is let go, so a clip that scales a picture
// keeps no trail of sizes.
class ScaledPictures {
public:
    ScaledPictures() = default;
    ~ScaledPictures();
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    struct Area {
        int x, y, w, h;
        bool operator==(const Area&) const = default;
    };
    // The pixels of `source` in `from` stretched to w x h with a linear filter (null when
    // that fails). `sourceId` names the source's pixels for as long as they live.
    // `later`: only the copy is made here, its pixels by stretchLater() (to be called before
    // anything reads them), so that the stretches of a frame can share its threads.
    SDL_Surface* get(uint64_t sourceId, SDL_Surface* source, Area from, int w, int h, bool later = false);
    // Stretches the copies get() left for later on up to `drawers` threads of `workers`; a
    // copy that fails is let go, so that it is asked for and fails again where it is drawn.
    void stretchLater(BandWorkers& workers, int drawers);
    // The one get() made this frame or the one before, changing nothing (null when there
    // is none): safe from several threads at once while nothing else uses the cache.
    SDL_Surface* find(uint64_t sourceId, Area from, int w, int h) const;
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id;
        Area from;
        int w, h;
        SDL_Surface* surface;
        long lastUsed;
    };
    struct Later {
        SDL_Surface* source;
        Area from;
        SDL_Surface* out;
        bool failed;
    };
    std::vector<Entry> entries_;  // a few: the pictures being scaled right now
    std::vector<Later> later_;
    long frame_ = 0;
};

}  // namespace eng::sdl
