#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Whole rounded rectangles (or their borders) as textures of their drawn pixel size with a
// clear pixel all round, filtered linearly: drawn turned by a renderer that has no direct
// target (a GPU window), their edges blend into what lies below instead of stepping. The
// colour is baked in; the alpha is modulated. A zoom makes a new size each frame, so the
// set is small and simply cleared when it grows.
class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeTextures();
    ShapeTextures(const ShapeTextures&) = delete;
    ShapeTextures& operator=(const ShapeTextures&) = delete;

    // A `width` x `height` pixel shape with corners of `radius` pixels, only a border
    // `outline` pixels wide when that is > 0, in `rgb` (0xRRGGBB); the texture is two pixels
    // wider and higher. Null when it cannot be made.
    SDL_Texture* get(int width, int height, float radius, float outline, uint32_t rgb);

    static constexpr int kMargin = 1;
    static constexpr size_t kMaxShapes = 64;
    static constexpr int kMaxSide = 2048;

private:
    void clear();
    SDL_Renderer* renderer_;
    std::map<std::tuple<int, int, int, int, uint32_t>, SDL_Texture*> textures_;
};

}  // namespace eng::sdl
