#pragma once
#include <gtest/gtest.h>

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
#include "tests/support/TestEnvironment.h"
#include "ui/Click.h"

// A headless runtime on the test environment's fresh data folder and the shipped assets,
// with the process statics as a new process has them.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<eng::HeadlessRunner>();
        player = std::make_unique<eng::Player>(*runner);
    }
    void TearDown() override {
        player.reset();
        runner.reset();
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

    TestEnvironment env{TestEnvironment::Assets::Shipped, TestEnvironment::Ads::Offline};
    std::unique_ptr<eng::HeadlessRunner> runner;
    std::unique_ptr<eng::Player> player;
};
