/*
 * Gives each test a headless runner and a player over one temporary environment. A test may write
 * a save first, then calls start(), acts through the player and reads the result back with
 * saved(). Calling start() again drops the running game but keeps the folder, so saves carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "board/CreateImageTile.h"
#include "board/MAINCreatorTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "tests/stress/GeneratedLevels.h"
#include "tests/support/TestEnvironment.h"
#include "tools/monkey/Monkey.h"

// The whole headless game on the generated levels and the test environment's empty data
// folder; start() is a new process on that folder.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() { GeneratedLevels::write(env.assets()); }
    // The player is built on the runner, so it has to go first, here and in start().
    ~GameFixture() override {
        player.reset();
        runner.reset();
    }

    void start(int screen = ScreenIndex::Language) {
        player.reset();
        runner.reset();
        // Runs between the old runner and the new one, so neither lives across the reset.
        env.restartProcess();
        runner = std::make_unique<eng::HeadlessRunner>();
        registerScreens(runner->runtime());
        player = std::make_unique<eng::Player>(*runner);
        runner->runtime().openScreen(screen);
        runner->stepFrames(2);
    }
    eng::Runtime& runtime() { return runner->runtime(); }
    static SaveValue saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }
    const TestEnvironment& folder() const { return env; }

    // Declared first, so it outlives the runner and the player.
    TestEnvironment env{TestEnvironment::Assets::Own, TestEnvironment::Ads::Offline};
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};
