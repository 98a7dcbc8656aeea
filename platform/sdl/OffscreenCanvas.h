#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"
#include "engine/screen/Runtime.h"
#include "platform/sdl/Letterbox.h"

namespace eng::sdl {

// A picture of the game drawn without any window or display: SDL's software renderer
// into a memory surface, pixel for pixel the same on every machine. For screenshot tests
// and `quillmere --screenshot`.
//
//     eng::sdl::OffscreenCanvas canvas(eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"));
//     eng::Runtime runtime({&canvas.renderer(), nullptr, &canvas.metrics(), nullptr});
//     ... build a tree, runtime.step(1 / 60.f) ...        // each step draws on the canvas
//     canvas.draw(runtime);                               // or draw the current tree now
//     canvas.savePng(QUILLMERE_BINARY_DIR "/shots/board.png");
//     EXPECT_EQ(canvas.pixelAt({540, 960}), (eng::sdl::Pixel{255, 255, 255, 255}));
//
// The canvas is 1080 x 1920 by default, so one pixel is one design unit. A smaller size
// letterboxes the design space as a window would. metrics() measures text in the same
// font as drawn, so labels are wrapped and shrunk as the window shows them. Canvases
// may coexist; each keeps its own decoded pictures and rendered text.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

class TextInk;

class OffscreenCanvas {
public:
    // Throws std::runtime_error naming the font when it cannot be read, or SDL's reason.
    explicit OffscreenCanvas(const std::string& fontPath, int width = 1080, int height = 1920);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // The font file inside an assets folder.
    static std::string fontIn(const std::string& assetsFolder);

    TextMetrics& metrics();
    // Where the font's glyphs put ink, for the checks of texts in their boxes.
    TextInk& ink();
    // Hand this to a Runtime's backends to draw each of its frames here.
    Renderer& renderer();

    void draw(const DrawList& frame);
    // Lays out and draws the runtime's current tree (Runtime::buildDrawList).
    void draw(Runtime& runtime) { draw(runtime.buildDrawList()); }

    // Creates the PNG's folder when needed. False with the reason in `error` on failure.
    bool savePng(const std::string& path, std::string* error = nullptr);
    // Canvas pixels, (0, 0) at the top left; outside the canvas all zero.
    Pixel pixel(int x, int y);
    // The pixel under a point of the design space.
    Pixel pixelAt(Vec2 design);

    int width() const;
    int height() const;
    long framesDrawn() const;
    // The rectangles the last draw changed (SdlRenderer::lastDamage).
    const std::vector<Letterbox::PixelRect>& lastDamage() const;
    // How many pictures of layers have been made so far (SdlRenderer::layerPicturesMade).
    long layerPicturesMade() const;
    // Draws with red and blue swapped, as for a browser canvas (SdlRenderer::swapRedAndBlue);
    // before the first draw. pixel() and savePng() then give the two exchanged, as drawn.
    void swapRedAndBlue(bool swap);
    // How many row bands a frame drawn in part is drawn in, on threads of their own
    // (SdlRenderer::setBands); 0, the default, decides by the frame.
    void setBands(int bands);
    long framesInBands() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::sdl
