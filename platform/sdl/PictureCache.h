#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Pictures decoded with SDL_image on first use and kept by path for the renderer's life.
// A picture that cannot be decoded is logged once and then drawn as nothing.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;  // null when the file could not be decoded
        int width = 0, height = 0;
    };
    // With `cornerPixels` > 0, a copy whose corners are rounded by that radius, measured
    // in the picture's own pixels.
    const Picture& get(const std::string& path, int cornerPixels = 0);

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace eng::sdl
