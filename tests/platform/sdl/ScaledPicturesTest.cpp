#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/BandWorkers.h"
#include "platform/sdl/LinearStretch.h"
#include "platform/sdl/ScaledPictures.h"
#include "platform/sdl/SdlLibrary.h"

// A picture drawn at one size frame after frame is stretched once; sizes a clip passes
// through are let go, so scaling a picture leaves no trail of copies.
TEST(ScaledPictures, OneStretchPerSizeDrawnAndNoneKeptOnceItIsNoLongerDrawn) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 66, 66, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source);
    eng::sdl::ScaledPictures scaled;
    const eng::sdl::ScaledPictures::Area inside{1, 1, 64, 64};

    SDL_Surface* first = scaled.get(1, source, inside, 40, 30);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->w, 40);
    EXPECT_EQ(first->h, 30);
    for (int frame = 0; frame < 5; ++frame) {
        scaled.endFrame();
        EXPECT_EQ(scaled.get(1, source, inside, 40, 30), first) << "frame " << frame;
    }
    // Another decoding of a picture (a new id) is never served the old one's pixels.
    EXPECT_NE(scaled.get(2, source, inside, 40, 30), first);
    // A clip scaling it: each size once, then gone.
    for (int size = 41; size < 60; ++size) {
        scaled.get(1, source, inside, size, size);
        scaled.endFrame();
    }
    EXPECT_LE(scaled.size(), 3u);
    for (int frame = 0; frame < 4; ++frame) scaled.endFrame();
    EXPECT_EQ(scaled.size(), 0u);
    SDL_FreeSurface(source);
}

// The game's own bilinear stretch (the browser's) must give the pixels of SDL's plain loop to
// the bit (the browser's SDL has only that one; the desktop's takes its SSE2 loop, which
// rounds elsewhere): grown and shrunk, by whole and odd factors, from a part of the source,
// down to one pixel. The reference samples pixel by pixel as that loop does.
namespace {

uint32_t* pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// SDL's source position of each output pixel along one axis: 16.16 fixed point, held at the
// edge pixels where it falls outside the source's pixel centres.
std::vector<std::pair<int, int>> samples(int from, int to) {
    const int step = static_cast<int>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to));
    int fp = static_cast<int>((int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<std::pair<int, int>> out;  // (index, weight of index + 1, of 128)
    for (int i = 0; i < to; ++i, fp += step) {
        const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
        if (fp < 0)
            out.push_back({0, 0});
        else if (index > from - 2)
            out.push_back({from - 2, 128});
        else
            out.push_back({index, static_cast<int>((static_cast<uint32_t>(fp) >> 9) & 127)});
    }
    return out;
}

void referenceStretch(SDL_Surface* source, SDL_Rect from, SDL_Surface* out) {
    const auto across = samples(from.w, out->w), down = samples(from.h, out->h);
    auto at = [&](int x, int y) {
        // A one-pixel-wide source is sampled with the pixel before it at weight 0.
        return *pixelAt(source, from.x + std::max(x, 0), from.y + std::max(y, 0));
    };
    for (int y = 0; y < out->h; ++y)
        for (int x = 0; x < out->w; ++x) {
            // Plain copies, not bindings: a lambda may capture only those in every compiler.
            const int row = down[y].first, wy = down[y].second;
            const int col = across[x].first, wx = across[x].second;
            uint32_t result = 0;
            for (int k = 0; k < 32; k += 8) {
                auto mixed = [&](int c) {
                    return (((at(c, row) >> k) & 0xFF) * uint32_t(128 - wy) + ((at(c, row + 1) >> k) & 0xFF) * uint32_t(wy)) >> 7;
                };
                result |= ((mixed(col) * uint32_t(128 - wx) + mixed(col + 1) * uint32_t(wx)) >> 7) << k;
            }
            *pixelAt(out, x, y) = result;
        }
}

struct StretchCase {
    SDL_Rect from;
    int w, h;
};

TEST(LinearStretch, GivesTheSdlLoopsPixelsAtEverySize) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 70, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(source);
    uint32_t seed = 5;
    for (int y = 0; y < source->h; ++y)
        for (int x = 0; x < source->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Noise with smooth stretches and the extremes, alpha included.
            const uint32_t smooth = (uint32_t(x * 255 / 69) << 16) | (uint32_t(y * 5) << 8) | uint32_t((x + y) * 3 & 255);
            *pixelAt(source, x, y) = (y % 3 == 0 ? seed : smooth) | ((x & 1) ? 0xFF000000u : (seed & 0xFF000000u));
        }
    const StretchCase cases[] = {
        {{0, 0, 70, 50}, 140, 100}, {{0, 0, 70, 50}, 35, 25},   {{0, 0, 70, 50}, 71, 49}, {{0, 0, 70, 50}, 13, 7},
        {{1, 1, 64, 48}, 177, 133}, {{1, 1, 64, 48}, 64, 48},   {{5, 3, 9, 4}, 3, 30},    {{0, 0, 70, 50}, 1, 1},
        {{2, 7, 33, 2}, 70, 5},     {{0, 0, 70, 50}, 699, 3},
    };
    for (const StretchCase& c : cases) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        referenceStretch(source, c.from, theirs);
        ASSERT_TRUE(eng::sdl::stretchLinear(source, c.from, ours));
        long differ = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) differ += *pixelAt(ours, x, y) != *pixelAt(theirs, x, y);
        EXPECT_EQ(differ, 0) << c.from.w << "x" << c.from.h << " at " << c.from.x << "," << c.from.y << " to " << c.w << "x" << c.h;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
    }
    // What SDL refuses: a part reaching past the source.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(eng::sdl::stretchLinear(source, {60, 0, 20, 10}, out));
    SDL_FreeSurface(out);
    SDL_FreeSurface(source);
}

