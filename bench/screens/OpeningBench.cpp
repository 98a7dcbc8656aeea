// The board's opening as a phone's browser draws it, on an offscreen canvas of a phone's
// pixels (390 x 844 at density 3), on one thread as in the browser: from the request to open
// level 1's board, every frame until the board is still (its tiles appearing, the rules
// window growing and fading in), on a canvas that has drawn nothing yet. Argument 0: no
// picture decoded before; 1: the level's pictures decoded ahead, as the browser does while
// the level list shows. The frames that count are the slowest ones.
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

void BM_BoardOpeningFrames(benchmark::State& state) {
    bench::world();
    LevelBulding::indexT = 0;  // level 1 opens with its rules window
    LevelBulding::translateTextLevel = "level 1";
    const bool ahead = state.range(0) == 1;
    std::vector<double> frames;
    double worst = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto phone = std::make_unique<PhoneCanvas>();
        frames.clear();
        if (ahead)
            for (const auto& path : LevelAssets::pictures(0))
                static_cast<eng::sdl::SdlRenderer&>(phone->canvas.renderer()).decodePictureAhead(path);
        state.ResumeTiming();
        phone->runtime.openScreen(ScreenIndex::Board);
        // Until a quarter second passes without a frame drawn, four seconds at most.
        for (int still = 0, n = 0; still < 15 && n < 240; ++n) {
            const auto start = std::chrono::steady_clock::now();
            phone->runtime.step(1.0f / 60);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (phone->runtime.drewLastStep()) {
                frames.push_back(took.count());
                still = 0;
            } else {
                ++still;
            }
        }
        state.PauseTiming();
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
    state.counters["worst_ms"] = worst;
    state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.counters["mean_ms"] = total / static_cast<double>(frames.size() * state.iterations());
}
BENCHMARK(BM_BoardOpeningFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
