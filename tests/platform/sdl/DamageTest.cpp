/*
 * Draws short sequences of frames and checks the rectangles reported as damaged after each one.
 * Most tests use an offscreen canvas, where pixels read before and after a draw show whether the
 * damage holds every change; the last uses a real window surface. The damage describes the latest
 * draw relative to what the same canvas showed before, so the order of draws within a test
 * matters. One test looks at pixels alone, comparing two item lists that must give the same
 * picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/Font.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

// The damaged area a draw reports: what a window or a browser canvas copies to the screen.
namespace {

using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using eng::Rect;
using eng::sdl::Letterbox;
using eng::sdl::OffscreenCanvas;

const std::string kFont = OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
// A quarter of the 1080 by 1920 design space, so 4 design units make one pixel.
constexpr int kW = 270, kH = 480;

DrawItem rect(Rect r, Color c) {
    DrawItem item;
    item.rect = r;
    item.color = c;
    return item;
}

// Only the box depends on x, so two scenes with different x differ just where the box was and
// where it is. On the small canvas the box is 50 by 50 pixels.
DrawList scene(float x) {
    DrawList f;
    f.items.push_back(rect({0, 0, 1080, 1920}, {0.3f, 0.5f, 0.8f, 1}));
    f.items.push_back(rect({x, 800, 200, 200}, {0.9f, 0.4f, 0.3f, 1}));
    return f;
}

bool whole(const std::vector<Letterbox::PixelRect>& damage, int w, int h) {
    return damage.size() == 1 && damage[0].x == 0 && damage[0].y == 0 && damage[0].w == w && damage[0].h == h;
}

TEST(Damage, TheFirstFrameOfACanvasIsDamagedWhole) {
    // The square canvas does not have the design's shape, so the scene cannot fill it; the damage
    // must take in the bars as well.
    for (auto [w, h] : {std::pair{kW, kH}, std::pair{300, 300}}) {
        OffscreenCanvas canvas(kFont, w, h);
        EXPECT_TRUE(canvas.lastDamage().empty()) << "nothing drawn yet";
        canvas.draw(scene(100));
        EXPECT_TRUE(whole(canvas.lastDamage(), w, h)) << w << "x" << h;
    }
}

// Pixels are stored row by row, so the one at x, y is found at y * width + x.
std::vector<eng::sdl::Pixel> pixels(OffscreenCanvas& c) {
    std::vector<eng::sdl::Pixel> out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) out.push_back(c.pixel(x, y));
    return out;
}

// The right and bottom edges are exclusive: a rectangle with x 10 and w 5 holds columns 10 to 14.
bool inside(const Letterbox::PixelRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Rectangles inside the target that do not overlap, holding every pixel that changed.
void expectHoldsTheChange(const std::vector<Letterbox::PixelRect>& damage, const std::vector<eng::sdl::Pixel>& before,
                          const std::vector<eng::sdl::Pixel>& after, int w, int h) {
    for (size_t i = 0; i < damage.size(); ++i) {
        const auto& r = damage[i];
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << "rectangle " << i;
        // Comparing with earlier rectangles only tests each pair once. The strict comparisons let
        // two rectangles share an edge without counting as overlapping.
        for (size_t j = 0; j < i; ++j) {
            const auto& o = damage[j];
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                << "rectangles " << j << " and " << i << " overlap";
        }
    }
    // Misses are counted and reported once, so a bad frame gives one failure instead of thousands.
    int outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (before[size_t(y) * w + x] == after[size_t(y) * w + x]) continue;
            bool held = false;
            for (const auto& r : damage) held = held || inside(r, x, y);
            if (!held) ++outside;
        }
    EXPECT_EQ(outside, 0) << "changed pixels outside the damage";
}

TEST(Damage, AChangeIsDamagedWhereItWasAndWhereItIsAndNoWhereElse) {
    OffscreenCanvas canvas(kFont, kW, kH);
    canvas.draw(scene(100));
    auto before = pixels(canvas);
    canvas.draw(scene(400));  // the box moves a long way: two separate places
    auto after = pixels(canvas);
    const auto& damage = canvas.lastDamage();
    ASSERT_FALSE(damage.empty());
    expectHoldsTheChange(damage, before, after, kW, kH);
    long area = 0;
    for (const auto& r : damage) area += long(r.w) * r.h;
    // The limit is 270 * 480 / 4 = 32400 pixels. The box's old and new places take about 2500
    // each, which leaves room for margins but not for one rectangle drawn round a large part of
    // the canvas.
    EXPECT_LT(area, kW * kH / 4) << "a small box moved; " << damage.size() << " rectangles";

    // A new item that draws nothing, and one that shows.
    DrawList f = scene(400);
    // Alpha 0 makes the item invisible although it lengthens the list, so comparing the number of
    // items is not enough to find damage.
    f.items.push_back(rect({500, 500, 100, 100}, {1, 1, 1, 0}));
    canvas.draw(f);
    EXPECT_TRUE(canvas.lastDamage().empty()) << "an invisible item damages nothing";
    EXPECT_EQ(pixels(canvas), after);
    // Inserted between the background and the box, it moves the later items one place down the
    // list; the damage must still hold the newly black area.
    f.items.insert(f.items.begin() + 1, rect({20, 20, 100, 100}, {0, 0, 0, 1}));
    before = after;
    canvas.draw(f);
    expectHoldsTheChange(canvas.lastDamage(), before, pixels(canvas), kW, kH);
}

TEST(Damage, TheSameFrameAgainOrANewBackgroundIsDrawnWhole) {
    OffscreenCanvas canvas(kFont, kW, kH);
    canvas.draw(scene(100));
    canvas.draw(scene(100));
    EXPECT_TRUE(whole(canvas.lastDamage(), kW, kH)) << "drawn again on request: what was shown is lost";
    DrawList f = scene(100);
    f.background = {0, 0, 0, 1};
    canvas.draw(f);
    EXPECT_TRUE(whole(canvas.lastDamage(), kW, kH));
}

// The transform applies from right to left: the centre goes to the origin, the item is turned, and
// the centre goes back, so it turns in place.
eng::DrawItem turnedBy(DrawItem item, float degrees) {
    const eng::Vec2 c = item.rect.centre();
    item.transform = eng::Affine::translate(c.x, c.y) * eng::Affine::rotate(degrees) * eng::Affine::translate(-c.x, -c.y);
    return item;
}

// What an opaque item drawn just after another covers is not drawn for the one below: the
// frame must be the one drawn with the two far apart in the list (invisible items between).
TEST(Damage, WhatTheNextItemCoversLooksTheSameLeftUndrawn) {
    for (float degrees : {0.0f, 9.0f, -14.0f, 37.0f}) {
        for (float radius : {0.0f, 40.0f}) {
            DrawItem shadow = rect({200, 620, 600, 600}, {0.1f, 0.1f, 0.2f, 0.3f});
            shadow.cornerRadius = radius;
            DrawItem border = rect({200, 600, 600, 600}, {0.7f, 0.7f, 0.7f, 1});
            border.cornerRadius = radius;
            DrawItem face = rect({240, 640, 520, 520}, {1, 1, 1, 1});
            // The face is inset by 40 units and has a smaller radius, 32 where the border has 40,
            // so the border stays visible around its corners.
            face.cornerRadius = radius * 0.8f;
            DrawList near = scene(100), apart = scene(100);
            for (const DrawItem& item : {shadow, border, face}) {
                near.items.push_back(turnedBy(item, degrees));
                apart.items.push_back(turnedBy(item, degrees));
                // Four full-screen items with alpha 0 follow each real one. They leave the picture
                // alone but keep the shadow, border and face from being neighbours in the list.
                for (int k = 0; k < 4; ++k) apart.items.push_back(rect({0, 0, 1080, 1920}, {0, 0, 0, 0}));
            }
            OffscreenCanvas a(kFont, kW, kH), b(kFont, kW, kH);
            a.draw(near);
            b.draw(apart);
            EXPECT_EQ(pixels(a), pixels(b)) << degrees << " degrees, radius " << radius;
        }
    }
}

// The window's own surface: only the damage goes to the screen, and a resize, which replaces
// the surface, draws it whole.
TEST(Damage, AWindowIsDrawnWholeAfterItsSurfaceIsReplaced) {
    // The library has to be up before the window is made, and the renderer uses both window and
    // font. Declared in this order, they are destroyed in reverse, the renderer first.
    eng::sdl::SdlLibrary sdl({.video = true});
    eng::sdl::Font font(kFont);
    eng::sdl::SdlWindow window({.software = true});
    eng::sdl::SdlRenderer renderer(window.renderer(), font, true);
    renderer.drawIntoWindowSurface(window.window());
    renderer.draw(scene(100));
    EXPECT_TRUE(whole(renderer.lastDamage(), 540, 960));
    renderer.draw(scene(140));
    ASSERT_FALSE(renderer.lastDamage().empty());
    // A move of 40 units changes a small part of the window, so this shows that partial damage was
    // in use before the resize.
    EXPECT_FALSE(whole(renderer.lastDamage(), 540, 960));
    SDL_SetWindowSize(window.window(), 600, 800);
    renderer.draw(scene(180));
    EXPECT_TRUE(whole(renderer.lastDamage(), 600, 800));
    // The request is made before the draw it affects. Without it, a move of 10 units on a surface
    // of unchanged size would damage only a small part.
    renderer.drawWholeNext();  // the window was uncovered
    renderer.draw(scene(190));
    EXPECT_TRUE(whole(renderer.lastDamage(), 600, 800));
}

}  // namespace
