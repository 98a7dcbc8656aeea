#pragma once
#include "engine/backend/Geometry.h"
#include "platform/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng::sdl {

// The game's window: resizable, titled "Quillmere", the design space letterboxed into it,
// F11 between a window and the full desktop. Needs an SdlLibrary with video.
class SdlWindow {
public:
    struct Options {
        int width = 540, height = 960;
        // The software renderer: repeatable pixels for screenshots, and what runs with no
        // GPU (SDL's offscreen driver). Otherwise accelerated with vsync, falling back to
        // software when that cannot be had.
        bool software = false;
        // Drawing at the screen's full pixel density. Off where the front end draws in
        // software into a surface the size of the window (a browser page without WebGL,
        // whose canvas SDL would otherwise make larger than that surface).
        bool highDensity = true;
    };
    // Throws std::runtime_error with SDL's reason.
    explicit SdlWindow(Options options);
    SdlWindow() : SdlWindow(Options{}) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool vsync() const { return vsync_; }
    bool software() const { return software_; }
    // The display's refresh rate in Hz (60 when unknown): the pace without vsync.
    int refreshRate() const;

    void toggleFullscreen();

    // Window coordinates (what mouse events carry) to design units, through the letterbox
    // of the renderer's output (which is larger than the window on high-density screens).
    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 windowSize() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    bool fullscreen_ = false;
};

}  // namespace eng::sdl
