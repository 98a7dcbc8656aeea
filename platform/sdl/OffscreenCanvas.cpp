#include "platform/sdl/OffscreenCanvas.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/sdl/Font.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "platform/sdl/TextInk.h"

namespace eng::sdl {

struct OffscreenCanvas::Impl {
    SdlLibrary library;  // first in, last out
    Font font;
    SdlTextMetrics metrics{font};
    TextInk ink{font};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;

    Impl(const std::string& fontPath, int w, int h) : font(fontPath) {
        if (w < 1 || h < 1 || w > 8192 || h > 8192)
            throw std::runtime_error("a canvas of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
        // ARGB8888: the format SDL's software blitter is fastest at.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) throw std::runtime_error(std::string("cannot make a canvas: ") + SDL_GetError());
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        if (!sdlRenderer) {
            std::string why = SDL_GetError();
            SDL_FreeSurface(surface);
            throw std::runtime_error("cannot draw on a canvas: " + why);
        }
        renderer = std::make_unique<SdlRenderer>(sdlRenderer, font, false);
        renderer->setDirectTarget(surface);
    }
    ~Impl() {
        renderer.reset();  // its textures belong to the SDL renderer
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(surface);
    }
};

OffscreenCanvas::OffscreenCanvas(const std::string& fontPath, int width, int height)
    : impl_(std::make_unique<Impl>(fontPath, width, height)) {}

OffscreenCanvas::~OffscreenCanvas() = default;

std::string OffscreenCanvas::fontIn(const std::string& assetsFolder) {
    std::string folder = assetsFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + kFontFile;
}

TextMetrics& OffscreenCanvas::metrics() { return impl_->metrics; }
TextInk& OffscreenCanvas::ink() { return impl_->ink; }
Renderer& OffscreenCanvas::renderer() { return *impl_->renderer; }
void OffscreenCanvas::draw(const DrawList& frame) { impl_->renderer->draw(frame); }
int OffscreenCanvas::width() const { return impl_->surface->w; }
int OffscreenCanvas::height() const { return impl_->surface->h; }
long OffscreenCanvas::framesDrawn() const { return impl_->renderer->framesDrawn(); }
const std::vector<Letterbox::PixelRect>& OffscreenCanvas::lastDamage() const { return impl_->renderer->lastDamage(); }
long OffscreenCanvas::layerPicturesMade() const { return impl_->renderer->layerPicturesMade(); }
void OffscreenCanvas::swapRedAndBlue(bool swap) { impl_->renderer->swapRedAndBlue(swap); }
void OffscreenCanvas::setBands(int bands) { impl_->renderer->setBands(bands); }
long OffscreenCanvas::framesInBands() const { return impl_->renderer->framesInBands(); }

bool OffscreenCanvas::savePng(const std::string& path, std::string* error) {
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return impl_->renderer->savePng(path, error);
}

Pixel OffscreenCanvas::pixel(int x, int y) {
    SDL_Surface* s = impl_->surface;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    SDL_RenderFlush(impl_->sdlRenderer);  // drawing is batched until read
    Uint32 p = *(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + x);
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

Pixel OffscreenCanvas::pixelAt(Vec2 design) {
    Vec2 p = impl_->renderer->letterbox().toPixels(design);
    return pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

}  // namespace eng::sdl
