/*
 * Opens a window with a renderer, falling back from accelerated to software drawing, and maps
 * window positions to design ones. The constructor either leaves both handles valid or throws, so
 * the other methods use them unchecked. vsync_ and software_ come from the renderer obtained, not
 * from the options.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace eng::sdl {

SdlWindow::SdlWindow(Options options) {
    // Without a display there is no GPU to ask for; the software renderer draws the same.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
        options.software = true;
    if (options.software) SdlLibrary::preferSoftwareRendering();
    window_ = SDL_CreateWindow("Quillmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | (options.highDensity ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 270, 480);

    if (!options.software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached when software was asked for as well as when acceleration failed; only the failure is
    // logged.
    if (!renderer_) {
        if (!options.software) Log::debug(std::string("no accelerated drawing, using software: ") + SDL_GetError());
        SdlLibrary::preferSoftwareRendering();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // Copied first, since destroying the window may change SDL's error text. The destructor
        // does not run after a throw here, so the window is destroyed by hand.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    // Used when SDL fails or reports 0, its value for an unknown rate.
    return 60;
}

void SdlWindow::toggleFullscreen() {
    Uint32 flag = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The flag flips only on success, so a failed change is tried again the same way.
    if (SDL_SetWindowFullscreen(window_, flag) == 0)
        fullscreen_ = !fullscreen_;
    else
        Log::error(std::string("cannot change to full screen: ") + SDL_GetError());
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::windowToDesign(Vec2 p) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Vec2 size = windowSize();
    // Output pixels per window unit: a window 400 wide with 800 pixels gives kx = 2, so x = 100
    // becomes 200 before the letterbox is undone. An empty window gives 1 instead of dividing by
    // zero.
    float kx = size.x > 0 ? ow / size.x : 1, ky = size.y > 0 ? oh / size.y : 1;
    return Letterbox::fit(ow, oh).toDesign({p.x * kx, p.y * ky});
}

}  // namespace eng::sdl
