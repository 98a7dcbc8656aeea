#include "platform/web/CanvasRenderer.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlRenderer.h"

// clang-format off
EM_JS(int, quillmere_canvas_width, (), { return Module.canvas ? Module.canvas.width : 0; });
EM_JS(int, quillmere_canvas_height, (), { return Module.canvas ? Module.canvas.height : 0; });
EM_JS(void, quillmere_canvas_put, (const void* rgba, int w, int h), {
    var ctx = Module.quillmereContext || (Module.quillmereContext = Module.canvas.getContext("2d"));
    // A view of the game's memory, not a copy (made anew each frame: a growing memory
    // replaces its buffer).
    if (ctx) ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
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
    // 0xAARRGGBB words to the canvas's R, G, B, A bytes, opaque.
    rgba_.resize(size_t(w) * size_t(h));
    uint32_t* out = rgba_.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
        for (int x = 0; x < w; ++x) {
            uint32_t v = row[x];
            *out++ = 0xff000000u | (v & 0x0000ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
        }
    }
    quillmere_canvas_put(rgba_.data(), w, h);
}

}  // namespace eng::web
