// One tile's picture (a clear margin, a rounded grey border, a white face, two thick black
// letters) drawn turned, as a shuffle draws every tile: with the picture's flat blocks and
// sampling every pixel, alternately in the same run, so the two compare on a busy machine.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/backend/Geometry.h"
#include "platform/sdl/AffineBlitter.h"
#include "platform/sdl/FlatBlocks.h"
#include "platform/sdl/LayerBlitter.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SurfaceBlitter.h"

namespace {

using eng::Affine;
using eng::sdl::AffineBlitter;
using eng::sdl::SurfaceBlitter;
using Clock = std::chrono::steady_clock;

SDL_Surface* argb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// The tile drawn over black and over white, combined as the renderer makes a layer's picture.
SDL_Surface* tilePicture() {
    constexpr int kW = 166, kH = 173;
    SDL_Surface* black = argb(kW, kH);
    SDL_Surface* white = argb(kW, kH);
    for (SDL_Surface* s : {black, white}) {
        const SurfaceBlitter::Box all{0, 0, kW, kH};
        SurfaceBlitter::fill(s, all, all, s == black ? 0xFF000000u : 0xFFFFFFFFu);
        AffineBlitter::fillRoundedRect(s, Affine{}, {3, 3, 160, 166}, 22, 0, 0xFFD4D4D4u, all);
        AffineBlitter::fillRoundedRect(s, Affine{}, {12.5f, 12.5f, 141, 138}, 16, 0, 0xFFFFFFFFu, all);
        for (float x : {48.3f, 88.6f}) {
            AffineBlitter::fillRoundedRect(s, Affine::translate(x, 62) * Affine::rotate(3), {0, 0, 9, 42}, 0, 0, 0xFF000000u, all);
            AffineBlitter::fillRoundedRect(s, Affine::translate(x, 100), {0, 0, 31, 5}, 0, 0, 0xFF000000u, all);
        }
    }
    eng::sdl::LayerCache::combine(black, white);
    SDL_FreeSurface(white);
    return black;
}

// Each iteration draws the tile twice, at the same angle: with its flat blocks, then sampling
// every pixel, each timed; "flat/sampled" is the first's time against the second's.
void BM_TurnedTileWithFlatBlocksAgainstSampled(benchmark::State& state) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* picture = tilePicture();
    const eng::sdl::FlatBlocks flat = eng::sdl::findFlatBlocks(picture);
    SDL_Surface* target = argb(1080, 400);
    const SurfaceBlitter::Box all{0, 0, 1080, 400};
    SurfaceBlitter::fill(target, all, all, 0xFF305070u);
    eng::sdl::LayerBlitter blitter;
    Clock::duration withAreas{}, sampled{};
    int k = 0;
    for (auto _ : state) {
        // A few angles of a shuffle's turn.
        const float degrees = 4.0f + 9.0f * static_cast<float>(k++ % 9);
        const Affine m = Affine::translate(300, 200) * Affine::rotate(degrees) * Affine::translate(-83, -86);
        const auto t0 = Clock::now();
        blitter.drawTurned(target, m, picture, 255, all, all, &flat);
        benchmark::DoNotOptimize(SurfaceBlitter::row(target, 200)[300]);
        const auto t1 = Clock::now();
        blitter.drawTurned(target, m, picture, 255, all, all);
        benchmark::DoNotOptimize(SurfaceBlitter::row(target, 200)[300]);
        const auto t2 = Clock::now();
        withAreas += t1 - t0, sampled += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["sampled_us"] = 1e6 * std::chrono::duration<double>(sampled).count() / static_cast<double>(state.iterations());
    state.counters["flat/sampled"] = std::chrono::duration<double>(withAreas).count() / std::chrono::duration<double>(sampled).count();
    SDL_FreeSurface(target);
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_TurnedTileWithFlatBlocksAgainstSampled)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FindFlatBlocks(benchmark::State& state) {
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* picture = tilePicture();
    for (auto _ : state) benchmark::DoNotOptimize(eng::sdl::findFlatBlocks(picture));
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_FindFlatBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