// A frame's stretches are left for later and done on the threads that draw its bands,
// several copies of one source among them: each copy gets the pixels an immediate stretch
// gives it, and one SDL refuses is not kept with pixels never written.
TEST(ScaledPictures, CopiesStretchedLaterOnThreadsEqualOnesStretchedAtOnce) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* sources[2];
    uint32_t seed = 9;
    for (SDL_Surface*& s : sources) {
        s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) *pixelAt(s, x, y) = seed = seed * 1664525u + 1013904223u;
    }
    struct Copy {
        int source;
        eng::sdl::ScaledPictures::Area from;
        int w, h;
        bool refused;
    };
    const Copy copies[] = {
        {0, {0, 0, 60, 40}, 90, 61, false}, {1, {2, 3, 50, 30}, 17, 11, false}, {0, {0, 0, 60, 40}, 31, 77, false},
        {1, {0, 0, 60, 40}, 120, 80, false}, {0, {1, 1, 58, 38}, 58, 20, false}, {0, {50, 0, 20, 10}, 8, 8, true},
    };
    eng::sdl::ScaledPictures later, now;
    std::vector<SDL_Surface*> made;
    for (const Copy& c : copies) {
        made.push_back(later.get(static_cast<uint64_t>(c.source), sources[c.source], c.from, c.w, c.h, true));
        ASSERT_TRUE(made.back());
    }
    eng::sdl::BandWorkers workers;
    later.stretchLater(workers, 4);
    for (size_t k = 0; k < std::size(copies); ++k) {
        const Copy& c = copies[k];
        SDL_Surface* found = later.find(static_cast<uint64_t>(c.source), c.from, c.w, c.h);
        SDL_Surface* want = now.get(static_cast<uint64_t>(c.source), sources[c.source], c.from, c.w, c.h);
        if (c.refused) {
            EXPECT_FALSE(found) << "copy " << k;
            EXPECT_FALSE(want) << "copy " << k;
            continue;
        }
        ASSERT_EQ(found, made[k]) << "copy " << k;
        ASSERT_TRUE(want);
        long differ = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) differ += *pixelAt(found, x, y) != *pixelAt(want, x, y);
        EXPECT_EQ(differ, 0) << "copy " << k;
    }
    // Asked for again, the refused one is tried again rather than served blank.
    EXPECT_FALSE(later.get(0, sources[0], copies[5].from, 8, 8));
    for (SDL_Surface* s : sources) SDL_FreeSurface(s);
}

}  // namespace
