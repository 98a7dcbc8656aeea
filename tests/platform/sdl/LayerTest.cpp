#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/AffineBlitter.h"
#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SurfaceBlitter.h"

// A tile drawn as one layer: at rest or only moved, exactly its items; scaled, turned or
// faded, its picture at rest drawn through the layer's transform in one pass.
namespace {

using eng::Affine;
using eng::DrawItem;
using eng::DrawList;
using Canvas = eng::sdl::OffscreenCanvas;

const std::string kFont = eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
constexpr int kW = 540, kH = 960;  // half a pixel per design unit: the picture is not one to one
const eng::Rect kTile{300, 400, 320, 320};

Affine around(eng::Vec2 centre, const Affine& t) {
    return Affine::translate(centre.x, centre.y) * t * Affine::translate(-centre.x, -centre.y);
}

DrawItem inside(DrawItem::Kind kind, eng::Rect r, eng::Color c, float radius, const Affine& layer, float layerAlpha) {
    DrawItem it;
    it.kind = kind;
    it.rect = r;
    it.alphaInLayer = c.a;
    c.a *= layerAlpha;
    it.color = c;
    it.cornerRadius = radius;
    it.transform = layer;
    return it;
}

// The board's tile: shadow, border, face and two letters, in a layer through `t` at `alpha`.
DrawList tile(const Affine& t, float alpha, eng::Color border = {0.2f, 0.2f, 0.6f, 1}, bool withText = true) {
    DrawList f;
    f.background = eng::Color::white();
    DrawItem layer;
    layer.kind = DrawItem::Kind::Layer;
    layer.rect = kTile;
    layer.transform = t;
    layer.color = {1, 1, 1, alpha};
    f.items.push_back(layer);
    const eng::Rect face{kTile.x + 24, kTile.y + 24, kTile.w - 48, kTile.h - 48};
    f.items.push_back(inside(DrawItem::Kind::Rect, {kTile.x, kTile.y + 16, kTile.w, kTile.h}, {0, 0, 0, 0.2f}, 64, t, alpha));
    f.items.push_back(inside(DrawItem::Kind::Rect, kTile, border, 64, t, alpha));
    f.items.push_back(inside(DrawItem::Kind::Rect, face, eng::Color::white(), 42, t, alpha));
    if (withText) {
        DrawItem text = inside(DrawItem::Kind::Text, face, eng::Color::black(), 0, t, alpha);
        text.lines = {"AB"};
        text.fontSize = 140;
        f.items.push_back(text);
    }
    f.items[0].layerItems = static_cast<int>(f.items.size() - 1);
    return f;
}

DrawList withoutLayers(DrawList f) {
    f.items.erase(std::remove_if(f.items.begin(), f.items.end(),
                                 [](const DrawItem& it) { return it.kind == DrawItem::Kind::Layer; }),
                  f.items.end());
    return f;
}

std::vector<eng::sdl::Pixel> pixels(const DrawList& f) {
    Canvas canvas(kFont, kW, kH);
    canvas.draw(f);

    std::vector<eng::sdl::Pixel> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.push_back(canvas.pixel(x, y));
    return out;
}

int difference(eng::sdl::Pixel a, eng::sdl::Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

struct Shift {
    const char* name;
    Affine transform;
};

TEST(Layer, AtRestOrOnlyMovedIsDrawnExactlyAsItsItems) {
    for (const Shift& c : {Shift{"at rest", {}}, Shift{"moved", Affine::translate(13.25f, -7.5f)}}) {
        const DrawList f = tile(c.transform, 1);
        EXPECT_TRUE(pixels(f) == pixels(withoutLayers(f))) << c.name;
    }
}

// Drawn from its picture, a layer at its full size and opacity looks as its items drawn one
// by one through the same transform: the same colours wherever they are flat, the same ink
// in the same place (no shift by half a pixel, no shadow cut off); only edges are softer.
// Scaled, the tile's edges land on whole pixels, as its items drawn upright snap to them;
// turned, its letters may lie up to half a pixel off, snapped at rest in the picture.
TEST(Layer, ScaledOrTurnedIsItsPictureAtRestThroughTheTransform) {
    if (!eng::sdl::LayerBlitter::vectorised()) GTEST_SKIP() << "layers are drawn item by item here";
    const eng::Vec2 c = kTile.centre();
    const struct Case {
        const char* name;
        Affine transform;
        double offBy;  // pixels
    } cases[] = {{"turned", around(c, Affine::rotate(20)), 0.25},
                 {"turned and moved", Affine::translate(31.3f, 7.7f) * around(c, Affine::rotate(-9)), 0.25},
                 {"grown", around(c, Affine::scale(2)), 0.05},
                 {"shrunk and moved", Affine::translate(-12, 4) * around(c, Affine::scale(0.5f)), 0.05}};
    for (const Case& s : cases) {
        // The letters are drawn at another size when shrunk; compare the shapes alone there.
        const DrawList f = tile(s.transform, 1, {0.2f, 0.2f, 0.6f, 1}, s.transform.b != 0);
        const std::vector<eng::sdl::Pixel> layered = pixels(f), plain = pixels(withoutLayers(f));
        auto at = [](const std::vector<eng::sdl::Pixel>& p, int x, int y) { return p[static_cast<size_t>(y * kW + x)]; };
        int flatOff = 0;
        double mass[2] = {0, 0}, mx[2] = {0, 0}, my[2] = {0, 0};
        // Flat: the same colour two pixels all round, as far as a texel doubled in size blurs.
        for (int y = 2; y < kH - 2; ++y)
            for (int x = 2; x < kW - 2; ++x) {
                bool flat = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) flat = flat && at(plain, x + dx, y + dy) == at(plain, x, y);
                if (flat && difference(at(layered, x, y), at(plain, x, y)) > 4) ++flatOff;
                int k = 0;
                for (const std::vector<eng::sdl::Pixel>* p : {&layered, &plain}) {
                    const double ink = 255 - at(*p, x, y).g;
                    mass[k] += ink, mx[k] += ink * x, my[k] += ink * y;
                    ++k;
                }
            }
        EXPECT_EQ(flatOff, 0) << s.name << ": flat colours changed";
        EXPECT_NEAR(mass[0] / mass[1], 1, 0.01) << s.name << ": ink lost or added";
        EXPECT_NEAR(mx[0] / mass[0], mx[1] / mass[1], s.offBy) << s.name << ": moved across";
        EXPECT_NEAR(my[0] / mass[0], my[1] / mass[1], s.offBy) << s.name << ": moved down";
    }
}

// A faded tile fades as one object: its border does not show through its face, and its
// rounded, antialiased edges blend into the background without a dark fringe.
TEST(Layer, FadedIsOneObjectWithCleanEdges) {
    if (!eng::sdl::LayerBlitter::vectorised()) GTEST_SKIP() << "layers are drawn item by item here";
    const eng::Vec2 c = kTile.centre();
    const eng::sdl::Pixel centre{255, 255, 255, 255};
    for (const Shift& s : {Shift{"in place", {}}, Shift{"shrunk", around(c, Affine::scale(0.9f))},
                           Shift{"turned", around(c, Affine::rotate(12) * Affine::scale(0.73f))}}) {
        Canvas canvas(kFont, kW, kH);
        canvas.draw(tile(s.transform, 0.5f, {0.2f, 0.2f, 0.6f, 1}, false));
        EXPECT_LE(difference(canvas.pixelAt({c.x, c.y - 60}), centre), 1) << s.name << ": the face shows the border";
        // All white: the border and shadow white too, nothing may come out darker.
        canvas.draw(tile(s.transform, 0.5f, eng::Color::white(), false));
        int darkest = 255;
        for (int y = 150; y < 400; ++y)
            for (int x = 100; x < 360; ++x) darkest = std::min<int>(darkest, canvas.pixel(x, y).g);
        // The shadow alone: a fifth of black at half the opacity.
        EXPECT_GE(darkest, 255 - 255 / 10 - 2) << s.name;
    }
}

// Frame k's other change, clear of the tile: a square that steps along below it.
DrawItem markBeside(int k) {
    DrawItem mark;
    mark.kind = DrawItem::Kind::Rect;
    mark.rect = {100.0f + 40 * k, 1300, 120, 120};
    mark.color = {0.9f, 0.3f, 0.1f, 1};
    return mark;
}

// Frames of a layer that grows, turns and fades while another item changes beside it, drawn
// in part where they changed, equal each frame drawn whole.
TEST(Layer, DrawnInPartEqualsDrawnWhole) {
    Canvas kept(kFont, kW, kH);
    for (int k = 0; k < 12; ++k) {
        const eng::Vec2 c = kTile.centre();
        const float turn = k < 6 ? 0 : 4.0f * (k - 6);
        DrawList f = tile(Affine::translate(6.0f * k, 0) * around(c, Affine::rotate(turn) * Affine::scale(0.5f + 0.05f * k)),
                          std::min(1.0f, 0.2f + 0.1f * k));
        f.items.push_back(markBeside(k));
        kept.draw(f);
        Canvas fresh(kFont, kW, kH);
        fresh.draw(f);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += !(kept.pixel(x, y) == fresh.pixel(x, y));
        ASSERT_EQ(differ, 0) << "frame " << k;
    }
}

// A tile turned, then at rest for a while as other things move, then turned again (the
// grid's shuffle after the board's opening): its picture is made once if it kept its look,
// and made anew once its look at rest changed and the old picture went.
TEST(Layer, APictureLastsWhileItsTileIsDrawnAtRestLookingTheSame) {
    if (!eng::sdl::LayerBlitter::vectorised()) GTEST_SKIP() << "layers are drawn item by item here";
    const eng::Color blue{0.2f, 0.2f, 0.6f, 1}, orange{0.9f, 0.5f, 0.1f, 1};
    const struct Case {
        const char* name;
        eng::Color atRest;
        long made;
    } cases[] = {{"same look", blue, 1}, {"selected meanwhile", orange, 2}};
    const Affine turned = around(kTile.centre(), Affine::rotate(10));
    for (const Case& c : cases) {
        Canvas canvas(kFont, kW, kH);
        canvas.draw(tile(turned, 1, blue));
        for (int k = 0; k < 8; ++k) {
            DrawList f = tile({}, 1, c.atRest);
            f.items.push_back(markBeside(k));
            canvas.draw(f);
        }
        canvas.draw(tile(turned, 1, blue));
        EXPECT_EQ(canvas.layerPicturesMade(), c.made) << c.name;
    }
}

// A tile in a scrolled area whose clip it lies wholly outside (a row of the grid out of
// sight) is not made into a picture: nothing of it shows, and making one would decode its
// photograph. A clip it still reaches by its smooth edge gets one, drawn as before.
TEST(Layer, ATileOutsideItsClipGetsNoPicture) {
    if (!eng::sdl::LayerBlitter::vectorised()) GTEST_SKIP() << "layers are drawn item by item here";
    const Affine turned = around(kTile.centre(), Affine::rotate(10));
    const struct Case {
        const char* name;
        eng::Rect clip;
        long made;
    } cases[] = {{"clip over the tile", {0, 0, 1080, 1920}, 1},
                 {"clip above the tile", {0, 0, 1080, 300}, 0},
                 {"clip right of the tile", {700, 0, 380, 1920}, 0},
                 {"clip reaching its corner", {0, 0, 1080, 410}, 1}};
    for (const Case& c : cases) {
        DrawList f = tile(turned, 1);
        for (DrawItem& it : f.items) it.hasClip = true, it.clip = c.clip;
        Canvas canvas(kFont, kW, kH);
        canvas.draw(f);
        EXPECT_EQ(canvas.layerPicturesMade(), c.made) << c.name;
        if (c.made == 0) {
            EXPECT_TRUE(pixels(f) == pixels(withoutLayers(f))) << c.name << ": something of it was drawn";
        }
    }
}

SDL_Surface* argb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// Over black a pixel holds its colour times its alpha; over white, what shines through: the
// picture is premultiplied.
TEST(LayerCache, TellsColourAndAlphaFromTheLayerOverBlackAndOverWhite) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* black = argb(4, 1);
    SDL_Surface* white = argb(4, 1);
    const eng::sdl::SurfaceBlitter::Box all{0, 0, 4, 1};
    eng::sdl::SurfaceBlitter::fill(black, all, all, 0xFF000000u);
    eng::sdl::SurfaceBlitter::fill(white, all, all, 0xFFFFFFFFu);
    // eng::sdl::Pixel 0 clear, 1 opaque, 2 and 3 translucent.
    const uint32_t ink[] = {0x00000000u, 0xFF336699u, 0x80C86432u, 0x1AFF0000u};
    for (int x = 1; x < 4; ++x) {
        eng::sdl::SurfaceBlitter::fill(black, {x, 0, 1, 1}, all, ink[x]);
        eng::sdl::SurfaceBlitter::fill(white, {x, 0, 1, 1}, all, ink[x]);
    }
    eng::sdl::LayerCache::combine(black, white);
    const uint32_t* picture = eng::sdl::SurfaceBlitter::row(black, 0);
    EXPECT_EQ(picture[0], 0u);
    EXPECT_EQ(picture[1], 0xFF336699u);
    for (int x = 2; x < 4; ++x) {
        const int a = static_cast<int>(ink[x] >> 24), got = static_cast<int>(picture[x] >> 24);
        EXPECT_NEAR(got, a, 1) << x;
        for (int s = 0; s < 24; s += 8) {
            const int want = static_cast<int>((ink[x] >> s) & 0xFF) * a / 255, channel = static_cast<int>((picture[x] >> s) & 0xFF);
            EXPECT_NEAR(channel, want, 1) << x << " channel " << s;
            EXPECT_LE(channel, got) << x;
        }
    }
    SDL_FreeSurface(black);
    SDL_FreeSurface(white);
}

