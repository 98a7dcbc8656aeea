#pragma once
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// White, anti-aliased discs and rings that rounded rectangles are sliced from: a texture
// of (2R + 1) x (2R + 1) pixels whose quarters are the four corners and whose middle row
// and column are the straight edges' profile. One per radius and outline width in pixels.
class CornerTextures {
public:
    explicit CornerTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~CornerTextures();
    CornerTextures(const CornerTextures&) = delete;
    CornerTextures& operator=(const CornerTextures&) = delete;

    // `outline` 0: a filled disc; otherwise a ring `outline` pixels thick (less than radius).
    SDL_Texture* get(int radius, int outline);

    // Coverage (0..1) of pixel (x, y) of that (2R + 1)-pixel square. Also rounds pictures'
    // corners, so photos and tiles have the same curve.
    static float coverage(int x, int y, int radius, int outline);

    static constexpr int kMaxRadius = 512;

private:
    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, SDL_Texture*> textures_;
};

}  // namespace eng::sdl
