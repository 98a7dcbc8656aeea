#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

// Turned (rotated, and rotated and scaled) shapes and pictures are drawn with smooth
// borders: where a border crosses a row of pixels, the pixels it cuts show how much of them
// it covers, instead of jumping from the background to the full colour.
namespace {

using eng::Affine;
using eng::DrawItem;
using eng::Rect;
using eng::sdl::OffscreenCanvas;

constexpr eng::Color kInk{0.1f, 0.2f, 0.6f, 1};

// A 64 x 64 picture in the ink colour.
std::string inkPicture() {
    std::string path = QUILLMERE_BINARY_DIR "/test-pictures/ink.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 26, 51, 153, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

struct EdgeCase {
    const char* name;
    DrawItem::Kind kind;
    float radius;
    float degrees;
    float scale;
};

class SmoothEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SmoothEdges, ATurnedBorderCoversThePixelsItCuts) {
    const EdgeCase c = GetParam();
    OffscreenCanvas canvas(OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"), 540, 960);
    // Half a design unit per pixel; the box is given in pixels.
    const float k = canvas.width() / eng::kDesignWidth;
    const Rect box{100 / k, 100 / k, 200 / k, 200 / k};
    const eng::Vec2 centre = box.centre();
    DrawItem item;
    item.kind = c.kind;
    item.rect = box;
    item.color = c.kind == DrawItem::Kind::Rect ? kInk : eng::Color::white();
    item.cornerRadius = c.radius / k;
    if (c.kind == DrawItem::Kind::Picture) item.picture = inkPicture();
    item.transform = Affine::translate(centre.x, centre.y) * Affine::rotate(c.degrees) * Affine::scale(c.scale) *
                     Affine::translate(-centre.x, -centre.y);
    eng::DrawList frame;
    frame.background = eng::Color::white();
    frame.items.push_back(item);
    canvas.draw(frame);
    canvas.savePng(QUILLMERE_BINARY_DIR "/screenshots/edge-" + std::string(c.name) + ".png");

    // Along the middle of the left border, row by row: how much of each pixel is ink.
    const Affine toPixels = Affine::scale(k) * item.transform;
    const eng::Vec2 a = toPixels.apply({box.x, box.y + box.h * 0.3f}), b = toPixels.apply({box.x, box.y + box.h * 0.7f});
    std::set<int> levels;
    int rows = 0, hardSteps = 0;
    for (int y = static_cast<int>(std::ceil(std::min(a.y, b.y))); y < std::max(a.y, b.y); ++y) {
        const float edgeX = a.x + (b.x - a.x) * ((y + 0.5f) - a.y) / (b.y - a.y);
        bool partial = false;
        for (int x = static_cast<int>(edgeX) - 4; x <= static_cast<int>(edgeX) + 4; ++x) {
            const float cover = (255 - canvas.pixel(x, y).r) / (255 - kInk.r * 255);
            const int level = static_cast<int>(std::lround(cover * 255));
            if (level > 6 && level < 249) {
                partial = true;
                levels.insert(level);
            }
        }
        ++rows;
        if (!partial) ++hardSteps;
    }
    ASSERT_GT(rows, 20);
    EXPECT_LE(hardSteps, rows / 10) << hardSteps << " of " << rows << " rows step from paper straight to ink";
    EXPECT_GE(levels.size(), 12u) << "only " << levels.size() << " shades along the border";
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, SmoothEdges,
    ::testing::Values(EdgeCase{"rounded-14deg", DrawItem::Kind::Rect, 40, 14, 1},
                      EdgeCase{"square-30deg", DrawItem::Kind::Rect, 0, 30, 1},
                      EdgeCase{"rounded-shrunk-9deg", DrawItem::Kind::Rect, 40, -9, 0.72f},
                      EdgeCase{"picture-14deg", DrawItem::Kind::Picture, 0, 14, 1},
                      EdgeCase{"rounded-picture-shrunk-9deg", DrawItem::Kind::Picture, 40, -9, 0.72f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
