#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlRenderer.h"

// Text that a clip grows or shrinks is rendered at a few sizes and drawn scaled: each frame
// still shows the same pixels as the frame drawn whole on a new canvas, the text where its
// exact rendering would put it, and once at rest exactly the text drawn unscaled.
namespace {

using eng::Affine;
using eng::DrawItem;
using eng::DrawList;
using Canvas = eng::sdl::OffscreenCanvas;
using Pixels = std::vector<eng::sdl::Pixel>;

const std::string kFont = Canvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
constexpr int kW = 585, kH = 1266;  // a phone's shape, half its pixels
const eng::Rect kBox{140, 700, 800, 300};

// Two lines of a window's text, grown by `scale` about the box's centre (or set in a font
// that much bigger, unscaled, when `exact`).
DrawList window(float scale, bool exact = false) {
    DrawList f;
    f.background = eng::Color::white();
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.rect = kBox;
    text.color = {0.1f, 0.1f, 0.3f, 1};
    text.lines = {"Tap a photo", "to spell its word"};
    text.fontSize = 72;
    const eng::Vec2 c = kBox.centre();
    if (exact) {
        text.fontSize *= scale;
        text.rect = {c.x - kBox.w * scale / 2, c.y - kBox.h * scale / 2, kBox.w * scale, kBox.h * scale};
    } else {
        text.transform = Affine::translate(c.x, c.y) * Affine::scale(scale) * Affine::translate(-c.x, -c.y);
    }
    f.items.push_back(text);
    return f;
}

Pixels pixelsOf(Canvas& canvas) {
    Pixels out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out.push_back(canvas.pixel(x, y));
    return out;
}

Pixels drawnWhole(const DrawList& f) {
    Canvas canvas(kFont, kW, kH);
    canvas.draw(f);
    return pixelsOf(canvas);
}

struct Ink {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
};
Ink inkOf(const Pixels& p) {
    Ink ink;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (p[static_cast<size_t>(y * kW + x)].r < 128) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

TEST(ScaledText, AWindowsGrowingTextIsDrawnScaledAndExactAtRest) {
    // The card's clip: from 0.6 past its size and back, as a window opens.
    const float scales[] = {0.6f, 0.71f, 0.84f, 0.97f, 1.06f, 1.09f, 1.04f, 1.0f};
    Canvas canvas(kFont, kW, kH);
    for (float s : scales) {
        canvas.draw(window(s));
        const Pixels frame = pixelsOf(canvas);
        EXPECT_TRUE(frame == drawnWhole(window(s))) << "scale " << s << ": not the frame drawn whole";
        const Ink scaled = inkOf(frame), exact = inkOf(drawnWhole(window(s, true)));
        ASSERT_GE(scaled.x1, 0) << "scale " << s << ": no text drawn";
        for (auto [a, b] : {std::pair{scaled.x0, exact.x0}, {scaled.x1, exact.x1}, {scaled.y0, exact.y0}, {scaled.y1, exact.y1}})
            EXPECT_LE(std::abs(a - b), 3) << "scale " << s << ": the text is not where its exact rendering lies";
    }
    EXPECT_TRUE(pixelsOf(canvas) == drawnWhole(window(1, true))) << "at rest the text is not drawn exactly";
}

}  // namespace
