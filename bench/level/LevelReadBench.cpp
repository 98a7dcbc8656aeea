// What the board's start costs in reading a level, and what one builder run costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/TranslateVariableText.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "level/MasterParse.h"
#include "level/builder/CreateTXT.h"

namespace {

void useShippedLevels() { eng::Resources::setRoot(QUILLMERE_SOURCE_DIR "/assets"); }

// One 20-word level's list in Russian (two-byte letters) and its picture folder, as the
// board's two builders read them when it opens.
void BM_ReadLevel(benchmark::State& state) {
    useShippedLevels();
    for (auto _ : state) {
        auto words = LevelAssets::readWordList(2, 2);
        auto pictures = LevelAssets::pictures(2);
        benchmark::DoNotOptimize(words);
        benchmark::DoNotOptimize(pictures);
    }
}
BENCHMARK(BM_ReadLevel);

// The master parse of one level for all seven languages.
void BM_MasterParseLevel(benchmark::State& state) {
    useShippedLevels();
    for (auto _ : state) {
        for (const auto& key : TranslateVariableText::m_langKey) {
            auto pieces = MasterParse::parseLevel(47, key);
            benchmark::DoNotOptimize(pieces);
        }
    }
}
BENCHMARK(BM_MasterParseLevel);

// A whole builder run over a copy of the 50 shipped levels' master files (350 lists).
void BM_BuildAllWordLists(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / "quillmere-bench-levels";
    fs::remove_all(copy);
    for (int n = 0; n < TranslateVariableText::kLevels; ++n) {
        std::string level = "level_" + std::to_string(n);
        fs::create_directories(copy / level / "text");
        fs::copy_file(fs::path(QUILLMERE_SOURCE_DIR "/assets/levels") / level / "text/words.txt",
                      copy / level / "text/words.txt");
    }
    eng::Resources::setRoot(copy.string());
    std::string folder = LevelAssets::folder();
    LevelAssets::setFolder("");
    for (auto _ : state) {
        CreateTXT builder;
        builder.max = TranslateVariableText::kLevels;
        builder.pt = copy.string() + "/level_";
        builder.RunPasses();
        if (builder.written != 350) state.SkipWithError("not every list was written");
    }
    LevelAssets::setFolder(folder);
    fs::remove_all(copy);
}
BENCHMARK(BM_BuildAllWordLists)->Unit(benchmark::kMillisecond);

}  // namespace
