#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/FlatBlocks.h"

struct SDL_Surface;

namespace eng::sdl {

// Pictures of layers (a tile with its shadow, border, face and text) as they are drawn at
// rest, so a tile scaled, turned or faded is drawn from one picture of it in one pass instead
// of each of its parts again at each new size. A picture is named by what its items draw in
// the layer and at what pixel scale. A picture serves the frames of one motion: one not
// drawn in this frame or the two before is let go (a tile at rest needs none, and one whose
// look changes on every frame, a colour fading, would otherwise leave a trail of them), and
// the least recently used first once the kept ones hold more than the budget. A picture
// that served kSteadyFrames frames or more (a tile through its appear clip, then at rest) is
// kept for kKeepSteadyFrames once no longer drawn: a board opened again from the level list
// finds its tiles' pictures made.
class LayerCache {
public:
    struct Picture {
        SDL_Surface* surface = nullptr;  // ARGB8888, premultiplied alpha; null: drawn item by item
        int x = 0, y = 0;                // its top left pixel where it was drawn
        FlatBlocks flat;                 // where a turned copy of it needs no sampling,
        bool flatFound = false;          // once one has been drawn (findFlatBlocks)
        OpaqueBox opaque;                // its texels that hide what is under them, once
        bool opaqueFound = false, opaqueLooked = false;  // drawn scaled (findOpaqueBox)
    };
    explicit LayerCache(size_t budgetBytes = size_t{24} << 20) : budget_(budgetBytes) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // The picture kept under `key`, marked as used in this frame; null when there is none.
    const Picture* find(uint64_t key);
    // Keeps the picture (its surface owned from now on; null to remember that the layer has
    // no picture). Stays valid until the end of the frame.
    const Picture* keep(uint64_t key, Picture picture);
    void endFrame();
    void clear();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

    // The layer drawn once over opaque black and once over opaque white, turned into one
    // picture with its alpha: over black a pixel holds its colour times its alpha, over white
    // it shows how much of the background still shines through. `black` becomes the picture,
    // premultiplied. Both ARGB8888 and of the same size.
    static void combine(SDL_Surface* black, const SDL_Surface* white);

private:
    struct Entry {
        Picture picture;
        size_t bytes;
        long made;
        long lastUsed;
    };
    std::unordered_map<uint64_t, Entry> entries_;
    static constexpr long kKeepFrames = 3;
    static constexpr long kSteadyFrames = 10;
    static constexpr long kKeepSteadyFrames = 300;
    size_t budget_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace eng::sdl
