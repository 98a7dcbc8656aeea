#include "platform/web/CanvasRenderer.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlRenderer.h"

// clang-format off
EM_JS(int, quillmere_canvas_width, (), { return Module.canvas ? Module.canvas.width : 0; });
EM_JS(int, quillmere_canvas_height, (), { return Module.canvas ? Module.canvas.height : 0; });
// Puts the box (x, y, w, h) of the frame on the canvas; the whole frame when the box is or
// when the canvas lost what it showed since the last put.
EM_JS(void, quillmere_canvas_put, (const void* rgba, int w, int h, int x, int y, int bw, int bh), {
    var canvas = Module.canvas;
    // A view of the game's memory, not a copy (made anew each time: a growing memory
    // replaces its buffer). An ImageData cannot see shared memory (the threaded build's):
    // there the rows y to y + rows are copied into one kept for the purpose.
    function frame(last, y, rows) {
        if (typeof SharedArrayBuffer === "undefined" || !(HEAPU8.buffer instanceof SharedArrayBuffer))
            return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, last.rgba, last.w * last.h * 4), last.w, last.h);
        var image = Module.quillmereImage;
        if (!image || image.width !== last.w || image.height !== last.h)
            image = Module.quillmereImage = new ImageData(last.w, last.h);
        if (y === undefined) y = 0, rows = last.h;
        var row = last.w * 4;
        image.data.set(HEAPU8.subarray(last.rgba + y * row, last.rgba + (y + rows) * row), y * row);
        return image;
    }
    var ctx = Module.quillmereContext;
    if (!ctx) {
        ctx = Module.quillmereContext = canvas.getContext("2d");
        if (!ctx) return;
        // Setting a canvas's size clears it, even to the size it has, and so may a lost
        // context. At the same size the last frame goes back at once (a still game draws
        // nothing new); at another the game draws anew, and puts the whole frame.
        Module.quillmereCanvasBlank = true;
        var again = function () {
            var last = Module.quillmereLastPut;
            Module.quillmereCanvasBlank = true;
            if (!last || canvas.width !== last.w || canvas.height !== last.h) return;
            ctx.putImageData(frame(last), 0, 0);
            Module.quillmereCanvasBlank = false;
        };
        ["width", "height"].forEach(function (name) {
            var d = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
            Object.defineProperty(canvas, name, {
                configurable: true,
                get: function () { return d.get.call(this); },
                set: function (v) { d.set.call(this, v); again(); },
            });
        });
        canvas.addEventListener("contextrestored", again);
    }
    var last = Module.quillmereLastPut = { rgba: rgba, w: w, h: h };
    if (Module.quillmereCanvasBlank || (bw === w && bh === h)) {
        Module.quillmereCanvasBlank = false;
        ctx.putImageData(frame(last), 0, 0);
    } else if (bw > 0 && bh > 0) {
        ctx.putImageData(frame(last, y, bh), 0, 0, x, y, bw, bh);
    }
});
// clang-format on

namespace eng::web {
namespace {

// The blending leaves a few pixels of the opaque frame at alpha 254 (its rounding), which a
// canvas would let the page show through: the box is made opaque in place before its put.
void makeOpaque(SDL_Surface& s, const sdl::Letterbox::PixelRect& box) {
    const int x0 = box.x, x1 = box.x + box.w, y0 = box.y, y1 = box.y + box.h, pitch = s.pitch;
    auto* pixels = static_cast<uint8_t*>(s.pixels);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        for (int x = x0; x < x1; ++x) row[x] |= 0xff000000u;
    }
}

}  // namespace

CanvasRenderer::CanvasRenderer(sdl::Font& font) : font_(font) {}

CanvasRenderer::~CanvasRenderer() { drop(); }

void CanvasRenderer::drop() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

void CanvasRenderer::decodePictureAhead(const std::string& path) {
    if (drawer_) drawer_->decodePictureAhead(path);
}

void CanvasRenderer::draw(const DrawList& frame) {
    times_ = {};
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
        // Drawn straight in the canvas's byte order: the surface's words are then put as they are.
        drawer_->swapRedAndBlue(true);
    }
    const double start = emscripten_get_now();
    drawer_->draw(frame);
    const double drawn = emscripten_get_now();
    // Only what the frame changed is put, the rest of the canvas already holds it: one put of
    // the box around the changed rectangles, as each put has a cost of its own and the pixels
    // between them are already right.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (const auto& box : drawer_->lastDamage()) {
        makeOpaque(*surface_, box);
        x0 = std::min(x0, box.x), y0 = std::min(y0, box.y);
        x1 = std::max(x1, box.x + box.w), y1 = std::max(y1, box.y + box.h);
    }
    // A 32-bit surface's rows are packed (its pitch is 4 w), as an ImageData's are.
    if (x0 < x1 && y0 < y1) quillmere_canvas_put(surface_->pixels, w, h, x0, y0, x1 - x0, y1 - y0);
    times_ = {(drawn - start) / 1000, (emscripten_get_now() - drawn) / 1000};
}

}  // namespace eng::web
