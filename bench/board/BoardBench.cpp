// The board's figures: building a 20-word level (the word list and the save read, tiles and
// decoys made, solved words hidden, the grid shuffled) and one frame step with the word check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <fstream>
#include <memory>
#include <string>

#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "screens/BoardTiles.h"
#include "screens/Screens.h"

// Every allocation of the process is counted, so a frame can say how many it makes.
namespace {
std::atomic<long> g_allocations{0};
std::atomic<size_t> g_largest{0};
}  // namespace

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kLevel = 2;     // a 20-word level
constexpr int kBigLevel = 45;  // a made-up level of 1000 words, three slices each

// Words of six letters, all different: the 1000-word board's.
std::string bigWordList() {
    std::string out;
    for (int i = 0; i < 1000; ++i) {
        if (i > 0) out += ',';
        std::string w = "QW";
        for (int k = i, d = 0; d < 4; ++d, k /= 26) w += static_cast<char>('A' + k % 26);
        out += w;
    }
    return out;
}

const char* kWords =
    "HOUSE,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE,BREAD,CHAIR,CLOUD,FLOWER,HORSE,LEMON,PIANO,"
    "ROBOT,TIGER,WATCH";

// A data folder with a save in the middle of the level (five words solved, decoys drawn)
// and a resource folder holding the level with one picture file per word.
class World {
public:
    World() : dir_(std::filesystem::temp_directory_path() / ("quillmere-bench-board-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        auto level = dir_ / "assets" / LevelAssets::levelFolder(kLevel);
        std::filesystem::create_directories(level / "text");
        std::filesystem::create_directories(level / "image");
        std::filesystem::create_directories(dir_ / "data");
        std::ofstream(level / "text" / "en.txt") << kWords;
        for (int i = 0; i < 20; ++i) std::ofstream(level / "image" / (std::to_string(10 + i) + ".png")) << "png";
        auto big = dir_ / "assets" / LevelAssets::levelFolder(kBigLevel);
        std::filesystem::create_directories(big / "text");
        std::filesystem::create_directories(big / "image");
        std::ofstream(big / "text" / "en.txt") << bigWordList();
        for (int i = 0; i < 1000; ++i) std::ofstream(big / "image" / (std::to_string(10 + i) + ".png")) << "png";
        // An installed game's folders were written long ago, so the resources' listing of
        // them is kept between builds; freshly made ones are read again on every build for
        // their first seconds, which would make early and late runs differ.
        const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (auto folder : {level / "image", big / "image"}) std::filesystem::last_write_time(folder, longAgo);
        eng::Files::setPersistentDataPath((dir_ / "data").string());
        eng::Resources::setRoot((dir_ / "assets").string());
        eng::Random::seed(1);
        LangList::translate = 0;
        LevelBulding::indexT = kLevel;
        LevelBulding::translateTextLevel = "level 3";
        PlayScene::sizeTiles = 0;
        AdvertisingSdk::setCurrent(&ads_);
        SaveValue s;
        s.indexSolvedWords[0] = {1, 5, 9, 13, 17};
        s.falseName[0] = {"HO", "TR", "CA", "MO", "ST", "FI", "BR"};
        s.ValueSave();
    }
    ~World() {
        AdvertisingSdk::setCurrent(nullptr);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
    ScriptedAdvertisingSdk ads_;
};

World& world() {
    static World w;
    return w;
}

// The level a benchmark plays: 20 words (kLevel) or 1000 (kBigLevel).
void playLevelOf(int words) {
    world();
    LevelBulding::indexT = words > 20 ? kBigLevel : kLevel;
    LevelBulding::translateTextLevel = "level " + std::to_string(LevelBulding::indexT + 1);
}

// The board controller's view with its builders and grid, as the board screen wires it.
struct BareBoard {
    BareBoard() : holder("Board") {
        text = &holder.add<CreateTextTile>();
        image = &holder.add<CreateImageTile>();
        main = &holder.add<MAINCreatorTiles>();
        hints = &holder.add<GetHints>();
        auto& grid = holder.addChild("Grid", {35, 560, 1010, 1010});
        grid.add<eng::GridLayout>();
        field = &holder.addChild("field").add<eng::Label>();
        progress = &holder.addChild("progress").add<eng::Label>();
        coins = &holder.addChild("coins").add<eng::Label>();
        text->ParentTextTransform = image->ParentImageTransform = hints->transformChild = main->scroll = &grid;
        text->TileText = templates().letter;
        image->TileImage = templates().photo;
        text->field = field;
        main->lineProgress = progress;
        main->CoinsCount = coins;
        text->creatorTiles = image->creatorTiles = main;
        main->createText = text;
        main->createImage = image;
        main->get = hints;
    }
    struct Templates {
        eng::Template letter = BoardTiles::letterTile(BoardTiles::kStandard);
        eng::Template photo = BoardTiles::photoTile(BoardTiles::kStandard);
    };
    static Templates& templates() {
        static Templates t;
        return t;
    }
    eng::View holder;
    CreateTextTile* text;
    CreateImageTile* image;
    MAINCreatorTiles* main;
    GetHints* hints;
    eng::Label *field, *progress, *coins;
};

// StartCreate on a fresh board view: what the board does when it opens, less the screen.
// Target: under 3 ms for 1000 words.
void BM_BoardBuild(benchmark::State& state) {
    playLevelOf(static_cast<int>(state.range(0)));
    size_t tiles = 0;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BareBoard>();
        const long before = g_allocations.load();
        state.ResumeTiming();
        board->main->StartCreate();
        allocations = g_allocations.load() - before;
        tiles = board->main->TilesContainer.size();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_BoardBuild)->ArgName("words")->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The board screen opened in a headless runtime: its views, templates and windows built,
// the start sequence run, and the first frame laid out and listed for drawing.
void BM_BoardScreenOpen20Words(benchmark::State& state) {
    playLevelOf(20);
    eng::HeadlessRunner runner;
    runner.runtime().registerScreen(ScreenIndex::Board, buildBoardScreen);
    runner.runtime().registerScreen(ScreenIndex::LevelSelection, [](eng::View&) {});
    for (auto _ : state) {
        runner.runtime().openScreen(ScreenIndex::Board);
        runner.stepFrames(1);
        state.PauseTiming();
        runner.runtime().openScreen(ScreenIndex::LevelSelection);
        runner.stepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardScreenOpen20Words)->Unit(benchmark::kMicrosecond);

// The controller's frame step on a built 20-word board, the field holding three selected
// slices that match no word: the coin poll, the photo flags and the word check.
void BM_BoardFrameStep(benchmark::State& state) {
    playLevelOf(20);
    BareBoard board;
    board.main->StartCreate();
    board.text->Tpreslice = {"HO", "US", "X"};
    board.text->Fieldtext();
    for (auto _ : state) board.main->update(1.0f / 60);
    state.counters["words"] = static_cast<double>(board.text->Lname.size());
}
BENCHMARK(BM_BoardFrameStep)->Unit(benchmark::kMicrosecond);

// The board screen of a level of `words` words, opened and settled after a second.
void openSettledBoard(eng::HeadlessRunner& runner, int words) {
    playLevelOf(words);
    runner.runtime().registerScreen(ScreenIndex::Board, buildBoardScreen);
    runner.runtime().openScreen(ScreenIndex::Board);
    runner.stepFrames(60);
}

// A whole headless frame of the board screen (input, behaviours, routines, clips, layout and
// the draw list), for scale beside the controller's own step. Targets: under 20 us for 20
// words, under 1 ms for 1000.
void BM_BoardScreenFrame(benchmark::State& state) {
    eng::HeadlessRunner runner;
    openSettledBoard(runner, static_cast<int>(state.range(0)));
    // A steady frame: no allocation above 4 KB; the count is reported.
    const long before = g_allocations.load();
    g_largest = 0;
    runner.stepFrames(10);
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before) / 10;
    state.counters["largest_bytes"] = static_cast<double>(g_largest.load());
    for (auto _ : state) runner.stepFrames(1);
}
BENCHMARK(BM_BoardScreenFrame)->ArgName("words")->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame while the grid's tiles glide into a gap: a tile near the top leaves, and
// comes back, every 12 frames, so nearly every frame has every tile after it on its way.
// Held to the steady frame's targets.
void BM_BoardScreenGlideFrame(benchmark::State& state) {
    eng::HeadlessRunner runner;
    openSettledBoard(runner, static_cast<int>(state.range(0)));
    eng::View& leaving = runner.runtime().root().findPath("Board/Grid")->child(1);
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 12 == 0) leaving.setActive(!leaving.activeSelf());
        runner.stepFrames(1);
    }
}
BENCHMARK(BM_BoardScreenGlideFrame)->ArgName("words")->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
