// The board's figures: building a 20-word level (the word list and the save read, tiles and
// decoys made, solved words hidden, the grid shuffled) and one frame step with the word check.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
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

namespace {

constexpr int kLevel = 2;  // a 20-word level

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
void BM_BoardBuild20Words(benchmark::State& state) {
    world();
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BareBoard>();
        state.ResumeTiming();
        board->main->StartCreate();
        tiles = board->main->TilesContainer.size();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_BoardBuild20Words)->Unit(benchmark::kMicrosecond);

// The board screen opened in a headless runtime: its views, templates and windows built,
// the start sequence run, and the first frame laid out and listed for drawing.
void BM_BoardScreenOpen20Words(benchmark::State& state) {
    world();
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
    world();
    BareBoard board;
    board.main->StartCreate();
    board.text->Tpreslice = {"HO", "US", "X"};
    board.text->Fieldtext();
    for (auto _ : state) board.main->update(1.0f / 60);
    state.counters["words"] = static_cast<double>(board.text->Lname.size());
}
BENCHMARK(BM_BoardFrameStep)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the board screen (input, behaviours, routines, clips, layout and
// the draw list), for scale beside the controller's own step.
void BM_BoardScreenFrame(benchmark::State& state) {
    world();
    eng::HeadlessRunner runner;
    runner.runtime().registerScreen(ScreenIndex::Board, buildBoardScreen);
    runner.runtime().openScreen(ScreenIndex::Board);
    runner.stepFrames(60);
    for (auto _ : state) runner.stepFrames(1);
}
BENCHMARK(BM_BoardScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
