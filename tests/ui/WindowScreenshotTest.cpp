#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextFitter.h"
#include "menus/LevelBulding.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/TextInk.h"
#include "save/SaveValue.h"
#include "screens/SoundView.h"
#include "ui/ButtonSoundLogic.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TextFitCheck.h"
#include "ui/WindowsPrefab.h"

// The rules, rate and victory windows in every language, drawn offscreen in the game's font
// to build/shots/windows/<window>-<language>.png. Every text must fit its box at a readable
// size: nothing clipped, nothing spilling out of its button or card.
namespace {

using T = TranslateVariableText;

// Below this a phone player squints (design units; the window shows about half of them).
constexpr float kReadable = 34;

struct WindowCase {
    const char* name;
    const char* clip;
    std::function<void(eng::View&)> build;
    const char* window;  // shown with `clip`; null: the pieces are on screen from the start
    int texts;           // labels with text it shows
};

const WindowCase kWindows[] = {
    {"rules", "reglamentwindow_anim", [](eng::View& r) { buildRulesWindow(r); }, "reglamentwindow", 3},
    {"rate", "ratewindow_anim", [](eng::View& r) { buildRateWindow(r); }, "RateWindow", 4},
    {"victory", "", [](eng::View& r) { buildVictoryWindow(r, [] {}); }, "winVictory", 3},
    {"pleasewait", "", [](eng::View& r) { buildPleaseWaitPanel(r); }, "pleasewait", 1},
    {"start-pieces", "",
     [](eng::View& r) {
         addMoreGamesButton(r, {190, 1560, 700, 150});
         addSoundSwitch(r, {880, 230, 160, 160});
     },
     nullptr, 1},
};

// Something board-like behind the dimmer, so the picture shows the window in its place.
void addBackdrop(eng::View& root) {
    auto& band = root.addChild("Top", {0, 0, eng::kDesignWidth, 200});
    band.add<eng::Image>(Style::backgroundTop);
    for (int i = 0; i < 24; ++i) {
        auto& tile = root.addChild("Tile" + std::to_string(i),
                                   {60.0f + 165.0f * (i % 6), 900.0f + 165.0f * (i / 6), 150, 150});
        tile.add<eng::Image>(i % 5 == 0 ? T::color[i % 8] : Style::card, Style::radius);
        tile.addChild("Text", {0, 0, 150, 150}).add<eng::Label>("ка", 64, Style::ink);
    }
}

class ScreenshotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Random::seed(11);  // fixed draws: the same pictures every run
        SaveValue{}.ValueSave();  // the sound switch reads it
    }

    TestEnvironment env{TestEnvironment::Assets::Shipped, TestEnvironment::Ads::Offline};
};

class WindowScreenshot : public ScreenshotFixture, public ::testing::WithParamInterface<int> {};

std::string describe(const eng::DrawItem& item) {
    std::ostringstream s;
    for (auto& l : item.lines) s << "[" << l << "]";
    s << " at " << item.fontSize << " in " << item.rect.w << "x" << item.rect.h;
    return s.str();
}

}  // namespace

TEST_P(WindowScreenshot, EveryTextFitsItsBox) {
    const int lang = GetParam();
    LangList::translate = lang;
    LevelBulding::translateTextLevel = T::m_level[lang] + " 12";
    eng::sdl::OffscreenCanvas canvas(
        eng::sdl::OffscreenCanvas::fontIn(std::string(QUILLMERE_SOURCE_DIR) + "/assets"));

    for (const auto& w : kWindows) {
        SCOPED_TRACE(std::string(w.name) + " in " + T::fileName[lang]);
        // Frames are drawn once, at the end: the software renderer is slow at full size.
        eng::Runtime runtime({nullptr, nullptr, &canvas.metrics(), nullptr});
        runtime.registerScreen(0, [&w](eng::View& root) {
            addBackdrop(root);
            w.build(root);
        });
        runtime.openScreen(0);
        runtime.step(1 / 60.f);
        if (w.window) WindowsPrefab::ShowWindow(runtime.findView(w.window), w.clip);
        for (int i = 0; i < 60; ++i) runtime.step(1 / 60.f);  // past the entrance clip
        const eng::DrawList frame = runtime.buildDrawList();
        canvas.draw(frame);

        const std::string png = std::string(QUILLMERE_BINARY_DIR) + "/shots/windows/" + w.name +
                                "-" + T::fileName[lang] + ".png";
        std::string error;
        EXPECT_TRUE(canvas.savePng(png, &error)) << error;

        int texts = 0;
        for (const auto& item : frame.items) {
            if (item.kind != eng::DrawItem::Kind::Text || item.rect.y < 200) continue;  // backdrop band
            if (item.lines.size() == 1 && item.lines[0] == "ка") continue;             // backdrop tiles
            ++texts;
            EXPECT_GE(item.fontSize, kReadable) << describe(item);
            EXPECT_TRUE(item.transform.isIdentity()) << "the entrance clip has ended";
        }
        EXPECT_EQ(texts, w.texts) << "every text of the window is drawn";
        expectTextsFit(frame, canvas.ink(), std::string(w.name) + "-" + T::fileName[lang]);
    }
}

