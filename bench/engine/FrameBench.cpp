#include <benchmark/benchmark.h>

#include <string>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "platform/headless/Headless.h"

namespace {

// A board-like tree: 66 tiles of three views each (button with a face image, a caption
// label) in a grid, plus a header: 200 views, about a hundred labels and images.
struct Ticker : eng::Cloneable<Ticker, eng::Behaviour> {
    int frames = 0;
    void update(float) override { ++frames; }
};

void buildTree(eng::View& root) {
    eng::View& board = root.addChild("Board", {0, 0, 1080, 1920});
    board.add<Ticker>();
    eng::View& title = board.addChild("Title", {40, 40, 1000, 120});
    title.add<eng::Label>("УРОВЕНЬ 12 · niveau", 80);
    eng::View& grid = board.addChild("Grid", {0, 300, 1080, 1400});
    auto& layout = grid.add<eng::GridLayout>();
    layout.cellSize = {160, 160};
    layout.columns = 6;
    for (int i = 0; i < 66; ++i) {
        eng::View& tile = grid.addChild("Tile" + std::to_string(i));
        tile.add<eng::Image>(eng::Color{0.9f, 0.6f, 0.2f, 1}, 24);
        tile.add<eng::Button>();
        eng::View& face = tile.addChild("Face", {8, 8, 144, 144});
        face.add<eng::Image>(eng::Color::white(), 20);
        eng::View& text = tile.addChild("Text", {0, 0, 160, 160});
        text.add<eng::Label>(i % 2 ? "ша" : "qu", 70);
    }
}

void BM_HeadlessFrame200Views(benchmark::State& state) {
    eng::HeadlessRunner runner;
    buildTree(runner.runtime().root());
    runner.stepFrames(2);  // starts, first fit of every label
    for (auto _ : state) {
        runner.runtime().step(runner.frameTime());
        benchmark::DoNotOptimize(runner.renderer().last.items.data());
    }
    state.counters["draw items"] = static_cast<double>(runner.renderer().last.items.size());
}
BENCHMARK(BM_HeadlessFrame200Views)->Unit(benchmark::kMicrosecond);

}  // namespace
