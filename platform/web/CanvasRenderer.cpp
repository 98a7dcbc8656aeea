#include "platform/web/CanvasRenderer.h"

#include <SDL.h>
#include <emscripten.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/SdlRenderer.h"

// clang-format off
EM_JS(int, quillmere_canvas_width, (), { return Module.canvas ? Module.canvas.width : 0; });
EM_JS(int, quillmere_canvas_height, (), { return Module.canvas ? Module.canvas.height : 0; });
EM_JS(void, quillmere_canvas_put, (const void* pixels, int w, int h, int pitch), {
    var canvas = Module.canvas;
    var ctx = Module.quillmereContext || (Module.quillmereContext = canvas.getContext("2d"));
    if (!ctx) return;
    var image = Module.quillmereImage;
    if (!image || image.width !== w || image.height !== h)
        image = Module.quillmereImage = ctx.createImageData(w, h);
    // 0xAARRGGBB words to the canvas's R, G, B, A bytes, opaque.
    var out = new Uint32Array(image.data.buffer);
    var words = pitch >> 2;
    for (var y = 0; y < h; ++y) {
        var from = (pixels >> 2) + y * words, to = y * w;
        for (var x = 0; x < w; ++x) {
            var v = HEAPU32[from + x];
            out[to + x] = 0xff000000 | (v & 0x0000ff00) | ((v & 0xff) << 16) | ((v >> 16) & 0xff);
        }
    }
    ctx.putImageData(image, 0, 0);
});
// clang-format on

namespace eng::web {

CanvasRenderer::CanvasRenderer(sdl::Font& font) : font_(font) {}

CanvasRenderer::~CanvasRenderer() { drop(); }

void CanvasRenderer::drop() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void CanvasRenderer::draw(const DrawList& frame) {
    int w = quillmere_canvas_width(), h = quillmere_canvas_height();
    if (w <= 0 || h <= 0) return;
    if (!surface_ || surface_->w != w || surface_->h != h) {
        drop();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(std::string("cannot make the canvas's surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw std::runtime_error(std::string("cannot draw in software: ") + SDL_GetError());
        drawer_ = std::make_unique<sdl::SdlRenderer>(renderer_, font_, false);
        drawer_->setDirectTarget(surface_);
    }
    drawer_->draw(frame);
    quillmere_canvas_put(surface_->pixels, w, h, surface_->pitch);
}

}  // namespace eng::web