// The screenshot shows one praise drawn at random; every other one must fit as well.
TEST_P(WindowScreenshot, EveryPraiseFitsThePraiseBox) {
    const int lang = GetParam();
    LangList::translate = lang;
    eng::sdl::OffscreenCanvas canvas(
        eng::sdl::OffscreenCanvas::fontIn(std::string(QUILLMERE_SOURCE_DIR) + "/assets"));
    eng::Runtime runtime({nullptr, nullptr, &canvas.metrics(), nullptr});
    runtime.registerScreen(0, [](eng::View& root) { buildVictoryWindow(root, [] {}); });
    runtime.openScreen(0);
    WindowsPrefab::ShowWindow(runtime.findView("winVictory"), "");
    runtime.step(1 / 60.f);

    eng::View& box = *runtime.findView("Praise");
    auto& label = *box.get<eng::Label>();
    for (const auto& praise : T::m_bravoText[lang]) {
        label.text = praise;
        const eng::TextFit& fit = eng::TextFitter::fit(label, box.rect.w, box.rect.h, canvas.metrics());
        EXPECT_EQ(fit.lines.size(), 1u) << praise << " breaks";
        expectTextsFit(runtime.buildDrawList(), canvas.ink(), praise);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, WindowScreenshot, ::testing::Range(0, T::kLanguages),
                         [](const auto& info) { return T::fileName[info.param]; });

// The switch drawn large in both states: green with volume bars while on, grey with a
// cross while off, and pressing it swaps them.
TEST_F(ScreenshotFixture, SoundSwitchShowsItsStateAtAGlance) {
    eng::sdl::OffscreenCanvas canvas(
        eng::sdl::OffscreenCanvas::fontIn(std::string(QUILLMERE_SOURCE_DIR) + "/assets"));
    eng::Runtime runtime({nullptr, nullptr, &canvas.metrics(), nullptr});
    const eng::Rect r{290, 710, 500, 500};
    runtime.registerScreen(0, [r](eng::View& root) { addSoundSwitch(root, r); });
    runtime.openScreen(0);
    runtime.step(1 / 60.f);

    const eng::Vec2 facePoint{r.x + r.w / 2, r.y + r.h * 0.1f};  // inside the disc, clear of the icon
    const eng::Vec2 barPoint{r.x + r.w * 0.79f, r.y + r.h / 2};   // the longest bar / the cross
    auto shoot = [&](const char* file) {
        canvas.draw(runtime);
        std::string error;
        EXPECT_TRUE(canvas.savePng(std::string(QUILLMERE_BINARY_DIR) + "/shots/windows/" + file, &error))
            << error;
    };
    auto near = [](eng::sdl::Pixel p, eng::Color c) {
        auto close = [](uint8_t v, float f) { return std::abs(v - f * 255) < 8; };
        return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
    };

    shoot("sound-switch-on.png");
    EXPECT_TRUE(near(canvas.pixelAt(facePoint), Style::positive));
    EXPECT_TRUE(near(canvas.pixelAt(barPoint), Style::white));

    runtime.findView("SoundSwitch")->get<ButtonSoundLogic>()->IftrueOrfalse();
    runtime.step(1 / 60.f);
    shoot("sound-switch-off.png");
    EXPECT_TRUE(near(canvas.pixelAt(facePoint), Style::quiet));
    EXPECT_TRUE(near(canvas.pixelAt(barPoint), Style::quiet)) << "no bar while off";
}
