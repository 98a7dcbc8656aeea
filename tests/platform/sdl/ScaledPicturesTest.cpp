#include <SDL.h>
#include <gtest/gtest.h>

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
