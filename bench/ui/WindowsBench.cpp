#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/LangList.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "platform/headless/Headless.h"
#include "screens/Windows.h"
#include "ui/WindowsPrefab.h"

namespace {

using T = TranslateVariableText;

void BM_UpperCaseCaption(benchmark::State& state) {
    const std::string& text = T::m_close2[static_cast<size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(TextCase::upper(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UpperCaseCaption)->DenseRange(0, T::kLanguages - 1)->Unit(benchmark::kNanosecond);

// The rate window at level completion: built with the board, then shown with its clip; the
// frame it appears in binds its texts and fits the longest text of the game.
void BM_OpenRateWindow(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmere-bench-ui";
    std::filesystem::create_directories(dir);
    eng::Files::setPersistentDataPath(dir.string());
    LangList::translate = static_cast<int>(state.range(0));
    for (auto _ : state) {
        eng::HeadlessRunner runner;
        runner.runtime().registerScreen(0, [](eng::View& root) { buildRateWindow(root); });
        runner.runtime().openScreen(0);
        WindowsPrefab::ShowWindow(runner.runtime().findView("RateWindow"), "ratewindow_anim");
        runner.stepFrames(1);
        benchmark::DoNotOptimize(runner.renderer().last.items.data());
    }
    LangList::translate = 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenRateWindow)->Arg(2)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
