/*
 * Compares turned drawing that uses precomputed flat blocks with turned drawing that samples
 * everywhere, and checks the block table itself. A tile picture is built in memory, findFlatBlocks
 * describes its one-colour areas, and LayerBlitter takes that description as an optional last
 * argument. The first test recomputes the table by brute force from the picture's texels; the
 * second draws the same tile both ways onto equal targets and expects no differing pixel. The
 * table describes one particular picture, so it is made after the picture is finished and used
 * only with it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/backend/Geometry.h"
#include "platform/sdl/AffineBlitter.h"
#include "platform/sdl/FlatBlocks.h"
#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SurfaceBlitter.h"

// A turned layer's flat blocks are drawn without sampling: every pixel must come out as the
// sampling draws it, at any angle, size, clip or alpha, and only blocks whose sampling gives
// their colour may be marked.
namespace {

using eng::Affine;
using eng::sdl::AffineBlitter;
using eng::sdl::SurfaceBlitter;
using Box = SurfaceBlitter::Box;

// The caller owns the surface and has to free it.
SDL_Surface* argb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// A tile as the renderer pictures a layer: drawn over black and over white and combined, a
// clear margin, a rounded border, a face (translucent if asked), two letters.
SDL_Surface* tile(int w, int h, uint32_t face) {
    // Both surfaces get the same shapes and differ only in what lies behind them. Where a shape is
    // opaque they agree, and where it is clear or translucent they differ, which is what lets the
    // two be combined into one picture with alpha.
    SDL_Surface* black = argb(w, h);
    SDL_Surface* white = argb(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (SDL_Surface* s : {black, white}) {
        const Box all{0, 0, w, h};
        SurfaceBlitter::fill(s, all, all, s == black ? 0xFF000000u : 0xFFFFFFFFu);
        AffineBlitter::fillRoundedRect(s, Affine{}, {2, 2, fw - 4, fh - 4}, fw / 7, 0, 0xFFD4D4D4u, all);
        AffineBlitter::fillRoundedRect(s, Affine{}, {fw * 0.08f, fh * 0.08f, fw * 0.84f, fh * 0.8f}, fw / 10, 0, face, all);
        // The slight turn gives this letter edges that do not follow the pixel rows, so there are
        // blended texels beside the flat ones.
        AffineBlitter::fillRoundedRect(s, Affine::translate(fw * 0.3f, fh * 0.35f) * Affine::rotate(4), {0, 0, fw * 0.06f, fh * 0.3f}, 0, 0,
                                       0xFF101010u, all);
        AffineBlitter::fillRoundedRect(s, Affine{}, {fw * 0.55f, fh * 0.4f, fw * 0.2f, fh * 0.2f}, fw * 0.1f, fw * 0.04f, 0xFF101010u, all);
    }
    // The result is left in the black surface, which is why the white one is freed here and the
    // black one goes to the caller.
    eng::sdl::LayerCache::combine(black, white);
    SDL_FreeSurface(white);
    return black;
}

uint32_t at(const SDL_Surface* s, int x, int y) { return SurfaceBlitter::row(s, y)[x]; }

TEST(FlatBlocks, MarkExactlyTheBlocksWhoseFourTexelsAreOneColourAndTheirSquares) {
    eng::sdl::SdlLibrary sdl;
    for (uint32_t face : {0xFFFFFFFFu, 0x80F0E0D0u}) {
        SDL_Surface* picture = tile(66, 53, face);
        const eng::sdl::FlatBlocks flat = eng::sdl::findFlatBlocks(picture);
        // A block is named by its top left texel and also needs the one to the right and the one
        // below, so there is one block fewer than texels each way: 66 by 53 texels give 65 by 52
        // blocks.
        ASSERT_EQ(flat.w, 65);
        ASSERT_EQ(flat.h, 52);
        long marked = 0;
        for (int y = 0; y < flat.h; ++y)
            for (int x = 0; x < flat.w; ++x) {
                const uint32_t c = at(picture, x, y);
                const bool one = c == at(picture, x + 1, y) && c == at(picture, x, y + 1) && c == at(picture, x + 1, y + 1);
                // Index 0 means the block is not flat; any other value i stands for colour i - 1
                // in the colour list.
                const uint8_t i = flat.index[flat.at(x, y)];
                ASSERT_EQ(i != 0, one) << "block " << x << "," << y;
                if (i != 0) {
                    ASSERT_EQ(flat.colours[i - 1u], c) << "block " << x << "," << y;
                }
                marked += i != 0;
                // The square from here: all its blocks of this one's colour, and one larger not.
                auto square = [&](int side) {
                    // Running past the edge counts as no square, so a stored square that touches
                    // the right or bottom edge passes the test that one larger must fail.
                    if (i == 0 || x + side > flat.w || y + side > flat.h) return false;
                    for (int dy = 0; dy < side; ++dy)
                        for (int dx = 0; dx < side; ++dx)
                            if (flat.index[flat.at(x + dx, y + dy)] != i) return false;
                    return true;
                };
                const int side = flat.square[flat.at(x, y)];
                // A side of 0 is accepted only for an unmarked block. A marked one must store the
                // largest square that starts at it, since a smaller side would let side + 1
                // succeed and a larger one would include a block of another index.
                ASSERT_TRUE(side == 0 ? i == 0 : square(side) && !square(side + 1)) << "block " << x << "," << y << " side " << side;
            }
        // The face and the border are most of a tile.
        EXPECT_GT(marked, 65 * 52 / 2) << std::hex << face;
        SDL_FreeSurface(picture);
    }
    // A picture of more colours than a byte can name: those past the 255th are sampled.
    SDL_Surface* many = argb(600, 3);
    // Columns come in pairs of one colour: 0 and 1 share the first, 2 and 3 the second, which
    // makes 300 colours. Blocks at even x are flat, and those at odd x straddle two colours.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 600; ++x) SurfaceBlitter::row(many, y)[x] = 0xFF000000u | static_cast<uint32_t>(x / 2);
    const eng::sdl::FlatBlocks flat = eng::sdl::findFlatBlocks(many);
    EXPECT_EQ(flat.colours.size(), 255u);
    for (int x = 0; x < flat.w; ++x) {
        const uint8_t i = flat.index[flat.at(x, 0)];
        if (i != 0) {
            EXPECT_EQ(flat.colours[i - 1u], at(many, x, 0));
        }
        // The 255th colour fills columns 508 and 509, so the block at 508 is the last one marked.
        // The block at 510 is just as flat but has no index left and stays 0.
        EXPECT_EQ(i != 0, x % 2 == 0 && x < 2 * 255) << x;
    }
    SDL_FreeSurface(many);
    EXPECT_TRUE(eng::sdl::findFlatBlocks(nullptr).empty());
    // A picture one texel wide has no right-hand neighbours and so no blocks, however tall it is.
    SDL_Surface* line = argb(1, 9);
    EXPECT_TRUE(eng::sdl::findFlatBlocks(line).empty());
    SDL_FreeSurface(line);
}

TEST(FlatBlocks, TurnedTileIsTheSameWithThemAsSampledEverywhere) {
    eng::sdl::SdlLibrary sdl;
    constexpr int kW = 260, kH = 230;
    // The point cx, cy is where the tile's centre lands on the target; fractions there shift the
    // sampling between texels. The clip is given as x, y, width and height.
    struct Case {
        int w, h;
        uint32_t face;
        float degrees, scale, cx, cy;
        uint8_t alpha;
        Box clip;
    } cases[] = {
        {166, 173, 0xFFFFFFFFu, 0, 1, 130, 115, 255, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, 90, 1, 130, 115, 255, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, 89.9f, 1, 130.3f, 115.6f, 255, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, 180, 0.83f, 130, 115, 255, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, 13, 1, 130.25f, 114.75f, 255, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, -37, 1.21f, 128.1f, 117.9f, 160, {0, 0, kW, kH}},
        {166, 173, 0x80F0E0D0u, 24, 1, 130, 115, 255, {0, 0, kW, kH}},    // a translucent face
        {166, 173, 0x80F0E0D0u, -8, 0.9f, 130, 115, 13, {0, 0, kW, kH}},
        {166, 173, 0xFFFFFFFFu, 31, 1, 130, 115, 255, {57, 41, 101, 97}},  // cut by its clip
        {166, 173, 0xFFFFFFFFu, 52, 1.3f, 20, 210, 255, {0, 0, kW, kH}},   // cut by the target's edges
        {166, 173, 0xFFFFFFFFu, 7, 2.6f, 130, 115, 255, {0, 0, kW, kH}},   // grown: long runs
        {40, 44, 0xFFFFFFFFu, 17, 0.27f, 130, 115, 255, {0, 0, kW, kH}},   // a tiny tile
        {64, 60, 0xFFFFFFFFu, 45, 0.5f, 60.5f, 70.5f, 200, {0, 0, kW, kH}},
    };
    for (const Case& c : cases) {
        SDL_Surface* picture = tile(c.w, c.h, c.face);
        const eng::sdl::FlatBlocks flat = eng::sdl::findFlatBlocks(picture);
        // Both targets start from the same opaque but uneven picture. Blending at the wrong place
        // or with the wrong alpha then shows up, which a plain background could hide.
        auto target = [] {
            SDL_Surface* s = argb(kW, kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) SurfaceBlitter::row(s, y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 2654435761u + y * 40503u) % 0xFFFFFFu;
            return s;
        };
        SDL_Surface* sampled = target();
        SDL_Surface* withFlat = target();
        // Read from right to left: the tile's centre moves to the origin, the tile is scaled and
        // turned there, and it is then moved to cx, cy.
        const Affine m = Affine::translate(c.cx, c.cy) * Affine::rotate(c.degrees) * Affine{c.scale, 0, 0, c.scale, 0, 0} *
                         Affine::translate(-c.w / 2.0f, -c.h / 2.0f);
        eng::sdl::LayerBlitter blitter;
        // Without the block table this draw samples everywhere and, in one piece, serves as the
        // reference. The other target is drawn in two parts that meet at row 101, so a run or
        // square that spills over the seam would blend twice and differ.
        blitter.drawTurned(sampled, m, picture, c.alpha, c.clip, {0, 0, kW, kH});
        // In two parts, as two bands draw it.
        for (const Box limit : {Box{0, 0, kW, 101}, Box{0, 101, kW, kH - 101}})
            blitter.drawTurned(withFlat, m, picture, c.alpha, c.clip, limit, &flat);
        // The counter rises for each differing pixel, but the position is stored only while it is
        // still 0, so the message names the first one in row order.
        int differ = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (at(sampled, x, y) != at(withFlat, x, y) && differ++ == 0) firstX = x, firstY = y;
        // A failed expectation lets the loop go on, so the surfaces below are still freed and the
        // remaining cases run.
        EXPECT_EQ(differ, 0) << c.degrees << " degrees, scale " << c.scale << ", first at " << firstX << "," << firstY;
        SDL_FreeSurface(sampled);
        SDL_FreeSurface(withFlat);
        SDL_FreeSurface(picture);
    }
}

}  // namespace