// Pictures are combined several pixels at once where the processor can, the rest of a row
// one by one: every pair of pixels must come out the same either way, white darker than
// black (rounding) and every alpha's clamp included.
TEST(LayerCache, CombinesEveryPixelPairAlikeAtAnyPlaceInARow) {
    eng::sdl::SdlLibrary sdl;
    const int width = 19;  // two vectors' worth and a tail, whatever the vectors' width
    std::vector<std::pair<uint32_t, uint32_t>> pairs = {
        {0xFF000000u, 0xFFFFFFFFu}, {0xFF336699u, 0xFF336699u}, {0xFF808080u, 0xFF7F7F7Fu},
        {0xFF010203u, 0xFF000000u}, {0xFFFFFFFFu, 0xFF000000u}, {0xFF404040u, 0xFFC0C0C0u},
    };
    uint32_t seed = 12345;
    for (int k = 0; k < 3000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t b = seed;
        seed = seed * 1664525u + 1013904223u;
        // Over white no darker than over black but now and then, as drawing gives.
        const uint32_t w = k % 7 == 0 ? seed : (b | (seed & 0x3F3F3F3Fu));
        pairs.push_back({b | 0xFF000000u, w | 0xFF000000u});
    }
    const int rows = static_cast<int>(pairs.size());
    SDL_Surface* black = argb(width, rows);
    SDL_Surface* white = argb(width, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            eng::sdl::SurfaceBlitter::row(black, y)[x] = pairs[y].first;
            eng::sdl::SurfaceBlitter::row(white, y)[x] = pairs[y].second;
        }
    eng::sdl::LayerCache::combine(black, white);
    long differ = 0;
    for (int y = 0; y < rows; ++y) {
        const uint32_t* row = eng::sdl::SurfaceBlitter::row(black, y);
        for (int x = 0; x < width; ++x) differ += row[x] != row[width - 1];
        EXPECT_LE(row[0] & 0xFF, row[0] >> 24) << "premultiplied";
    }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(black);
    SDL_FreeSurface(white);
}

