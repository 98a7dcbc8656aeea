// A session goes through hundreds of photographs, each a megabyte once decoded: the renderer
// keeps only those drawn lately, each at about the size it is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PictureHeader.h"
#include "platform/sdl/SdlLibrary.h"
#include "tests/stress/TempFolder.h"

namespace {

// A small surface with SDL's software renderer on it.
struct SoftwareTarget {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

// SDL started, a folder for the pictures, and a renderer to make their textures with.
class PictureCacheFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }

    eng::sdl::SdlLibrary sdl;
    TempFolder folder;
    SoftwareTarget canvas;
    SDL_Renderer* renderer = canvas.renderer;
};

// Three 32 x 32 PNGs in the folder.
std::vector<std::string> threePictures(const TempFolder& folder) {
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        paths.push_back(folder.path() + "/p" + std::to_string(i) + ".png");
        IMG_SavePNG(s, paths.back().c_str());
        SDL_FreeSurface(s);
    }
    return paths;
}

// A file named as a picture that holds text.
std::string brokenPicture(const TempFolder& folder) {
    const std::string broken = folder.path() + "/broken.png";
    std::ofstream(broken) << "not a picture";
    return broken;
}

}  // namespace

TEST_F(PictureCacheFixture, DropsWhatIsNoLongerDrawnAndKeepsTheRestAtTheSizeDrawn) {
    const std::vector<std::string> paths = threePictures(folder);
    const std::string broken = brokenPicture(folder);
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
}

namespace {

// A PNG signature and header chunk claiming `w` x `h`, with no image data after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    b += std::string("\x08\x06\0\0\0", 5);
    return b + std::string(4, '\0');  // the chunk's check value: never reached
}

// A JPEG start, a comment segment, then a frame header claiming `w` x `h`.
std::string jpegHeader(uint16_t w, uint16_t h) {
    std::string b("\xff\xd8\xff\xfe\x00\x05" "abc" "\xff\xc0\x00\x11\x08", 14);
    for (uint16_t v : {h, w}) {
        b += static_cast<char>(v >> 8);
        b += static_cast<char>(v & 0xff);
    }
    return b + std::string("\x03\x01\x22\x00", 4);
}

}  // namespace

// A header claiming a huge picture in a file of a few bytes: refused before the decoder
// reserves memory for it, and logged once with the size it claims.
TEST_F(PictureCacheFixture, APictureClaimingMoreThan4096PixelsASideIsRefusedFromItsHeader) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string png = folder.path() + "/small.png", jpg = folder.path() + "/small.jpg";
    IMG_SavePNG(small, png.c_str());
    IMG_SaveJPG(small, jpg.c_str(), 80);
    SDL_FreeSurface(small);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder.path() + "/" + name, std::ios::binary) << bytes;
        return folder.path() + "/" + name;
    };
    struct Case {
        std::string path;
        long width, height;  // 0: no size known from the header
        bool refused;
    } cases[] = {
        {png, 40, 24, false},
        {jpg, 40, 24, false},
        {write("edge.png", pngHeader(4096, 4096)), 4096, 4096, false},
        {write("wide.png", pngHeader(30000, 30000)), 30000, 30000, true},
        {write("tall.png", pngHeader(16, 4097)), 16, 4097, true},
        {write("huge.jpg", jpegHeader(20000, 10000)), 20000, 10000, true},
        {write("cut.png", pngHeader(30000, 30000).substr(0, 20)), 0, 0, false},
        {write("text.png", "not a picture"), 0, 0, false},
    };
    eng::LogCapture log;
    eng::sdl::PictureCache cache(renderer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto size = eng::sdl::PictureHeader::read(c.path);
        EXPECT_EQ(size.has_value(), c.width > 0);
        if (size) {
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
        cache.get(c.path);
        cache.get(c.path);
        const std::string line = "cannot load the picture " + c.path + ": its header claims " +
                                 std::to_string(c.width) + " x " + std::to_string(c.height) +
                                 " pixels, more than 4096 x 4096";
        EXPECT_EQ(log.count(eng::LogLevel::Error, line), c.refused ? 1 : 0);
    }
    EXPECT_TRUE(cache.get(png).texture);
}

