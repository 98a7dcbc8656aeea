// A session goes through hundreds of photographs, each a megabyte once decoded: the renderer
// keeps only those drawn lately, each at about the size it is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/SdlLibrary.h"
#include "tests/stress/TempFolder.h"

TEST(PictureCache, DropsWhatIsNoLongerDrawnAndKeepsTheRestAtTheSizeDrawn) {
    eng::sdl::SdlLibrary sdl;
    TempFolder folder("pictures");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer) << SDL_GetError();
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        paths.push_back(folder.path() + "/p" + std::to_string(i) + ".png");
        IMG_SavePNG(s, paths.back().c_str());
        SDL_FreeSurface(s);
    }
    const std::string broken = folder.path() + "/broken.png";
    std::ofstream(broken) << "not a picture";
    {
        eng::LogCapture log;
        eng::sdl::PictureCache cache(renderer);
        auto frames = [&](long n, const std::vector<std::string>& drawn) {
            for (long f = 0; f < n; ++f) {
                for (const auto& p : drawn) cache.get(p);
                cache.endFrame();
            }
        };
        frames(10, {paths[0], paths[1], broken});
        EXPECT_EQ(cache.size(), 3u);
        EXPECT_TRUE(cache.get(paths[0]).texture);
        // Only the second keeps being drawn: the first goes, the broken one stays known.
        frames(eng::sdl::PictureCache::kKeepFrames + 60, {paths[1]});
        EXPECT_EQ(cache.size(), 2u);
        EXPECT_TRUE(cache.get(paths[1]).texture);
        // Drawn again, the dropped one is decoded again; the broken one was logged once.
        EXPECT_TRUE(cache.get(paths[0]).texture);
        frames(eng::sdl::PictureCache::kKeepFrames + 60, {paths[2], broken});
        EXPECT_EQ(cache.size(), 2u) << "the broken picture and the one drawn now";
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.text.find("cannot load the picture " + broken) != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    {
        // Kept at no less than the size asked for, by halves: 32 px asked at most 8 is 8 px.
        eng::sdl::PictureCache cache(renderer);
        EXPECT_EQ(cache.get(paths[0], 0, 8).width, 8);
        EXPECT_EQ(cache.get(paths[0], 0, 12).width, 16);
        EXPECT_EQ(cache.getRounded(paths[0], 0.25f, 16).width, 16);
        EXPECT_EQ(cache.get(paths[0]).width, 32);
        EXPECT_EQ(cache.size(), 4u) << "each size is its own copy";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
