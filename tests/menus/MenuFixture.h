#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/LangList.h"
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

// The game's real screens on a headless runtime over the test environment's empty data
// folder and the shipped assets, with the process-wide values as a new process has them.
// Nothing is opened until open() is called.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override { boot(); }
    void TearDown() override {
        player.reset();
        runner.reset();
    }

    // A new runtime with every screen registered (the save folder stays).
    void boot() {
        player.reset();
        runner.reset();
        runner = std::make_unique<eng::HeadlessRunner>();
        registerScreens(runner->runtime());
        player = std::make_unique<eng::Player>(*runner);
    }
    // The game quits and starts again on the same data folder.
    void restart() {
        player.reset();
        runner.reset();
        env.restartProcess();
        boot();
    }

    // Opens a screen as the app does and lets it start.
    void open(int screen) {
        runtime().openScreen(screen);
        runner->stepFrames(2);
    }

    eng::Runtime& runtime() { return runner->runtime(); }
    int screen() { return runtime().currentScreen(); }
    eng::View& view(const std::string& name) {
        eng::View* v = player->view(name);
        if (!v) throw std::runtime_error("no view \"" + name + "\"");
        return *v;
    }
    bool shown(const std::string& name) {
        eng::View* v = player->view(name);
        return v && v->activeInHierarchy();
    }

    static bool saveExists() { return eng::Files::exists(SavesXMLLogic::savePath()); }
    static SaveValue saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }
    static void writeSave(const SaveValue& s) { s.ValueSave(); }
    static std::string saveBytes() { return eng::Files::readAll(SavesXMLLogic::savePath()).value_or(""); }

    TestEnvironment env{TestEnvironment::Assets::Shipped, TestEnvironment::Ads::Offline};
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};