// A screen about to open has its pictures decoded ahead, in frames with time to spare: the
// first use takes that decoding (the file is not read again), a picture held already is not
// decoded twice, and one never used is let go.
TEST_F(PictureCacheFixture, APictureDecodedAheadIsTakenByItsFirstUseOrLetGo) {
    const std::vector<std::string> paths = threePictures(folder);
    const std::string broken = brokenPicture(folder);
    eng::LogCapture log;
    eng::sdl::PictureCache cache(renderer);

    cache.decodeAhead(paths[0]);
    cache.decodeAhead(paths[0]);
    cache.decodeAhead(broken);
    EXPECT_EQ(cache.decodedAhead(), 1u) << "once each, and nothing of a file that is no picture";
    EXPECT_EQ(log.lines().size(), 0u) << "a broken file is logged when it is drawn, not before";
    std::remove(paths[0].c_str());
    const auto& rounded = cache.getRounded(paths[0], 0.25f, 16);
    EXPECT_TRUE(rounded.ok()) << "the first use takes the decoding made ahead";
    EXPECT_EQ(rounded.width, 16);
    EXPECT_EQ(cache.decodedAhead(), 0u);

    cache.get(paths[1]);
    cache.decodeAhead(paths[1]);
    EXPECT_EQ(cache.decodedAhead(), 0u) << "held already: not decoded again";

    cache.decodeAhead(paths[2]);
    for (long f = 0; f < eng::sdl::PictureCache::kKeepAheadFrames + 30; ++f) cache.endFrame();
    EXPECT_EQ(cache.decodedAhead(), 0u) << "never used: let go";
    std::remove(paths[2].c_str());
    EXPECT_FALSE(cache.get(paths[2]).ok());
}

namespace {

// A 40 x 24 picture whose every pixel differs, part of it translucent.
std::string patternPicture(const TempFolder& folder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8* px = p + y * s->pitch + x * 4;
            px[0] = static_cast<Uint8>(x * 6), px[1] = static_cast<Uint8>(y * 10), px[2] = static_cast<Uint8>(255 - x * 3);
            px[3] = static_cast<Uint8>(x < 20 ? 255 : 60 + y * 8);
        }
    const std::string path = folder.path() + "/pattern.png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

std::vector<Uint32> pixelsOf(const SDL_Surface* s) {
    std::vector<Uint32> out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

}  // namespace

// Decoding ahead also converts to the canvas's pixels (red and blue swapped when drawing so):
// whatever look the first use asks for, and whether the swap was set before or after the
// decoding ahead, its pixels are those of a picture decoded at that use.
TEST_F(PictureCacheFixture, APictureDecodedAheadGivesThePixelsOfOneDecodedWhenUsed) {
    const std::string photo = QUILLMERE_SOURCE_DIR "/assets/levels/level_0/image/00-lion.png";  // palette PNG
    const std::string pattern = patternPicture(folder);
    const struct Case {
        const char* name;
        std::string path;
        bool swapAhead, swapWhenUsed;
        float rounded;  // of the width; 0 for the plain look
        int maxSide;
    } cases[] = {
        {"photo, plain", photo, false, false, 0, 0},
        {"photo, rounded and halved twice", photo, false, false, 0.1f, 128},
        {"photo, swapped", photo, true, true, 0.1f, 256},
        {"pattern, translucent", pattern, false, false, 0, 0},
        {"pattern, swapped after the decoding ahead", pattern, false, true, 0.25f, 16},
        {"pattern, swapped before it, then not", pattern, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto use = [&c](eng::sdl::PictureCache& cache) {
            return c.rounded > 0 ? &cache.getRounded(c.path, c.rounded, c.maxSide) : &cache.get(c.path, 0, c.maxSide);
        };
        eng::sdl::PictureCache now(renderer), ahead(renderer);
        for (auto* cache : {&now, &ahead}) cache->keepSurfaces(true);
        now.swapRedAndBlue(c.swapWhenUsed);
        ahead.swapRedAndBlue(c.swapAhead);
        ahead.decodeAhead(c.path);
        ASSERT_EQ(ahead.decodedAhead(), 1u);
        ahead.swapRedAndBlue(c.swapWhenUsed);
        const auto* expected = use(now);
        const auto* got = use(ahead);
        ASSERT_TRUE(expected->surface && got->surface);
        EXPECT_EQ(got->width, expected->width);
        EXPECT_TRUE(pixelsOf(got->surface) == pixelsOf(expected->surface));
        EXPECT_EQ(ahead.decodedAhead(), 0u);
    }
}

// A picture that breaks or goes missing after its decoding ahead was refused or made is
// logged once where it is drawn, and drawn as nothing.
TEST_F(PictureCacheFixture, ABrokenOrMissingPictureDecodedAheadIsLoggedWhenUsed) {
    const std::string broken = brokenPicture(folder);
    const std::string missing = folder.path() + "/gone.png";
    eng::LogCapture log;
    eng::sdl::PictureCache cache(renderer);
    cache.keepSurfaces(true);
    for (const std::string& path : {broken, missing}) {
        SCOPED_TRACE(path);
        cache.decodeAhead(path);
        EXPECT_EQ(cache.decodedAhead(), 0u);
        EXPECT_FALSE(cache.get(path, 0, 64).ok());
        EXPECT_FALSE(cache.get(path, 0, 64).ok());
        int lines = 0;
        for (const auto& l : log.lines()) lines += l.text.rfind("cannot load the picture " + path + ": ", 0) == 0;
        EXPECT_EQ(lines, 1);
    }
}