TEST(LayerCache, LetsGoOfTheLeastRecentlyUsedOnceOverItsBudgetAndOfWhatIsNotUsed) {
    eng::sdl::SdlLibrary sdl;
    const size_t one = 4 * 10 * 10;  // a 10 x 10 picture
    eng::sdl::LayerCache cache(2 * one);
    auto keep = [&](uint64_t key) { cache.keep(key, {argb(10, 10), 0, 0}); };
    keep(1);
    cache.endFrame();
    keep(2);
    cache.endFrame();
    ASSERT_TRUE(cache.find(1)) << "1 is now more recently used than 2";
    keep(3);
    keep(4);
    EXPECT_EQ(cache.bytes(), 4 * one) << "over the budget within a frame: what was handed out stays";
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), 3 * one) << "only 2 was not used in the frame";
    EXPECT_FALSE(cache.find(2));
    EXPECT_TRUE(cache.find(1) && cache.find(3) && cache.find(4));
    cache.endFrame();
    cache.endFrame();
    EXPECT_EQ(cache.bytes(), 2 * one);
    // Not drawn in three frames running (a tile at rest): let go under the budget too.
    keep(5);
    cache.endFrame();
    cache.endFrame();
    EXPECT_TRUE(cache.find(5));
    EXPECT_EQ(cache.size(), 1u);
    for (int frame = 0; frame <= 3; ++frame) cache.endFrame();  // this frame, then three without it
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    // A layer with no picture is remembered as such, at no cost.
    const eng::sdl::LayerCache::Picture* none = cache.keep(9, {});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->surface);
    EXPECT_EQ(cache.find(9), none);
}

