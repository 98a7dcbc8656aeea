#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;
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
        // With keepSurfaces the surface alone, the texture made when a draw first needs it;
        // else the texture alone. Both null when the file could not be decoded.
        mutable SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        bool ok() const { return texture || surface; }
        int width = 0, height = 0;       // the picture's own pixels, inside the margin
        // Clear pixels round the picture in the texture, so that a turned picture's edges
        // filter into what lies below.
        int margin = 0;
        uint64_t id = 0;  // this decoding's own number, never reused
    };
    // With `cornerPixels` > 0, a copy whose corners are rounded by that radius, measured
    // in the picture's own pixels. With `maxSide` > 0 the picture is kept halved while both
    // its sides stay at least twice `maxSide`: a 512-pixel photograph drawn on a 160-unit
    // tile needs a quarter of its pixels (and its own pixels are then the halved ones).
    const Picture& get(const std::string& path, int cornerPixels = 0, int maxSide = 0);
    // The copy with rounded corners whose radius is `cornerFraction` of the picture's width,
    // decoded straight from the file: a photo shown only rounded is decoded (and held) once.
    const Picture& getRounded(const std::string& path, float cornerFraction, int maxSide = 0);
    // The pictures get() and getRounded() decoded, changing nothing (null when there is
    // none), their keys built in `key`: safe from several threads at once, each with a buffer
    // of its own, while nothing else uses the cache.
    const Picture* find(const std::string& path, int cornerPixels, int maxSide, std::string& key) const;
    const Picture* findRounded(const std::string& path, float cornerFraction, int maxSide, std::string& key) const;
    // Decodes the file at `path` now, for the first get() of it to take: the pictures of a
    // screen about to open, decoded in frames with time to spare instead of in its first
    // one. A picture decoded so and not taken within kKeepAheadFrames frames is let go.
    // Does nothing for a picture held already (in any look), or one that cannot be read
    // (get() logs it).
    void decodeAhead(const std::string& path);
    void endFrame();
    size_t size() const { return pictures_.size(); }
    size_t decodedAhead() const { return ahead_.size(); }
    // Keep each picture's pixels beside its texture, for drawing into memory directly.
    void keepSurfaces(bool keep) { keepSurfaces_ = keep; }
    // Decode pictures with their red and blue swapped (see SdlRenderer::swapRedAndBlue).
    void swapRedAndBlue(bool swap) { swapRedBlue_ = swap; }

    static constexpr long kKeepFrames = 120;
    static constexpr long kKeepAheadFrames = 600;
    static constexpr size_t kMostAhead = 48;  // about two levels' photographs

private:
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };
    // Decodes `path` into `entry`, rounding the corners by the radius `corner` gives for the
    // picture's width (none for 0).
    template <class Corner>
    const Picture& load(const std::string& key, const std::string& path, Corner corner, int maxSide);
    // The key of a look of `path` into key_: `kind` 0 for the plain picture, '#' for
    // corners of `value` pixels, '~' for corners of `value` / 65536 of the width.
    static void startKey(std::string& key, const std::string& path, char kind, long value, int maxSide);
    const Picture* found(const std::string& key) const;
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> pictures_;
    std::string key_;
    struct Ahead {
        SDL_Surface* pixels = nullptr;  // as canvasPixels() gives them
        long since = 0;
        bool swapped = false;  // red and blue, when decoded
    };
    std::unordered_map<std::string, Ahead> ahead_;  // by path
    // `decoded` (freed) in ARGB8888, its red and blue swapped when drawing so; null on failure.
    SDL_Surface* canvasPixels(SDL_Surface* decoded) const;
    // The picture at `path` as canvasPixels() gives it, now the caller's: what decodeAhead
    // made of it, else decoded now. Null when it cannot be decoded (SDL_GetError says why).
    SDL_Surface* decode(const std::string& path);
    bool held(const std::string& path) const;
    std::unordered_set<std::string> logged_;  // pictures that failed, each logged once
    long frame_ = 0;
    uint64_t decoded_ = 0;
    bool keepSurfaces_ = false;
    bool swapRedBlue_ = false;
};

}  // namespace eng::sdl
