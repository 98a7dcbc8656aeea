// The whole game's figures with its real content, drawn by the SDL software renderer into an
// offscreen canvas: opening a 20-word level with its pictures, and one frame of a busy board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/CreateTextTile.h"
#include "board/EntryFeedback.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "GameWorld.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "board/PrefabComponentTiles.h"
#include "engine/components/Animator.h"
#include "engine/components/Label.h"
#include "tools/autoplay/BoardSolver.h"
#include "tools/autoplay/TapTargets.h"

namespace {

using bench::Drawn;
using bench::world;

// From the request to open the board to its first frame on the canvas: the screen built, the
// word list read, the tiles made and shuffled, and every picture in sight decoded and drawn.
void BM_OpenTwentyWordLevelWithPictures(benchmark::State& state) {
    world();
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drawn = std::make_unique<Drawn>();
        state.ResumeTiming();
        drawn->runtime.openScreen(ScreenIndex::Board);
        drawn->runtime.step(1.0f / 60);
        state.PauseTiming();
        if (auto* main = BoardSolver::board(drawn->runtime)) tiles = main->TilesContainer.size();
        drawn.reset();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_OpenTwentyWordLevelWithPictures)->Unit(benchmark::kMillisecond);

// One frame of a busy 20-word board drawn in software at 1080 x 1920: every tile playing its
// appear clip again (restarted every half second), three slices selected, pictures decoded.
void BM_BusyBoardFrameInSoftware(benchmark::State& state) {
    world();
    Drawn drawn;
    drawn.runtime.openScreen(ScreenIndex::Board);
    for (int i = 0; i < 90; ++i) drawn.runtime.step(1.0f / 60);
    MAINCreatorTiles* main = BoardSolver::board(drawn.runtime);
    if (!main || !main->createText) {
        state.SkipWithError("no board");
        return;
    }
    // Three slices selected that spell nothing yet (the last three letter tiles in sight).
    int selected = 0;
    for (auto it = main->TilesContainer.rbegin(); it != main->TilesContainer.rend() && selected < 3; ++it) {
        eng::View& tile = (*it)->view();
        if ((*it)->tileText && !(*it)->tileText->text.empty() && TapTargets::reachable(drawn.runtime, tile)) {
            drawn.input.queue.push_back(TapTargets::tapOn(tile));
            drawn.runtime.step(1.0f / 60);
            ++selected;
        }
    }
    const long kind = state.range(0);
    EntryFeedback* feedback = main->view().get<EntryFeedback>();
    long frame = 0;
    for (auto _ : state) {
        if (kind == 1 && frame % 30 == 0) main->StartAnimationTile();
        if (kind == 3 && frame % 30 == 0 && feedback) {
            // The answers to entries on top of the tiles' clips: the field shakes and flashes,
            // "+N" rises to the coin pill.
            main->StartAnimationTile();
            if (feedback->fieldAnimator) feedback->fieldAnimator->play(EntryFeedback::kWrongClip);
            if (feedback->gainAnimator) feedback->gainAnimator->play(EntryFeedback::kGainClip);
        }
        if (kind == 2 && frame % 22 == 0 && main->get) main->get->ShuffleFree();
        ++frame;
        drawn.runtime.step(1.0f / 60);
    }
    state.counters["tiles"] = static_cast<double>(main->TilesContainer.size());
    state.counters["selected"] = static_cast<double>(main->createText->Tpreslice.size());
}
// Argument 1: the tiles' clips restarted every half second; 2: the grid shuffled over and
// over, so every tile is turned (drawn with smooth edges) most of the time; 3: as 1 with the
// wrong-entry shake and the rising coins playing too; 0: at rest.
BENCHMARK(BM_BusyBoardFrameInSoftware)->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