// A tile's picture that served a whole motion (its appear clip) outlives a screen in between
// (the level list while the board is away): the board opened again draws its tiles from it,
// the same pixels as a new canvas making it afresh. A picture of one frame's look goes.
TEST(LayerCache, APictureThatServedAMotionIsKeptForTheNextOne) {
    if (!eng::sdl::LayerBlitter::vectorised()) GTEST_SKIP() << "layers are drawn item by item here";
    const eng::Vec2 c = kTile.centre();
    auto grown = [&](float s, eng::Color border = {0.2f, 0.2f, 0.6f, 1}) {
        return tile(around(c, Affine::scale(s)), 1, border);
    };
    DrawList elsewhere;
    elsewhere.background = eng::Color::white();
    DrawItem band;
    band.kind = DrawItem::Kind::Rect;
    band.rect = {0, 0, 1080, 300};
    band.color = {0.9f, 0.5f, 0.1f, 1};
    elsewhere.items.push_back(band);

    Canvas canvas(kFont, kW, kH);
    for (int f = 0; f < 20; ++f) canvas.draw(grown(0.5f + f * 0.02f));
    canvas.draw(grown(0.7f, {0.8f, 0.1f, 0.1f, 1}));  // a look of one frame
    const long made = canvas.layerPicturesMade();
    for (int f = 0; f < 60; ++f) {
        band.rect.y = static_cast<float>(f);
        elsewhere.items[0] = band;
        canvas.draw(elsewhere);
    }
    canvas.draw(grown(0.64f));
    EXPECT_EQ(canvas.layerPicturesMade(), made) << "the tile's picture was made again";
    std::vector<eng::sdl::Pixel> shown;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) shown.push_back(canvas.pixel(x, y));
    EXPECT_TRUE(shown == pixels(grown(0.64f)));
    canvas.draw(grown(0.7f, {0.8f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(canvas.layerPicturesMade(), made + 1) << "a look of one frame is not kept";
}

// The layer's passes sample where the general turned one does, whatever part of the target
// they are limited to.
TEST(LayerBlitter, SamplesAsTheTurnedPassDoesAndTheSameInEveryPart) {
    eng::sdl::SdlLibrary sdl;
    // A picture with soft, translucent rims, straight and premultiplied.
    SDL_Surface* straight = argb(37, 29);
    SDL_Surface* premultiplied = argb(37, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) {
            // Clear at the very edge, as a layer's picture is.
            const int edge = std::min({x, y, 36 - x, 28 - y});
            const uint32_t a = edge == 0 ? 0 : static_cast<uint32_t>(std::min(255, 40 + 60 * edge)), r = static_cast<uint32_t>(7 * x), g = 200,
                           b = static_cast<uint32_t>(8 * y);
            eng::sdl::SurfaceBlitter::row(straight, y)[x] = a << 24 | r << 16 | g << 8 | b;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            eng::sdl::SurfaceBlitter::row(premultiplied, y)[x] = a << 24 | pre(r) << 16 | pre(g) << 8 | pre(b);
        }
    const eng::sdl::LayerBlitter::Box all{0, 0, 120, 100};
    struct Case {
        float sx, sy, tx, ty;
        uint8_t alpha;
        float degrees;  // turned: drawTurned
    } cases[] = {{1, 1, 10, 10, 255, 0},          {1.37f, 2.1f, 5.3f, 8.6f, 255, 0}, {0.61f, 0.83f, 40.2f, 30.7f, 160, 0},
                 {1, 1, 30.5f, 10.25f, 255, 14}, {0.72f, 0.72f, 50.3f, 20.1f, 200, -13}, {2.2f, 2.2f, 60, 5, 90, 37}};
    for (const Case& c : cases) {
        auto target = [] {
            SDL_Surface* s = argb(120, 100);
            eng::sdl::SurfaceBlitter::fill(s, {0, 0, 120, 100}, {0, 0, 120, 100}, 0xFF204060u);
            return s;
        };
        SDL_Surface* whole = target();
        SDL_Surface* parts = target();
        SDL_Surface* turned = target();
        eng::sdl::LayerBlitter blitter;
        const Affine m = Affine::translate(c.tx, c.ty) * Affine::rotate(c.degrees) * Affine{c.sx, 0, 0, c.sy, 0, 0};
        auto draw = [&](SDL_Surface* target, eng::sdl::LayerBlitter::Box limit) {
            if (c.degrees == 0)
                blitter.drawScaled(target, c.sx, c.sy, c.tx, c.ty, premultiplied, c.alpha, all, limit);
            else
                blitter.drawTurned(target, m, premultiplied, c.alpha, all, limit);
        };
        draw(whole, all);
        for (const eng::sdl::LayerBlitter::Box part : {eng::sdl::LayerBlitter::Box{0, 0, 33, 100}, {33, 0, 87, 41}, {33, 41, 87, 59}})
            draw(parts, part);
        eng::sdl::AffineBlitter::drawPicture(turned, m, {0, 0, 37, 29}, straight, uint32_t{c.alpha} << 24 | 0xFFFFFF, all, all);
        int differ = 0, worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const uint32_t w = eng::sdl::SurfaceBlitter::row(whole, y)[x];
                differ += w != eng::sdl::SurfaceBlitter::row(parts, y)[x];
                const uint32_t t = eng::sdl::SurfaceBlitter::row(turned, y)[x];
                for (int s = 0; s < 24; s += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((w >> s) & 0xFF) - static_cast<int>((t >> s) & 0xFF)));
            }
        EXPECT_EQ(differ, 0) << "scale " << c.sx << " turned " << c.degrees;
        EXPECT_LE(worst, 3) << "scale " << c.sx << " turned " << c.degrees;
        SDL_FreeSurface(whole);
        SDL_FreeSurface(parts);
        SDL_FreeSurface(turned);
    }
    SDL_FreeSurface(straight);
    SDL_FreeSurface(premultiplied);
}

}  // namespace
