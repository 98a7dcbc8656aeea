#pragma once
#include <memory>
#include <string>

#include "engine/backend/Backends.h"
#include "platform/web/FrameMeter.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {
class Font;
class SdlRenderer;
}  // namespace eng::sdl

namespace eng::web {

// Software drawing at the canvas's full pixel size: SDL's window surface in the browser
// is only the page's CSS size, so text would be soft on a dense screen. Each frame is
// drawn by the blitter into a surface of our own the canvas's size, in the byte order of the
// canvas's pixels, and put on the canvas's 2D context as it is: only the rectangles the frame
// changed, which the canvas keeps between frames (all of it again after anything clears the
// canvas). SDL's software renderer is bound to its surface, and the cached text and pictures
// to that renderer, so a new canvas size makes all three anew.
class CanvasRenderer : public Renderer {
public:
    explicit CanvasRenderer(sdl::Font& font);
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void draw(const DrawList& frame) override;

    // A picture about to be drawn, decoded now (PictureCache::decodeAhead); nothing before
    // the first frame.
    void decodePictureAhead(const std::string& path);

    // What the last draw() spent.
    const FrameParts& lastTimes() const { return times_; }

private:
    void drop();

    sdl::Font& font_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> drawer_;
    FrameParts times_;
};

}  // namespace eng::web
