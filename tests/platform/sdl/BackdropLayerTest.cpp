#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/platform/sdl/TestPicture.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

// What stays the same between frames is drawn once into a layer and copied back; the frames
// drawn over it must be exactly those drawn from nothing. Each case is a short animation,
// drawn frame after frame on one canvas and each frame on a fresh one, compared pixel for pixel.
namespace {

using eng::Affine;
using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using eng::Rect;
using eng::sdl::OffscreenCanvas;

const std::string kFont = OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
constexpr int kW = 270, kH = 480;  // a quarter of the design space: quick to compare

DrawItem rect(Rect r, Color c, float radius = 0) {
    DrawItem item;
    item.rect = r;
    item.color = c;
    item.cornerRadius = radius;
    return item;
}

DrawItem text(std::string line, Rect r, float size) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = r;
    item.color = Color::white();
    item.lines = {std::move(line)};
    item.fontSize = size;
    item.rim.width = 0.08f;
    return item;
}

DrawItem turned(DrawItem item, float degrees) {
    const eng::Vec2 c = item.rect.centre();
    item.transform = Affine::translate(c.x, c.y) * Affine::rotate(degrees) * Affine::translate(-c.x, -c.y);
    return item;
}

std::string gradientPicture() {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x;
            p[0] = static_cast<Uint8>(4 * x), p[1] = static_cast<Uint8>(4 * y), p[2] = 90, p[3] = 255;
        }
    std::string path = saveTestPicture("backdrop-gradient.png", s);
    SDL_FreeSurface(s);
    return path;
}

// A backdrop like a board's: background, a band, a translucent panel and a label on it.
DrawList backdrop() {
    DrawList f;
    f.items.push_back(rect({0, 0, 1080, 1920}, {0.3f, 0.5f, 0.8f, 1}));
    f.items.push_back(rect({0, -80, 1080, 420}, {0.9f, 0.4f, 0.3f, 1}, 80));
    f.items.push_back(rect({20, 600, 1040, 1100}, {1, 1, 1, 0.55f}, 48));
    f.items.push_back(text("LEVEL 3", {100, 80, 880, 160}, 110));
    return f;
}

struct Case {
    const char* name;
    int frames;
    std::function<DrawList(int frame, const std::string& picture)> frame;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"AnItemBelowThePanelMovesClearOfIt", 12,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         // Under the panel in the list, never where it lies.
         f.items.insert(f.items.begin() + 2, rect({40.0f + 30 * k, 360, 200, 200}, {0.1f, 0.8f, 0.2f, 1}, 30));
         return f;
     }},
    {"AnItemBelowThePanelSlidesUnderIt", 12,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         f.items.insert(f.items.begin() + 2, rect({300, 400.0f + 60 * k, 300, 240}, {0.1f, 0.2f, 0.9f, 1}, 20));
         return f;
     }},
    {"TilesAnimateAboveAStaticBackdrop", 12,
     [](int k, const std::string& picture) {
         DrawList f = backdrop();
         for (int i = 0; i < 6; ++i) {
             const float s = 100 + 8.0f * ((k + i) % 5);
             f.items.push_back(rect({80.0f + 160 * i, 900, s, s}, {0.9f, 0.6f, 0.2f, 0.2f + 0.1f * (k % 8)}, 24));
             DrawItem photo;
             photo.kind = DrawItem::Kind::Picture;
             photo.picture = picture;
             photo.rect = {80.0f + 160 * i, 1100, s, s};
             photo.color = Color::white();
             photo.cornerRadius = 20;
             f.items.push_back(turned(photo, 5.0f * k));
             f.items.push_back(turned(text("ab", {80.0f + 160 * i, 1300, 140, 140}, 70), 3.0f * (k - i)));
         }
         return f;
     }},
    {"TheBackdropChangesColourAndItemsComeBelowIt", 12,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         if (k >= 5) f.items[1].color = {0.2f, 0.7f, 0.4f, 1};
         if (k >= 8) f.items.insert(f.items.begin() + 1, rect({500, 500, 300, 300}, {0, 0, 0, 0.5f}));
         f.items.push_back(rect({40.0f + 20 * k, 1500, 120, 120}, {1, 0, 1, 1}));
         return f;
     }},
    {"AnOpaqueScreenComesAndGoes", 12,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         f.items.push_back(rect({40.0f + 20 * k, 1500, 120, 120}, {1, 0, 1, 1}));
         if (k >= 4 && k < 8) {
             f.items.push_back(rect({0, 0, 1080, 1920}, {0.05f, 0.05f, 0.1f, 1}));
             f.items.push_back(text(std::to_string(k), {0, 800, 1080, 300}, 200));
         }
         return f;
     }},
};

class BackdropLayer : public testing::TestWithParam<Case> {};

TEST_P(BackdropLayer, FramesDrawnOverTheLayerEqualFramesDrawnFromNothing) {
    const Case& c = GetParam();
    const std::string picture = gradientPicture();
    OffscreenCanvas kept(kFont, kW, kH);
    for (int k = 0; k < c.frames; ++k) {
        const DrawList frame = c.frame(k, picture);
        kept.draw(frame);
        OffscreenCanvas fresh(kFont, kW, kH);
        fresh.draw(frame);
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(kept.pixel(x, y) == fresh.pixel(x, y)) && differ++ == 0) firstX = x, firstY = y;
        ASSERT_EQ(differ, 0) << "frame " << k << ": " << differ << " pixels differ, the first at " << firstX << ","
                             << firstY;
    }
}

INSTANTIATE_TEST_SUITE_P(Animations, BackdropLayer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
