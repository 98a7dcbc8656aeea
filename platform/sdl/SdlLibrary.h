#pragma once

namespace eng::sdl {

// Keeps SDL, SDL_image and SDL_ttf initialised while any instance lives; `video` and
// `audio` add those subsystems. Instances nest (a test may hold a canvas and a window).
// Throws std::runtime_error with SDL's reason when a part cannot start.
class SdlLibrary {
public:
    struct Parts {
        bool video = false;
        bool audio = false;
        bool events = false;
    };
    SdlLibrary();
    explicit SdlLibrary(Parts parts);
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    // Software drawing must not sit on SDL's framebuffer acceleration, which quietly
    // backs the "software" renderer with a slow software OpenGL when there is no GPU.
    // Call before the window is created.
    static void preferSoftwareRendering();

private:
    Parts parts_;
};

}  // namespace eng::sdl
