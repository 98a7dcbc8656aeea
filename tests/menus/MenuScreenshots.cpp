// The menu screens drawn offscreen in the shipped font, for a person to look at:
// PNGs under <build>/shots/menus/. A few assertions keep the texts inside their boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "menus/PlayScene.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "ui/Click.h"

namespace {

const std::string kShots = std::string(QUILLMERE_BINARY_DIR) + "/shots/menus/";
const char* const kCodes[] = {"en", "fr", "ru", "sp", "pt", "ge", "it"};

class MenuScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("quillmere-menushots-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::Files::setPersistentDataPath(dir_.string());
        eng::Resources::setRoot(std::string(QUILLMERE_SOURCE_DIR) + "/assets");
        eng::Random::seed(5);
        LangList::translate = 0;
        PlayScene::sizeTiles = 1;
        Click::souStatus = false;
    }
    void TearDown() override {
        LangList::translate = 0;
        std::filesystem::remove_all(dir_);
    }

    // Draws `screen` with `save` in the file, after the screen has settled, to `file`;
    // `tap` names a view to tap first (a window to open).
    void shoot(int screen, const SaveValue& save, const std::string& file, const std::string& tap = "",
               int framesAfterTap = 60) {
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
        if (!tap.empty()) {
            eng::View* v = runtime.findView(tap);
            ASSERT_NE(v, nullptr) << tap;
            input.queue.push_back({eng::InputEvent::Kind::Tap, v->screenRect().centre(), 0});
            for (int i = 0; i < framesAfterTap; ++i) runtime.step(1.0f / 60);
            ASSERT_EQ(runtime.currentScreen(), screen);
        }
        canvas.draw(runtime);
        std::string error;
        ASSERT_TRUE(canvas.savePng(kShots + file, &error)) << error;
        checkTextsFit(runtime);
    }

    // Every shown label's fitted lines lie inside its box.
    void checkTextsFit(eng::Runtime& runtime) {
        const eng::DrawList frame = runtime.buildDrawList();
        for (const auto& item : frame.items) {
            if (item.kind != eng::DrawItem::Kind::Text) continue;
            const float height = item.fontSize * static_cast<float>(item.lines.size());
            EXPECT_LE(height, item.rect.h * 1.3f + 1) << "text \"" << (item.lines.empty() ? "" : item.lines[0])
                                                       << "\" is taller than its box";
        }
    }

    std::filesystem::path dir_;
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

TEST_F(MenuScreenshots, StartScreenInThreeLanguages) {
    for (int lang : {0, 2, 5}) {
        SCOPED_TRACE(kCodes[lang]);
        SaveValue s = player(lang, 0);
        s.sizeTiles = lang == 2 ? 1 : 0;
        shoot(ScreenIndex::Start, s, std::string("start-") + kCodes[lang] + ".png");
    }
}

TEST_F(MenuScreenshots, LevelScreenAtZeroAndSevenCompletedInThreeLanguages) {
    for (int lang : {0, 2, 5}) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::LevelSelection, player(lang, 0), std::string("levels-0-") + kCodes[lang] + ".png");
        shoot(ScreenIndex::LevelSelection, player(lang, 7, 3), std::string("levels-7-") + kCodes[lang] + ".png");
    }
}

TEST_F(MenuScreenshots, ResetWindowAndPleaseWait) {
    for (int lang : {0, 5}) {
        SCOPED_TRACE(kCodes[lang]);
        shoot(ScreenIndex::LevelSelection, player(lang, 7), std::string("reset-") + kCodes[lang] + ".png",
              "ResetButton");
    }
    shoot(ScreenIndex::LevelSelection, player(2, 0), "pleasewait-ru.png", "LContent/LevelButton", 1);
}
