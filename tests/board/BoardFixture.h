#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"
#include "screens/Screens.h"
#include "tests/support/GridAtRest.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Click.h"

// The ten words of the hand-written level 0.
inline const char* const kTenWords = "HOUSE,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE";

// The board screen in a headless runtime, on the test environment's fresh data folder
// holding a new player's save and a resource folder of hand-written levels. The process-wide
// values are a new process's, except the tile size, which the start screen has set from the
// new player's save (standard tiles) before any board opens. The advertising SDK is scripted.
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SaveValue fresh;
        PlayScene::sizeTiles = fresh.sizeTiles;
        fresh.ValueSave();

        runner = std::make_unique<eng::HeadlessRunner>();
        player = std::make_unique<eng::Player>(*runner);
        runtime().registerScreen(ScreenIndex::Board, [](eng::View& root) {
            buildBoardScreen(root);
            // The ad manager joins the board's controller view; tests need it for the videos.
            eng::View* board = root.find("Board");
            if (board && !board->get<AdsManager>()) board->add<AdsManager>();
        });
        runtime().registerScreen(ScreenIndex::LevelSelection, [](eng::View&) {});
    }

    void TearDown() override {
        player.reset();
        runner.reset();
    }

    eng::Runtime& runtime() { return runner->runtime(); }

    // A level's word list in a language ("en"), and one (empty) picture per word unless
    // `pictures` says otherwise; the headless runner never decodes them.
    void writeLevel(int level, const std::string& words, const std::string& language = "en",
                    int pictures = -1) {
        auto folder = env.assets() / LevelAssets::levelFolder(level);
        std::filesystem::create_directories(folder / "text");
        std::ofstream(folder / "text" / (language + ".txt")) << words;
        if (pictures < 0) pictures = static_cast<int>(std::count(words.begin(), words.end(), ',')) + 1;
        std::filesystem::create_directories(folder / "image");
        for (int i = 0; i < pictures; ++i) {
            char file[16];
            std::snprintf(file, sizeof file, "%02d.png", i);
            std::ofstream(folder / "image" / file);
        }
    }

    // Opens the board on `level` as the level screen does, and lets the tiles appear.
    void openBoard(int level) {
        LevelBulding::indexT = level;
        LevelBulding::translateTextLevel = "level " + std::to_string(level + 1);
        runtime().openScreen(ScreenIndex::Board);
        player->stepSeconds(0.6f);
    }
    // Level 0 of kTenWords with nine words solved and the rate button pressed long ago, open
    // on the board with its rules closed: spell(9) finishes it.
    void openLevelOneWordShort() {
        writeLevel(0, kTenWords);
        SaveValue s;
        s.rate = true;
        s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        s.ValueSave();
        openBoard(0);
        closeRules();
    }
    // Level index 0 opens with the rules window; the player closes it.
    void closeRules() {
        player->tap("Board/reglamentwindow/Card/Body/OkButton");
        player->stepSeconds(0.4f);
    }

    MAINCreatorTiles& board() { return *runtime().root().find("Board")->get<MAINCreatorTiles>(); }
    CreateTextTile& text() { return *board().createText; }
    CreateImageTile& image() { return *board().createImage; }
    GetHints& hints() { return *board().get; }

    // The letter tiles of a word, in slice order.
    std::vector<PrefabComponentTiles*> letterTiles(int word) {
        std::vector<PrefabComponentTiles*> out;
        for (auto* t : board().TilesContainer)
            if (t->indexbutton == word && t->view().name().rfind("Tile", 0) == 0) out.push_back(t);
        return out;
    }
    std::vector<PrefabComponentTiles*> decoys() { return letterTiles(PrefabComponentTiles::kDecoyIndex); }
    PrefabComponentTiles* photo(int word) {
        for (auto* t : board().TilesContainer)
            if (t->indexbutton == word && t->view().name().rfind("Photo", 0) == 0) return t;
        return nullptr;
    }
    static std::string label(const PrefabComponentTiles& t) { return t.tileText ? t.tileText->text : ""; }

    // Waits for the grid to stop moving, scrolls it with the wheel until the tile is in view,
    // then taps it.
    void tapTile(PrefabComponentTiles& tile) {
        bringIntoView(tile);
        player->tapView(tile.view());
    }
    // Lets the grid settle, then scrolls it with the wheel until the tile is in view.
    void bringIntoView(PrefabComponentTiles& tile) {
        eng::View& grid = *board().scroll;
        runtime().layout();
        for (int i = 0; i < 60 && gridMoving(grid); ++i) player->stepFrames(1);
        auto& area = *grid.get<eng::ScrollArea>();
        const eng::Rect r = tile.view().rect;
        if (r.y < area.offset || r.y + r.h > area.offset + grid.rect.h) {
            const float want = r.y - (grid.rect.h - r.h) / 2;
            eng::InputEvent wheel;
            wheel.kind = eng::InputEvent::Kind::Wheel;
            wheel.position = grid.screenRect().centre();
            wheel.amount = want - area.offset;
            runner->input().queue.push_back(wheel);
            player->stepFrames(1);
        }
    }
    // The photo farthest from the big picture's resting point, scrolled into view. Where the
    // photos lie is drawn anew for every seed, and the nearest one's flight can take too few
    // frames to be timed.
    PrefabComponentTiles& farthestPhoto() {
        const eng::Vec2 rest = image().podImage->view().worldPosition();
        auto distance = [&](PrefabComponentTiles* t) { return (t->view().worldPosition() - rest).length(); };
        PrefabComponentTiles* farthest = nullptr;
        for (auto* t : board().TilesContainer)
            if (t->view().name().rfind("Photo", 0) == 0 && (!farthest || distance(t) > distance(farthest)))
                farthest = t;
        bringIntoView(*farthest);
        return *farthest;
    }
    // Taps the word's slices in order.
    void spell(int word) {
        for (auto* t : letterTiles(word)) tapTile(*t);
    }
    // Opens the hints panel and takes an offer: 0 a slice, 1 a word, 2 the shuffle.
    void takeOffer(int offer) {
        player->tap("Board/BottomBar/HintButton");
        player->stepSeconds(0.5f);
        player->tap("Board/HintsPanel/Card/Body/Offer" + std::to_string(offer));
        player->stepSeconds(0.3f);
    }
    // Taps a photo, lets the picture land, then taps it to send it back to its tile.
    void viewPhoto(int word) {
        tapTile(*photo(word));
        player->stepSeconds(1.5f);
        player->tap("Board/BIGImageWindow");
        player->stepSeconds(1.5f);
    }

    // Level 12 of `words` with the first slice of `word` bought, open on the board with that
    // word's photo viewed: its slice run is open and the photo names `word` to credit.
    void openWithOneSliceBought(int word, const char* words = kTenWords) {
        writeLevel(12, words);
        SaveValue s;
        s.indexTakeHintSmall[0] = {word};
        s.iTHS[0] = {0};
        s.ValueSave();
        openBoard(12);
        viewPhoto(word);
    }

    std::string field() { return text().field->text; }
    std::string progress() { return board().lineProgress->text; }
    std::string coinsLabel() { return board().CoinsCount->text; }
    std::string hintLabel() { return hints().hintText->text; }
    static SaveValue saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }
    std::string saveBytes() const {
        std::ifstream in(env.data() / "quillmere.brenholt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static bool highlighted(const PrefabComponentTiles& t) {
        return t.imBorder->color == TranslateVariableText::borderColor[static_cast<size_t>(MAINCreatorTiles::colorIndex)];
    }
    static bool plain(const PrefabComponentTiles& t) { return t.imBorder->color == TranslateVariableText::grayBorder; }

    TestEnvironment env;
    eng::LogCapture& log = env.log;
    ScriptedAdvertisingSdk& ads = env.ads;
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};

