// The menu screens drawn offscreen in the shipped font, for a person to look at:
// PNGs under <build>/shots/menus/. A few assertions keep the texts inside their boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeContentFetch.h"
#include "FakeFileTransfer.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/links/Links.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "level/LevelAssets.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/TextInk.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextFitCheck.h"
#include "ui/Click.h"

namespace {

const std::string kShots = std::string(QUILLMERE_BINARY_DIR) + "/shots/menus/";
const char* const kCodes[] = {"en", "fr", "ru", "sp", "pt", "ge", "it"};

class MenuScreenshots : public ::testing::Test {
protected:
    void SetUp() override { eng::Random::seed(5); }  // fixed draws: the same pictures every run

    // Draws `screen` with `save` in the file, after the screen has settled, to `file`;
    // `tap` names a view to tap first (a window to open).
    // `thenTap` names a view in the window to tap after it.
    void shoot(int screen, const SaveValue& save, const std::string& file, const std::string& tap = "",
               int framesAfterTap = 60, const std::string& thenTap = "") {
        save.ValueSave();
        LangList::translate = save.languageCount < 0 ? 0 : save.languageCount;
        eng::sdl::OffscreenCanvas canvas(eng::sdl::OffscreenCanvas::fontIn(std::string(QUILLMERE_SOURCE_DIR) + "/assets"));
        // Stepped without drawing; only the settled frame is drawn.
        eng::ScriptedInput input;
        eng::Runtime runtime({nullptr, &input, &canvas.metrics(), nullptr});
        registerScreens(runtime);
        runtime.openScreen(screen);
        for (int i = 0; i < 60; ++i) runtime.step(1.0f / 60);
        ASSERT_EQ(runtime.currentScreen(), screen);
        for (const std::string& name : {tap, thenTap}) {
            if (name.empty()) continue;
            eng::View* v = runtime.findView(name);
            ASSERT_NE(v, nullptr) << name;
            input.queue.push_back({eng::InputEvent::Kind::Tap, v->screenRect().centre(), 0});
            for (int i = 0; i < framesAfterTap; ++i) runtime.step(1.0f / 60);
            ASSERT_EQ(runtime.currentScreen(), screen);
        }
        canvas.draw(runtime);
        std::string error;
        ASSERT_TRUE(canvas.savePng(kShots + file, &error)) << error;
        expectTextsFit(runtime.buildDrawList(), canvas.ink(), file);
    }

    TestEnvironment env{TestEnvironment::Assets::Shipped, TestEnvironment::Ads::Offline};
};

SaveValue player(int language, int completed, int solvedOfOpen = 0) {
    SaveValue s;
    s.languageCount = language;
    s.progress_ended_levels[language] = completed;
    for (int w = 0; w < solvedOfOpen; ++w) s.indexSolvedWords[language].push_back(w);
    return s;
}

}  // namespace

TEST_F(MenuScreenshots, LanguageWindow) { shoot(ScreenIndex::Language, SaveValue{}, "language.png"); }

TEST_F(MenuScreenshots, StartScreenInEveryLanguage) {
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(kCodes[lang]);
        SaveValue s = player(lang, 0);
        s.sizeTiles = lang == 2 ? 1 : 0;
        shoot(ScreenIndex::Start, s, std::string("start-") + kCodes[lang] + ".png");
    }
}

TEST_F(MenuScreenshots, LevelScreenAtZeroAndSevenCompletedInEveryLanguage) {
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::LevelSelection, player(lang, 0), std::string("levels-0-") + kCodes[lang] + ".png");
        shoot(ScreenIndex::LevelSelection, player(lang, 7, 3), std::string("levels-7-") + kCodes[lang] + ".png");
    }
}

TEST_F(MenuScreenshots, ResetWindowAndPleaseWait) {
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::LevelSelection, player(lang, 7), std::string("reset-") + kCodes[lang] + ".png",
              "ResetButton");
    }
    shoot(ScreenIndex::LevelSelection, player(2, 0), "pleasewait-ru.png", "LContent/LevelButton", 1);
}

// The line told when a link cannot be opened, over the start screen.
TEST_F(MenuScreenshots, LinkNoticeInEveryLanguage) {
    struct Refusing : eng::LinkOpener {
        bool open(const std::string&) override { return false; }
    } refusing;
    eng::Links::setOpener(&refusing);
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::Start, player(lang, 0), std::string("link-notice-") + kCodes[lang] + ".png", "MoreGames",
              20);
    }
    eng::Links::setOpener(nullptr);
}

// The save-file menu, where the front end can move files (the browser): its window in every
// language, and the line a refused file leaves in it.
TEST_F(MenuScreenshots, SaveFileWindowInEveryLanguage) {
    FakeFileTransfer transfer;
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::Start, player(lang, 0), std::string("savefile-") + kCodes[lang] + ".png", "SaveFileButton");
    }
    for (int lang : {0, 2, 5}) {
        SCOPED_TRACE(kCodes[lang]);
        transfer.picked = "not a save";
        shoot(ScreenIndex::Start, player(lang, 0), std::string("savefile-refused-") + kCodes[lang] + ".png",
              "SaveFileButton", 60, "LoadButton");
    }
}

// The please-wait panel where pictures are fetched (the browser): its bar fills as they come.
TEST_F(MenuScreenshots, PleaseWaitWhilePicturesAreFetched) {
    FakeContentFetch fetch;
    for (int level = 0; level < 50; ++level) {
        auto pictures = LevelAssets::pictures(level);
        fetch.arrive(pictures, level == 0 ? 4 : pictures.size());
    }
    shoot(ScreenIndex::LevelSelection, player(0, 0), "pleasewait-fetching-en.png", "LContent/LevelButton", 20);
}
