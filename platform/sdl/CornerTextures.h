#pragma once
#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng::sdl {

// Anti-aliased discs and rings that rounded rectangles are sliced from: a texture of
// (2R + 1) x (2R + 1) pixels whose quarters are the four corners and whose middle row and
// column are the straight edges' profile. One per radius, outline width and colour: the
// colour is baked in because SDL's software blitter is several times slower when it has
// to modulate colours.
class CornerTextures {
public:
    explicit CornerTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~CornerTextures();
    CornerTextures(const CornerTextures&) = delete;
    CornerTextures& operator=(const CornerTextures&) = delete;

    // `outline` 0: a filled disc; otherwise a ring `outline` pixels thick (less than radius).
    // `rgb` is 0xRRGGBB.
    struct Corner {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // the same pixels, for drawing into memory directly
    };
    const Corner& get(int radius, int outline, uint32_t rgb = 0xFFFFFF);
    // The one get() made, changing nothing (null when there is none): safe from several
    // threads at once while nothing else uses the textures.
    const Corner* find(int radius, int outline, uint32_t rgb) const;

    // Coverage (0..1) of pixel (x, y) of that (2R + 1)-pixel square. Also rounds pictures'
    // corners, so photos and tiles have the same curve.
    static float coverage(int x, int y, int radius, int outline);

    static constexpr int kMaxRadius = 512;

private:
    SDL_Renderer* renderer_;
    void clear();
    std::map<std::tuple<int, int, uint32_t>, Corner> textures_;
};

}  // namespace eng::sdl
