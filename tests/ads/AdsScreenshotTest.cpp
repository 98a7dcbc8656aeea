/*
 * Draws the offline SDK's video, warning and banner over a plain board in seven languages and
 * checks that each text fits its box; pictures are saved for English and Russian, and for the
 * interstitial in English only. One SDK serves all the rounds of a test, so each round must close
 * its video and wait out the reload delay before the next can show one. The language and the
 * settings are global: the constructor keeps copies and the destructor puts them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "data/GameSettings.h"
#include "data/LangList.h"
#include "engine/components/Label.h"
#include "engine/resources/Resources.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "screens/AdOverlay.h"
#include "screens/RewardButton.h"
#include "screens/Style.h"

namespace {

const std::string kShots = QUILLMERE_BINARY_DIR "/shots/ads/";

// The offline SDK's overlays drawn offscreen in the shipped font, over a plain stand-in for
// the board, in every language.
class AdsScreenshotTest : public ::testing::Test {
protected:
    // The copies are taken in the initialiser list, before the body below changes the settings.
    AdsScreenshotTest()
        : canvas(eng::sdl::OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets")),
          settings(GameSettings::get()),
          language(LangList::translate) {
        eng::Resources::setRoot(QUILLMERE_SOURCE_DIR "/assets/");
        auto& s = GameSettings::get();
        // Short delays, so that the half second stepped at the end of the constructor makes all
        // three placements ready.
        s.bannerReadyDelay = s.videoReadyDelay = s.rewardedReadyDelay = 0.1f;
        s.adsEnabled = true;
        // No renderer: the videos are stepped through without drawing, and only the frames
        // looked at are drawn.
        runtime = std::make_unique<eng::Runtime>(eng::Backends{nullptr, nullptr, &canvas.metrics(), &sound});
        runtime->registerScreen(2, [](eng::View& root) {
            auto& board = root.addChild("Board", {0, 0, 1080, 1920});
            Style::addLabel(board, "Title", {0, 120, 1080, 120}, "LEVEL 3", Style::title);
            Style::addCard(board, "Grid", {60, 420, 960, 900});
            // The board's slot, and a wider one.
            addRewardButton(board, {870, 1612, 166, 138}).setActive(true);
            // Turned on by hand, as no ad manager is here to show the buttons.
            addRewardButton(board, {440, 1612, 340, 130}).setActive(true);
        });
        runtime->openScreen(2);
        sdk.setPresenter(&look);
        // The identifier must have 7 digits, or the SDK would never have an ad ready.
        sdk.initialize("1234567", true);
        stepSeconds(0.5f);
    }
    // The runtime goes while the canvas, sound and SDK it worked with still exist.
    ~AdsScreenshotTest() override {
        runtime.reset();
        GameSettings::get() = settings;
        LangList::translate = language;
    }

    void stepSeconds(float s) {
        for (float t = 0; t < s; t += 1 / 60.f) runtime->step(1 / 60.f);
    }

    // Every text of the last frame fits its box at the size it is drawn.
    void expectTextsFit() {
        // The draw list is enough for measuring, so languages without a picture are checked
        // without drawing.
        for (const auto& item : runtime->buildDrawList().items) {
            if (item.kind != eng::DrawItem::Kind::Text) continue;
            for (const auto& line : item.lines)
                EXPECT_LE(canvas.metrics().lineWidth(line, item.fontSize), item.rect.w + 1)
                    << "\"" << line << "\" at " << item.fontSize;
            // Lines may stand a quarter taller than their box: two lines at size 40 need 80 and
            // pass in a box 64 high, where the limit is 81.
            EXPECT_LE(item.lines.size() * item.fontSize, item.rect.h * 1.25f + 1)
                << (item.lines.empty() ? "" : item.lines.front());
        }
    }

    // Hands the result back, so that the caller's ASSERT_TRUE stops the test itself.
    bool shoot(const std::string& file) {
        canvas.draw(*runtime);
        return canvas.savePng(file);
    }

    // Paths start below the SDK's host view in the overlay layer; the result is null when there is
    // no such view.
    eng::View* adView(const std::string& path) {
        return runtime->overlayRoot().findPath("HouseAds/" + path);
    }

    eng::sdl::OffscreenCanvas canvas;
    eng::RecordingSoundOutput sound;
    std::unique_ptr<eng::Runtime> runtime;
    OfflineAdvertisingSdk sdk;
    AdOverlay look;
    GameSettings settings;
    int language;
};

TEST_F(AdsScreenshotTest, RewardedVideoAndItsWarningInEveryLanguage) {
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(lang);
        LangList::translate = lang;
        // From the second round on, this holds only because the round before waited for the
        // reload.
        ASSERT_TRUE(sdk.isReady("rewardedVideo"));
        sdk.show("rewardedVideo", [](ShowResult) {});
        stepSeconds(2);
        expectTextsFit();
        if (lang == 0 || lang == 2) {
            const std::string tag = lang == 0 ? "en" : "ru";
            ASSERT_TRUE(shoot(kShots + "rewarded-" + tag + ".png"));
        }
        // Closing a rewarded video early brings up the warning instead of ending it, and the
        // warning is the next thing to measure.
        sdk.tapClose();
        stepSeconds(0.1f);
        expectTextsFit();
        if (lang == 0 || lang == 2) {
            const std::string tag = lang == 0 ? "en" : "ru";
            ASSERT_TRUE(shoot(kShots + "rewarded-confirm-" + tag + ".png"));
        }
        // Accepting the warning ends the video. The next one loads after the delay, here 0.1 s,
        // with 0.2 s to spare.
        sdk.confirmClose();
        stepSeconds(GameSettings::get().rewardedReadyDelay + 0.2f);
    }
}

TEST_F(AdsScreenshotTest, InterstitialAndBannerInEveryLanguage) {
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(lang);
        LangList::translate = lang;
        // The banner is taken down and shown again under the round's language.
        sdk.hideBanner();
        stepSeconds(0.1f);
        sdk.showBanner("BANNER_AD");
        stepSeconds(0.1f);
        ASSERT_TRUE(sdk.bannerVisible());
        expectTextsFit();
        if (lang == 0 || lang == 2) {
            // Only 0 and 2 get here, so any other value than 0 means Russian.
            ASSERT_TRUE(shoot(kShots + "banner-" + std::string(lang ? "ru" : "en") + ".png"));
        }

        ASSERT_TRUE(sdk.isReady("video"));
        sdk.show("video");
        // The close control is offered only once the countdown has run out, so the picture is
        // taken just after it.
        stepSeconds(GameSettings::get().videoAdSeconds + 0.2f);
        ASSERT_NE(adView("AdVideo/Close"), nullptr);
        EXPECT_TRUE(adView("AdVideo/Close")->activeInHierarchy());
        expectTextsFit();
        if (lang == 0) {
            ASSERT_TRUE(shoot(kShots + "interstitial-en.png"));
        }
        // After the countdown this closes the interstitial with no warning, which starts the
        // reload for the next round.
        sdk.tapClose();
        stepSeconds(GameSettings::get().videoReadyDelay + 0.2f);
    }
}

}  // namespace
