// The board's opening as a phone's browser draws it, on an offscreen canvas of a phone's
// pixels (390 x 844 at density 3), on one thread as in the browser: from the request to open
// level 1's board, every frame until the board is still (its tiles appearing, the rules
// window growing and fading in). Argument 0: on a canvas that has drawn nothing yet; 1: the
// level's pictures decoded ahead, as the browser does while the level list shows; 2: the
// board opened again from the level list, as a player going back and forth does. The
// frames that count are the slowest ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "../game/GameWorld.h"
#include "level/LevelAssets.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

constexpr int kPhoneWidth = 1170, kPhoneHeight = 2532;

struct PhoneCanvas {
    PhoneCanvas()
        : canvas(eng::sdl::OffscreenCanvas::fontIn(bench::kAssets), kPhoneWidth, kPhoneHeight),
          runtime(eng::Backends{&canvas.renderer(), &input, &canvas.metrics(), nullptr}) {
        registerScreens(runtime);
        canvas.setBands(1);
    }
    eng::sdl::OffscreenCanvas canvas;
    eng::ScriptedInput input;
    eng::Runtime runtime;
};

// Steps the runtime until a quarter second passes without a frame drawn (four seconds at
// most), adding each drawn frame's time to `frames`.
void untilStill(eng::Runtime& runtime, std::vector<double>& frames) {
    for (int still = 0, n = 0; still < 15 && n < 240; ++n) {
        const auto start = std::chrono::steady_clock::now();
        runtime.step(1.0f / 60);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (runtime.drewLastStep()) {
            frames.push_back(took.count());
            still = 0;
        } else {
            ++still;
        }
    }
}

void BM_BoardOpeningFrames(benchmark::State& state) {
    bench::world();
    LevelBulding::indexT = 0;  // level 1 opens with its rules window
    LevelBulding::translateTextLevel = "level 1";
    const bool ahead = state.range(0) >= 1, again = state.range(0) == 2;
    std::vector<double> frames;
    double worst = 0, total = 0;
    long made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto phone = std::make_unique<PhoneCanvas>();
        frames.clear();
        if (ahead)
            for (const auto& path : LevelAssets::pictures(0))
                static_cast<eng::sdl::SdlRenderer&>(phone->canvas.renderer()).decodePictureAhead(path);
        if (again) {
            std::vector<double> before;
            phone->runtime.openScreen(ScreenIndex::Board);
            untilStill(phone->runtime, before);
            phone->runtime.openScreen(ScreenIndex::LevelSelection);
            // The level list drawn for half a second, as its button's press clip and the
            // wait for the pictures are before the board opens again.
            for (int f = 0; f < 30; ++f) {
                phone->runtime.redraw();
                phone->runtime.step(1.0f / 60);
            }
            frames.clear();
        }
        const long madeBefore = phone->canvas.layerPicturesMade();
        state.ResumeTiming();
        phone->runtime.openScreen(ScreenIndex::Board);
        untilStill(phone->runtime, frames);
        state.PauseTiming();
        made = phone->canvas.layerPicturesMade() - madeBefore;
        phone.reset();
        state.ResumeTiming();
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) worst = std::max(worst, frames.back());
        for (double f : frames) total += f;
    }
    if (frames.empty()) {
        state.SkipWithError("the board drew no frame");
        return;
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["layer_pictures"] = static_cast<double>(made);  // made in the opening
    state.counters["worst_ms"] = worst;
    state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.counters["mean_ms"] = total / static_cast<double>(frames.size() * state.iterations());
}
BENCHMARK(BM_BoardOpeningFrames)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
