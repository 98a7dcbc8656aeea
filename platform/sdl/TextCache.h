#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng::sdl {

class Font;

// Rendered lines of text, in their colour, kept while they are drawn: a label
// that shows the same text frame after frame is rendered once. Lines not drawn for a
// while are dropped at the end of a frame.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Font& font) : renderer_(renderer), font_(font) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty or unrenderable line
        SDL_Surface* surface = nullptr;  // the same pixels, kept only with keepSurfaces
        int width = 0, height = 0;       // pixels
    };
    // `rgb` is 0xRRGGBB: baked in, since modulating colours slows the software blitter.
    const Line& get(const std::string& text, int pixels, uint32_t rgb);
    void endFrame();
    // Keep each line's pixels beside its texture, for drawing into memory directly.
    void keepSurfaces(bool keep) { keepSurfaces_ = keep; }
    size_t size() const { return lines_.size(); }

    static constexpr long kKeepFrames = 120;

private:
    struct Entry {
        Line line;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    Font& font_;
    std::unordered_map<std::string, Entry> lines_;
    long frame_ = 0;
    bool keepSurfaces_ = false;
};

}  // namespace eng::sdl
