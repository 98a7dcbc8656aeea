#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/OffscreenCanvas.h"

// The damaged area a draw reports: what a window or a browser canvas copies to the screen.
namespace {

using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using eng::Rect;
using eng::sdl::Letterbox;
using eng::sdl::OffscreenCanvas;

const std::string kFont = OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
constexpr int kW = 270, kH = 480;

DrawItem rect(Rect r, Color c) {
    DrawItem item;
    item.rect = r;
    item.color = c;
    return item;
}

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
    for (auto [w, h] : {std::pair{kW, kH}, std::pair{300, 300}}) {
        OffscreenCanvas canvas(kFont, w, h);
        EXPECT_TRUE(canvas.lastDamage().empty()) << "nothing drawn yet";
        canvas.draw(scene(100));
        EXPECT_TRUE(whole(canvas.lastDamage(), w, h)) << w << "x" << h;
    }
}

}  // namespace
