#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/LangList.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "platform/headless/Headless.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"
#include "ui/Click.h"

// A headless runtime on a fresh data folder holding a new player's save, with the process
// statics as a new process has them.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("quillmere-ui-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::Files::setPersistentDataPath(dir_.string());
        eng::Resources::setRoot(std::string(QUILLMERE_SOURCE_DIR) + "/assets");
        eng::Random::seed(7);
        LangList::translate = 0;
        Click::souStatus = false;
        runner = std::make_unique<eng::HeadlessRunner>();
        player = std::make_unique<eng::Player>(*runner);
    }
    void TearDown() override {
        player.reset();
        runner.reset();
        LangList::translate = 0;
        std::filesystem::remove_all(dir_);
    }

    eng::Runtime& runtime() { return runner->runtime(); }

    static SaveValue saved() {
        SaveValue s;
        s.LoadSave();
        return s;
    }
    static void writeSave(const SaveValue& s) { s.ValueSave(); }

    // The sounds started so far with this file name ("click.wav").
    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& p : runner->sound().played)
            if (p.sound.size() >= file.size() &&
                p.sound.compare(p.sound.size() - file.size(), file.size(), file) == 0)
                ++n;
        return n;
    }

    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;

private:
    std::filesystem::path dir_;
};
