#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Pictures decoded with SDL_image on first use and kept by path while they are drawn: a
// picture not drawn for a while is dropped at the end of a frame (a session goes through
// hundreds of photographs, a megabyte each once decoded). A picture that cannot be decoded
// is logged once and then drawn as nothing.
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
    void endFrame();
    size_t size() const { return pictures_.size(); }

    static constexpr long kKeepFrames = 120;

private:
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> pictures_;
    long frame_ = 0;
};

}  // namespace eng::sdl
