#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/Geometry.h"
#include "platform/sdl/FlatBlocks.h"
#include "platform/sdl/SurfaceBlitter.h"

struct SDL_Surface;

namespace eng::sdl {

// A layer's picture (ARGB8888, straight alpha) scaled and moved without turning, blended over
// an opaque ARGB8888 target in one pass: a tile growing or fading in. Sampled bilinearly with
// the colours weighted by their alpha, so rounded, antialiased edges keep their colour, and
// transparent texels all round the picture. Two passes per row: the two picture rows under it
// mixed into one, then that row stretched along x; the same integer arithmetic with or
// without AVX2, so the pixels are the same on every machine. Keeps its row buffers.
class LayerBlitter {
public:
    using Box = SurfaceBlitter::Box;
    // Whether this machine runs the vectorised passes (AVX2, or WebAssembly's vectors in the
    // browser): without, a layer's picture would cost more than drawing its items one by
    // one, and layers are drawn so.
    static bool vectorised();
    // Whether drawTurned is faster with a picture's flat blocks than without: with AVX2,
    // whose texel pairs cost more to fetch; not in the browser, whose plain loads of them
    // cost less than the test (measured there).
    static bool takesFlatBlocks();
    // Picture pixel (u, v) lands on target pixel (sx * u + tx, sy * v + ty); sx, sy > 0.
    // Each texel's colour and alpha are scaled by `alpha`. Only pixels inside `clip` and
    // `limit` are written, each the same whatever those boxes are.
    void drawScaled(SDL_Surface* target, float sx, float sy, float tx, float ty, const SDL_Surface* source,
                    uint8_t alpha, Box clip, Box limit);
    // The same picture through any map `toPixels` (picture pixels to target pixels), turned:
    // sampled as drawScaled samples, each texel fetched as one of a pair, where the row's
    // sampling starts set by `clip` alone. The picture's outermost texels must be clear, as
    // a layer's picture has them: samples reaching past them are not drawn. With `flat`
    // (findFlatBlocks of the picture), samples of its flat blocks are drawn without reading
    // texels: the same pixels, sooner.
    void drawTurned(SDL_Surface* target, const Affine& toPixels, const SDL_Surface* source, uint8_t alpha, Box clip,
                    Box limit, const FlatBlocks* flat = nullptr);

    // The target pixels along an axis (scale and offset as drawScaled's) whose samples take
    // both their texels from [t0, t1]: [first, last], false when none.
    static bool pixelsWithin(float scale, float offset, int t0, int t1, int& first, int& last);

private:
    // Kept between calls: where each column samples, the mixed row, a clear row.
    std::vector<int32_t> at_;
    std::vector<uint32_t> weight_, mixed_, clear_;
};

}  // namespace eng::sdl
