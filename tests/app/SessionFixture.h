#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/ScrollArea.h"
#include "tests/support/GridAtRest.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"
#include "screens/Screens.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Click.h"

// Whole sessions of the game as the app runs them: every screen registered, the language
// screen opened first, on a data folder that starts empty. Each restart() is a new process on
// the same folder; the first start() is the test's. The levels are small hand-written ones (the headless runner never decodes
// their pictures), the advertising SDK is scripted.
class SessionFixture : public ::testing::Test {
protected:
    void TearDown() override {
        player.reset();
        runner.reset();
    }

    // A process starting: statics as new, every screen registered, the language screen first.
    void start() {
        player.reset();
        runner.reset();
        env.restartProcess();
        runner = std::make_unique<eng::HeadlessRunner>();
        registerScreens(runner->runtime());
        player = std::make_unique<eng::Player>(*runner);
        runtime().openScreen(ScreenIndex::Language);
        runner->stepFrames(2);
    }
    void restart() { start(); }

    // A level's word list in one language and one (empty) picture per word.
    void writeLevel(int level, const std::string& code, const std::vector<std::string>& words) {
        auto folder = env.assets() / ("level_" + std::to_string(level));
        std::filesystem::create_directories(folder / "text");
        std::filesystem::create_directories(folder / "image");
        std::string list;
        for (const auto& w : words) list += (list.empty() ? "" : ",") + w;
        std::ofstream(folder / "text" / (code + ".txt")) << list;
        for (size_t i = 0; i < words.size(); ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "%02zu.png", i);
            std::ofstream(folder / "image" / file);
        }
    }

    eng::Runtime& runtime() { return runner->runtime(); }
    int screen() { return runtime().currentScreen(); }
    bool shown(const std::string& name) {
        eng::View* v = player->view(name);
        return v && v->activeInHierarchy();
    }
    bool saveExists() const { return std::filesystem::exists(env.data() / "quillmere.brenholt"); }
    std::string saveBytes() const {
        std::ifstream in(env.data() / "quillmere.brenholt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static SaveValue saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }

    MAINCreatorTiles& board() { return *runtime().root().find("Board")->get<MAINCreatorTiles>(); }
    // Spells word `word` on the board, scrolling the grid to each slice first.
    void spell(int word) {
        std::vector<PrefabComponentTiles*> tiles;
        for (auto* t : board().TilesContainer)
            if (t->indexbutton == word && t->view().name().rfind("Tile", 0) == 0) tiles.push_back(t);
        ASSERT_FALSE(tiles.empty()) << "no tiles for word " << word;
        for (auto* t : tiles) {
            eng::View& grid = *board().scroll;
            runtime().layout();
            for (int i = 0; i < 60 && gridMoving(grid); ++i) runner->stepFrames(1);
            auto& area = *grid.get<eng::ScrollArea>();
            const eng::Rect r = t->view().rect;
            if (r.y < area.offset || r.y + r.h > area.offset + grid.rect.h) {
                eng::InputEvent wheel;
                wheel.kind = eng::InputEvent::Kind::Wheel;
                wheel.position = grid.screenRect().centre();
                wheel.amount = r.y - (grid.rect.h - r.h) / 2 - area.offset;
                runner->input().queue.push_back(wheel);
                runner->stepFrames(1);
            }
            player->tapView(t->view());
        }
        runner->stepSeconds(0.6f);
    }

    TestEnvironment env;
    ScriptedAdvertisingSdk& ads = env.ads;
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};
