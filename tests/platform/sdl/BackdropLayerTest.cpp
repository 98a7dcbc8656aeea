#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/sdl/TestPicture.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

// What stays the same between frames is drawn once into a layer and copied back, and only
// where a frame changed is drawn again; the frames drawn so must be exactly those drawn from
// nothing. Each case is a short animation, drawn frame after frame on one canvas and each
// frame on a fresh one, compared pixel for pixel.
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
    int width = kW, height = kH;
    bool onlySdlDraws = false;  // an item only SDL's drawing can give: drawn in one band
};

DrawItem photo(const std::string& path, Rect r) {
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.picture = path;
    item.rect = r;
    item.color = Color::white();
    return item;
}

// A small box crossing a part of the frame: an item above it that it touches is drawn again
// where it passes, and only there.
DrawItem passing(int k, float y) { return rect({100.0f + 70 * k, y, 60, 60}, {0.1f, 0.1f, 0.1f, 0.6f}); }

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
    {"ASmallBoxPassesUnderTurnedItems", 12,
     [](int k, const std::string& picture) {
         DrawList f = backdrop();
         f.items.push_back(passing(k, 1000));
         f.items.push_back(passing(k, 1500));
         DrawItem tilted = photo(picture, {150, 900, 700, 500});
         tilted.cornerRadius = 40;
         f.items.push_back(turned(tilted, 17));
         f.items.push_back(turned(text("TURNED", {150, 1450, 800, 200}, 150), -9));
         return f;
     }},
    {"ASmallBoxPassesUnderStretchedItemsTheirClipCuts", 12,
     [](int k, const std::string& picture) {
         DrawList f = backdrop();
         f.items.push_back(passing(k, 800));
         f.items.push_back(passing(k, 1350));
         DrawItem cut = photo(picture, {100, 700, 900, 700});
         cut.hasClip = true;
         cut.clip = {0, 750, 1080, 500};
         f.items.push_back(cut);
         DrawItem big = text("BIG", {0, 1250, 1080, 500}, 402);
         big.hasClip = true;
         big.clip = {0, 1300, 1080, 300};
         f.items.push_back(big);
         return f;
     },
     kW, kH, true},
    {"AnItemComesAndGoesInTheMiddleOfTheList", 12,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         if (k >= 4 && k < 8) f.items.insert(f.items.begin() + 3, rect({200, 1000, 300, 300}, {0.9f, 0.9f, 0.1f, 0.7f}, 40));
         f.items.push_back(passing(k, 1600));
         return f;
     }},
    {"LetterboxedIntoAWiderCanvas", 10,
     [](int k, const std::string&) {
         DrawList f = backdrop();
         f.items.push_back(rect({40.0f + 90 * k, 1500, 120, 120}, {1, 0, 1, 1}, 30));
         if (k == 6) f.background = {0.2f, 0.2f, 0.3f, 1};
         return f;
     },
     400, 480},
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
    OffscreenCanvas kept(kFont, c.width, c.height);
    for (int k = 0; k < c.frames; ++k) {
        const DrawList frame = c.frame(k, picture);
        kept.draw(frame);
        OffscreenCanvas fresh(kFont, c.width, c.height);
        fresh.draw(frame);
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (!(kept.pixel(x, y) == fresh.pixel(x, y)) && differ++ == 0) firstX = x, firstY = y;
        ASSERT_EQ(differ, 0) << "frame " << k << ": " << differ << " pixels differ, the first at " << firstX << ","
                             << firstY;
    }
}

// The same frames drawn in row bands on threads of their own must give every pixel as one
// band does; a frame with an item only SDL draws is drawn in one band.
TEST_P(BackdropLayer, FramesDrawnInRowBandsEqualFramesDrawnInOne) {
    const Case& c = GetParam();
    const std::string picture = gradientPicture();
    OffscreenCanvas one(kFont, c.width, c.height);
    one.setBands(1);
    std::vector<std::unique_ptr<OffscreenCanvas>> banded;
    for (int bands : {2, 3, 4, 7}) {
        banded.push_back(std::make_unique<OffscreenCanvas>(kFont, c.width, c.height));
        banded.back()->setBands(bands);
    }
    for (int k = 0; k < c.frames; ++k) {
        const DrawList frame = c.frame(k, picture);
        one.draw(frame);
        for (size_t b = 0; b < banded.size(); ++b) {
            banded[b]->draw(frame);
            int differ = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    if (!(one.pixel(x, y) == banded[b]->pixel(x, y)) && differ++ == 0) firstX = x, firstY = y;
            ASSERT_EQ(differ, 0) << "frame " << k << ", band count #" << b << ": " << differ
                                 << " pixels differ, the first at " << firstX << "," << firstY;
        }
    }
    for (const auto& canvas : banded) {
        if (c.onlySdlDraws)
            EXPECT_EQ(canvas->framesInBands(), 0);
        else  // the first too, drawn whole, and each that makes a new backdrop
            EXPECT_EQ(canvas->framesInBands(), canvas->framesDrawn()) << "a frame was drawn in one band";
    }
}

INSTANTIATE_TEST_SUITE_P(Animations, BackdropLayer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
