#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>
#include <vector>
#include <string>

#include "tests/platform/sdl/TestPicture.h"
#include "platform/sdl/Font.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRenderer.h"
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
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 26, 51, 153, 255));
    std::string path = saveTestPicture("ink.png", s);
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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Where the frame is drawn: the offscreen canvas (software, drawing into memory), or a
// window's accelerated renderer when the machine has one (a GPU, or a software OpenGL).
enum class Target { Canvas, AcceleratedWindow };

struct Drawn {
    std::vector<uint8_t> red;  // the red channel, row by row
    int width = 0;
    uint8_t at(int x, int y) const { return red[static_cast<size_t>(y * width + x)]; }
};

// The frame on a 540 x 960 target, or nothing when the target cannot be had here.
std::optional<Drawn> draw(Target target, const eng::DrawList& frame, const std::string& shot) {
    const std::string font = OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
    Drawn out;
    out.width = 540;
    if (target == Target::Canvas) {
        OffscreenCanvas canvas(font, 540, 960);
        canvas.draw(frame);
        canvas.savePng(shot);
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) out.red.push_back(canvas.pixel(x, y).r);
        return out;
    }
    // An OpenGL driver keeps allocations to the end that a leak check reports as lost.
    if (kLeakChecked) return std::nullopt;
    eng::sdl::SdlLibrary sdl({.video = true});
    SDL_Window* window = SDL_CreateWindow("edges", 0, 0, 540, 960, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* sdlRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    std::optional<Drawn> result;
    if (sdlRenderer) {
        {
            eng::sdl::Font fontFile(font);
            eng::sdl::SdlRenderer renderer(sdlRenderer, fontFile, false);
            renderer.draw(frame);
            renderer.savePng(shot);
        }
        std::vector<uint8_t> rgba(540 * 960 * 4);
        if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 540 * 4) == 0) {
            for (size_t i = 0; i < rgba.size(); i += 4) out.red.push_back(rgba[i]);
            result = out;
        }
        SDL_DestroyRenderer(sdlRenderer);
    }
    if (window) SDL_DestroyWindow(window);
    return result;
}

class SmoothEdges : public ::testing::TestWithParam<std::tuple<Target, EdgeCase>> {};

TEST_P(SmoothEdges, ATurnedBorderCoversThePixelsItCuts) {
    const auto [target, c] = GetParam();
    // Half a design unit per pixel; the box is given in pixels.
    const float k = 0.5f;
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
    const std::string where = target == Target::Canvas ? "canvas" : "window";
    const auto drawn = draw(target, frame, QUILLMERE_BINARY_DIR "/screenshots/edge-" + where + "-" + c.name + ".png");
    if (!drawn) GTEST_SKIP() << "no accelerated renderer here, or a leak check its driver would fail";

    // Along the middle of the left border, row by row: how much of each pixel is ink.
    const Affine toPixels = Affine::scale(k) * item.transform;
    const eng::Vec2 a = toPixels.apply({box.x, box.y + box.h * 0.3f}), b = toPixels.apply({box.x, box.y + box.h * 0.7f});
    std::set<int> levels;
    int rows = 0, hardSteps = 0;
    for (int y = static_cast<int>(std::ceil(std::min(a.y, b.y))); y < std::max(a.y, b.y); ++y) {
        const float edgeX = a.x + (b.x - a.x) * ((y + 0.5f) - a.y) / (b.y - a.y);
        bool partial = false;
        for (int x = static_cast<int>(edgeX) - 4; x <= static_cast<int>(edgeX) + 4; ++x) {
            const float cover = (255 - drawn->at(x, y)) / (255 - kInk.r * 255);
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
    ::testing::Combine(::testing::Values(Target::Canvas, Target::AcceleratedWindow),
    ::testing::Values(EdgeCase{"rounded-14deg", DrawItem::Kind::Rect, 40, 14, 1},
                      EdgeCase{"square-30deg", DrawItem::Kind::Rect, 0, 30, 1},
                      EdgeCase{"rounded-shrunk-9deg", DrawItem::Kind::Rect, 40, -9, 0.72f},
                      EdgeCase{"picture-14deg", DrawItem::Kind::Picture, 0, 14, 1},
                      EdgeCase{"rounded-picture-shrunk-9deg", DrawItem::Kind::Picture, 40, -9, 0.72f})),
    [](const auto& info) {
        std::string n = std::string(std::get<0>(info.param) == Target::Canvas ? "canvas_" : "window_") +
                        std::get<1>(info.param).name;
        for (auto& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace
