// Busy board frames drawn in software at 1080 x 1920, each timed against one opaque fill of
// a canvas of the same size in the same run, so the figure is a ratio that a loaded machine
// moves much less than the times themselves: "frame/fill" is what a frame costs in passes
// over the pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "board/EntryFeedback.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "engine/components/Animator.h"
#include "platform/sdl/SurfaceBlitter.h"
#include "tools/autoplay/BoardSolver.h"
#include "GameWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Plays the solver's moves until one more word is solved (its tiles start their flight);
// false when the board has none left.
bool solveOneWord(bench::Drawn& drawn) {
    MAINCreatorTiles* main = BoardSolver::board(drawn.runtime);
    if (!main) return false;
    const int before = main->AC;
    for (int i = 0; i < 600 && main->AC == before; ++i) {
        BoardSolver::Move move = BoardSolver::next(drawn.runtime);
        if (move.kind != BoardSolver::Move::Kind::None) drawn.input.queue.push_back(move.event);
        drawn.runtime.step(1.0f / 60);
    }
    return main->AC != before;
}

// The board of the level with none of its words solved yet.
void openBoard(bench::Drawn& drawn) {
    bench::freshSave();
    drawn.runtime.openScreen(ScreenIndex::Board);
    for (int i = 0; i < 90; ++i) drawn.runtime.step(1.0f / 60);
}

constexpr int kWordsPerBoard = 3;

// Argument 1: every tile's appear clip restarted every half second. 4: the answers to
// entries all at once, restarted every half second: a right word's tiles flying to its
// photo, the field's wrong-entry shake and the rising coins, and the grid's shuffle.
// `bands` as SdlRenderer::setBands: 0 lets the renderer choose.
void busyFrames(benchmark::State& state, int bands) {
    bench::world();
    bench::Drawn drawn;
    drawn.canvas.setBands(bands);
    openBoard(drawn);
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, drawn.canvas.width(), drawn.canvas.height(), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    const eng::sdl::SurfaceBlitter::Box whole{0, 0, plain->w, plain->h};
    const long kind = state.range(0);
    Clock::duration frames{}, fills{};
    long frame = 0, counted = 0;
    int solved = 0;  // words solved on this board
    for (auto _ : state) {
        MAINCreatorTiles* main = BoardSolver::board(drawn.runtime);
        if (!main) {
            state.SkipWithError("no board");
            break;
        }
        if (frame % 30 == 0) {
            if (kind == 1) main->StartAnimationTile();
            if (kind == 4) {
                // The solving taps are frames of their own, not counted. A few words into a
                // board, with the grid shuffled each time, the solver may find no tile it can
                // reach: a fast frame makes many rounds, so a new board comes first.
                if (++solved > kWordsPerBoard) {
                    openBoard(drawn);
                    solved = 1;
                }
                if (!solveOneWord(drawn)) {
                    openBoard(drawn);
                    solved = 1;
                    if (!solveOneWord(drawn)) {
                        state.SkipWithError("no word solved on a new board");
                        break;
                    }
                }
                main = BoardSolver::board(drawn.runtime);
                if (auto* feedback = main->view().get<EntryFeedback>()) {
                    if (feedback->fieldAnimator) feedback->fieldAnimator->play(EntryFeedback::kWrongClip);
                    if (feedback->gainAnimator) feedback->gainAnimator->play(EntryFeedback::kGainClip);
                }
                if (main->get) main->get->ShuffleFree();
            }
        }
        ++frame;
        const auto t0 = Clock::now();
        drawn.runtime.step(1.0f / 60);
        benchmark::DoNotOptimize(drawn.canvas.pixel(540, 960));  // waits for the drawing to finish
        const auto t1 = Clock::now();
        eng::sdl::SurfaceBlitter::fill(plain, whole, whole, frame % 2 ? 0xFF204060u : 0xFF406020u);
        benchmark::DoNotOptimize(*static_cast<volatile uint32_t*>(plain->pixels));
        const auto t2 = Clock::now();
        frames += t1 - t0;
        fills += t2 - t1;
        ++counted;
        state.SetIterationTime(seconds(t1 - t0));
    }
    SDL_FreeSurface(plain);
    if (counted == 0) return;
    state.counters["fill_ms"] = 1e3 * seconds(fills) / static_cast<double>(counted);
    state.counters["frame/fill"] = seconds(frames) / seconds(fills);
    // Each costs the layer's items drawn twice: a frame that makes many is slow for that.
    state.counters["pictures/frame"] = static_cast<double>(drawn.canvas.layerPicturesMade()) / static_cast<double>(frame);
}
// The frame drawn in row bands on a few threads, as the desktop draws it, against a fill
// on one; and the same frames drawn in one band, on one thread.
void BM_BusyFrameAgainstFullFill(benchmark::State& state) { busyFrames(state, 0); }
void BM_BusyFrameInOneBandAgainstFullFill(benchmark::State& state) { busyFrames(state, 1); }
BENCHMARK(BM_BusyFrameAgainstFullFill)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameInOneBandAgainstFullFill)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
