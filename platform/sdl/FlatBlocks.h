#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng::sdl {

// Where bilinear sampling of a picture needs no texel: a sample whose texel before it lies
// at (ix, iy) mixes that texel with the ones right, below and diagonal, and where all four
// are one colour (a flat block) the mix is that colour, exactly. A turned tile is mostly flat
// blocks (its face, its border, the clear corners), so eight pixels sampling flat blocks of
// one colour are a plain fill, or nothing: found by reading one byte, the side of the square
// of such blocks from the one under the first sample's box, instead of mixing 32 texels.
struct FlatBlocks {
    int w = 0, h = 0;              // blocks: the picture's width and height less one
    std::vector<uint8_t> index;    // per block, row by row: 0, or 1 + its colour's place in `colours`
    std::vector<uint8_t> square;   // per block: the side of the largest square of flat blocks of
                                   // its colour with it at the top left (0 when not flat; 255 at most)
    std::vector<uint32_t> colours;  // at most 255
    bool empty() const { return colours.empty(); }
    size_t at(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); }
};

// The flat blocks of `picture` (ARGB8888); blocks of a colour past the 255th are left out.
FlatBlocks findFlatBlocks(const SDL_Surface* picture);

// A box of texels of `picture` all of alpha 255, grown from its middle ([x0, x1] x [y0, y1],
// inclusive; false when the middle texel is not opaque): a tile's face and border, whose
// pixels hide whatever lies under them once drawn.
struct OpaqueBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
bool findOpaqueBox(const SDL_Surface* picture, OpaqueBox& box);

}  // namespace eng::sdl
