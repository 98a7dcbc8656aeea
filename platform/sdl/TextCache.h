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
// while are dropped at the end of a frame. A line with a rim is rendered with it into one
// picture, so a rimmed label costs what a plain one does once it is cached, and fades as
// one piece.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Font& font) : renderer_(renderer), font_(font) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // A dark outline under the glyphs, in pixels; outline 0 is none.
    struct Rim {
        int outline = 0;
        int drop = 0;            // the outline again this much lower, as a shadow
        uint32_t argb = 0;       // 0xAARRGGBB of the outline
        uint8_t dropAlpha = 0;   // the shadow's opacity
        bool operator==(const Rim&) const = default;
    };
    struct Line {
        // With keepSurfaces the surface alone, the texture made when a draw first needs it;
        // else the texture alone. Both null for an empty or unrenderable line.
        mutable SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        bool ok() const { return texture || surface; }
        uint64_t id = 0;  // this rendering's own number, never reused
        int width = 0, height = 0;       // pixels of the texture
        // The glyphs' own box inside the texture (the rest is rim): text is placed by it.
        int glyphX = 0, glyphY = 0, glyphWidth = 0, glyphHeight = 0;
    };
    // `rgb` is 0xRRGGBB: baked in, since modulating colours slows the software blitter.
    const Line& get(const std::string& text, int pixels, uint32_t rgb, const Rim& rim);
    const Line& get(const std::string& text, int pixels, uint32_t rgb) { return get(text, pixels, rgb, Rim()); }
    // The line get() rendered, changing nothing (null when there is none), its key built in
    // `key`: safe from several threads at once, each with a buffer of its own, while nothing
    // else uses the cache.
    const Line* find(const std::string& text, int pixels, uint32_t rgb, const Rim& rim, std::string& key) const;
    void endFrame();
    // Keep each line's pixels beside its texture, for drawing into memory directly.
    void keepSurfaces(bool keep) { keepSurfaces_ = keep; }
    size_t size() const { return lines_.size(); }

    static constexpr long kKeepFrames = 120;
    // Lines not drawn for kKeepFrames go once there are 512 of them or they hold this much.
    static constexpr size_t kKeepBytes = size_t{2} << 20;
    static constexpr long kKeepFramesOverBudget = 10;
    static constexpr int kMargin = 1;  // transparent pixels round every line

private:
    struct Entry {
        Line line;
        long lastUsed = 0;
    };
    // The line in `rgb` with `rim` under it, as one ARGB8888 surface (null on failure).
    SDL_Surface* render(const std::string& text, int pixels, uint32_t rgb, const Rim& rim, Line& line);
    static void makeKey(std::string& key, const std::string& text, int pixels, uint32_t rgb, const Rim& rim);
    SDL_Renderer* renderer_;
    Font& font_;
    std::unordered_map<std::string, Entry> lines_;
    std::string key_;  // the key being looked up, its buffer reused
    size_t bytes_ = 0;  // the pixels of every line held
    uint64_t rendered_ = 0;
    static size_t bytesOf(const Line& line) { return static_cast<size_t>(line.width) * line.height * 4; }
    long frame_ = 0;
    bool keepSurfaces_ = false;
};

}  // namespace eng::sdl
