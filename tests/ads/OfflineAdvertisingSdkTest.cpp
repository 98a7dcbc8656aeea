/*
 * Runs the offline SDK and its overlay in a headless runtime and checks when placements load, how
 * videos end, who gets taps and the back key, and how the banner behaves. The fixture sets short,
 * different delays and lengths but leaves initialize() to the tests, because the loading times
 * count from that call. Tests then step game time to just before and just after each moment. Video
 * results gather in `results`, and taps that get through to the screen beneath are counted in
 * `tapsBehind`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "data/LangList.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "menus/AndroidBackButton.h"
#include "screens/AdOverlay.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

// The SDK and its look are declared before the world, so they outlive the runtime that shows their
// views.
class OfflineSdkTest : public ::testing::Test {
protected:
    OfflineSdkTest() : world(&sdk) {
        auto& s = GameSettings::get();
        s.bannerReadyDelay = 1;
        s.videoReadyDelay = 2;
        s.rewardedReadyDelay = 3;
        s.videoAdSeconds = 4;
        s.rewardedAdSeconds = 6;
        s.adsEnabled = true;
        LangList::translate = 0;
        world.runtime().registerScreen(0, [this](eng::View& root) {
            // A button over the whole screen: a tap that slips past an overlay is counted wherever
            // it lands.
            auto& b = root.addChild("Behind", {0, 0, 1080, 1920});
            b.add<eng::Button>().addHandler([this] { ++tapsBehind; });
        });
        world.runtime().openScreen(0);
        sdk.setPresenter(&look);
    }

    // A view of the SDK's own, by its path below the SDK's host view in the overlay layer.
    eng::View* adView(const std::string& path) {
        return world.runtime().overlayRoot().findPath("HouseAds/" + path);
    }
    bool shown(const std::string& path) {
        auto* v = adView(path);
        // A closed view can stay in the tree until it is really destroyed, so one that is waiting
        // for that counts as gone.
        return v && v->activeInHierarchy() && !v->destroyPending();
    }
    std::string countdown() {
        auto* v = adView("AdVideo/CountdownPill/Countdown");
        // Empty when no video is up.
        return v ? v->get<eng::Label>()->text : "";
    }
    // Needs initialize() first. The 3.1 s pass the rewarded delay of 3 s, and the last frame lets
    // the overlay come up. A failed assertion leaves only this helper.
    void showRewarded() {
        world.player->stepSeconds(3.1f);
        ASSERT_TRUE(sdk.isReady("rewardedVideo"));
        sdk.show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
        world.player->stepFrames(1);
    }

    OfflineAdvertisingSdk sdk;
    AdOverlay look;
    AdsTestWorld world;
    std::vector<ShowResult> results;
    int tapsBehind = 0;
};

TEST_F(OfflineSdkTest, PlacementsBecomeReadyAfterTheirDelaysInGameTime) {
    sdk.initialize("1234567", true);
    struct Case {
        const char* placement;
        float delay;
    };
    // In order of delay, since time only moves forward in the loop.
    const Case cases[] = {{"BANNER_AD", 1}, {"video", 2}, {"rewardedVideo", 3}};
    float elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        // Steps to 0.1 s before the delay, counting what has already passed. For "video" that is 2
        // - 0.1 - 1.1 = 0.8 s, which reaches 1.9 s; the next step reaches 2.1 s.
        world.player->stepSeconds(c.delay - 0.1f - elapsed);
        EXPECT_FALSE(sdk.isReady(c.placement));
        world.player->stepSeconds(0.2f);
        EXPECT_TRUE(sdk.isReady(c.placement));
        elapsed = c.delay + 0.1f;
    }
    EXPECT_FALSE(sdk.isReady("no such placement"));
}

TEST_F(OfflineSdkTest, NothingIsEverReadyWhenAdsCannotBeServed) {
    // Each row breaks one condition and keeps the other two good, so a failure points at a single
    // cause.
    struct Case {
        const char* why;
        const char* gameId;
        bool enabled;
        bool presenter;
    };
    const Case cases[] = {
        {"--no-ads", "1234567", false, true},
        {"no look to draw them with", "1234567", true, false},
        {"a game identifier that is not 7 digits", "12a4567", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new SDK for each row, so nothing loaded or refused in one row reaches the next.
        OfflineAdvertisingSdk other;
        GameSettings::get().adsEnabled = c.enabled;
        other.setPresenter(c.presenter ? &look : nullptr);
        other.initialize(c.gameId, false);
        // Far beyond the longest delay of 3 s.
        world.player->stepSeconds(10);
        for (const char* p : {"BANNER_AD", "video", "rewardedVideo"}) EXPECT_FALSE(other.isReady(p)) << p;
        std::optional<ShowResult> result;
        // The failure must be reported before show() returns, as no frame is stepped before the
        // check. The optional tells a callback that never ran from one that reported a result.
        other.show("rewardedVideo", [&](ShowResult r) { result = r; });
        EXPECT_EQ(result, ShowResult::Failed);
        EXPECT_FALSE(other.videoShowing());
    }
    EXPECT_TRUE(world.log.contains(
        eng::LogLevel::Error,
        "Advertising: the game identifier \"12a4567\" is not 7 decimal digits; no ads will be "
        "served."));
}

TEST_F(OfflineSdkTest, RewardedVideoCountsDownAndFinishesAtItsEnd) {
    sdk.initialize("1234567", true);
    showRewarded();
    ASSERT_TRUE(shown("AdVideo"));
    EXPECT_TRUE(world.runner->sound().paused);
    EXPECT_EQ(countdown(), "Reward in 6 s");
    EXPECT_FALSE(sdk.isReady("rewardedVideo")) << "not while it plays";

    // The overlay takes every tap; the screen beneath gets none.
    world.runtime().tapAt({540, 1000});
    // The tap is followed by a frame before the count is read, so a press handled late would be
    // caught too.
    world.player->stepFrames(1);
    EXPECT_EQ(tapsBehind, 0);

    world.player->stepSeconds(2.5f);
    // The countdown rounds up to whole seconds: after about 2.5 s of the 6, some 3.5 s are left
    // and it reads 4.
    EXPECT_EQ(countdown(), "Reward in 4 s");
    // Brings the video to about 5.8 s, still unpaid; the 0.3 s after it crosses the end.
    world.player->stepSeconds(3.3f);
    EXPECT_TRUE(results.empty());
    world.player->stepSeconds(0.3f);
    ASSERT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    world.player->stepFrames(1);
    EXPECT_FALSE(shown("AdVideo"));
    EXPECT_FALSE(world.runner->sound().paused);

    // The next one loads after the delay, counted from the close.
    world.player->stepSeconds(2.8f);
    // The video ended a little before the last steps did, so this is about 2.95 s after the close,
    // just short of the 3 s delay.
    EXPECT_FALSE(sdk.isReady("rewardedVideo"));
    world.player->stepSeconds(0.3f);
    EXPECT_TRUE(sdk.isReady("rewardedVideo"));
}

TEST_F(OfflineSdkTest, ClosingARewardedVideoEarlyWarnsThenReportsSkipped) {
    sdk.initialize("1234567", true);
    showRewarded();
    world.player->stepSeconds(1);

    world.player->tapView(*adView("AdVideo/Close"));
    ASSERT_TRUE(shown("AdVideo/Confirm"));
    // The countdown waits for the answer.
    const std::string before = countdown();
    // Longer than the whole video, so a countdown that kept running would have ended it and
    // reported a result.
    world.player->stepSeconds(10);
    EXPECT_EQ(countdown(), before);
    EXPECT_TRUE(results.empty());

    world.player->tapView(*adView("AdVideo/Confirm/Card/Body/KeepWatching"));
    EXPECT_FALSE(shown("AdVideo/Confirm"));
    world.player->stepSeconds(1);
    // A full second always changes the whole number shown, so the countdown is running again.
    EXPECT_NE(countdown(), before);

    world.player->tapView(*adView("AdVideo/Close"));
    world.player->tapView(*adView("AdVideo/Confirm/Card/Body/CloseVideo"));
    // One entry only: neither the first close nor the return to the video reported anything.
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    world.player->stepFrames(1);
    EXPECT_FALSE(shown("AdVideo"));
    EXPECT_FALSE(world.runner->sound().paused);
}

TEST_F(OfflineSdkTest, InterstitialOffersItsCloseControlOnlyAfterTheCountdown) {
    sdk.initialize("1234567", true);
    // Just past the interstitial's delay of 2 s.
    world.player->stepSeconds(2.1f);
    sdk.show("video", [this](ShowResult r) { results.push_back(r); });
    world.player->stepFrames(1);
    EXPECT_EQ(countdown(), "Close in 4 s");
    EXPECT_FALSE(shown("AdVideo/Close"));
    // Stops short of the 4 s countdown; the next step passes it.
    world.player->stepSeconds(3.8f);
    EXPECT_FALSE(shown("AdVideo/Close"));
    world.player->stepSeconds(0.3f);
    ASSERT_TRUE(shown("AdVideo/Close"));
    EXPECT_TRUE(results.empty()) << "an interstitial waits to be closed";

    world.player->tapView(*adView("AdVideo/Close"));
    // Unlike a rewarded video, an interstitial closes without a question, and closing it counts as
    // finished.
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

// A screen with the game's back key over screen 0: the key must reach the video, not it.
TEST_F(OfflineSdkTest, TheBackKeyDuringAVideoIsTheVideosOwnCloseControl) {
    world.runtime().registerScreen(1, [](eng::View& root) {
        // On this screen the back key leads to screen 0, so a key that slipped past the video
        // would show as a change of screen.
        root.addChild("Board", {0, 0, 1080, 1920}).add<AndroidBackButton>();
    });
    world.runtime().openScreen(1);
    sdk.initialize("1234567", true);

    // Rewarded: back asks whether to give up the reward; back again returns to the video.
    showRewarded();
    // The three presses go to the question, back to the video and to the question again, where the
    // video is then given up.
    world.player->pressBack();
    EXPECT_EQ(world.runtime().currentScreen(), 1);
    EXPECT_TRUE(shown("AdVideo/Confirm"));
    world.player->pressBack();
    EXPECT_FALSE(shown("AdVideo/Confirm"));
    EXPECT_TRUE(shown("AdVideo"));
    world.player->pressBack();
    world.player->tapView(*adView("AdVideo/Confirm/Card/Body/CloseVideo"));
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    world.player->stepFrames(1);
    EXPECT_EQ(world.runtime().currentScreen(), 1);

    // Interstitial: back does nothing until the close control is offered, then closes it.
    world.player->stepSeconds(2.1f);
    // The placement must be ready here, as show() would otherwise report a failure and put up no
    // video.
    sdk.show("video", [this](ShowResult r) { results.push_back(r); });
    world.player->stepFrames(1);
    // Pressed during the countdown, when there is no close control for the key to stand in for.
    world.player->pressBack();
    EXPECT_TRUE(shown("AdVideo"));
    world.player->stepSeconds(4.1f);
    world.player->pressBack();
    world.player->stepFrames(1);
    EXPECT_FALSE(shown("AdVideo"));
    // The list still holds the skipped result of the rewarded video, so only its last entry
    // belongs to this one.
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_EQ(world.runtime().currentScreen(), 1);

    // With no video up the key is the screen's again.
    world.player->pressBack();
    EXPECT_EQ(world.runtime().currentScreen(), 0);
}

TEST_F(OfflineSdkTest, OneVideoAtATime) {
    sdk.initialize("1234567", true);
    showRewarded();
    // A running video holds back the other video but not the banner. At 3.1 s the interstitial's
    // own delay of 2 s is long over, so the playing video is what makes it not ready.
    ASSERT_TRUE(sdk.isReady("BANNER_AD"));
    EXPECT_FALSE(sdk.isReady("video"));
    std::optional<ShowResult> second;
    sdk.show("video", [&](ShowResult r) { second = r; });
    EXPECT_EQ(second, ShowResult::Failed);
}

TEST_F(OfflineSdkTest, BannerIsAStripAtTheBottomCentreThatHidesWithoutUnloading) {
    sdk.initialize("1234567", true);
    // Asked for before its 1 s delay has passed, so nothing appears; the test asks again once the
    // banner has loaded.
    sdk.showBanner("BANNER_AD");
    world.player->stepFrames(1);
    EXPECT_FALSE(shown("AdBanner")) << "not loaded yet";

    world.player->stepSeconds(1.1f);
    sdk.setBannerPosition(BannerPosition::BottomCenter);
    sdk.showBanner("BANNER_AD");
    world.player->stepFrames(1);
    ASSERT_TRUE(shown("AdBanner"));
    const eng::Rect r = adView("AdBanner")->screenRect();
    // The strip's lower edge lies exactly on the bottom of the design area.
    EXPECT_EQ(r.y + r.h, eng::kDesignHeight);
    EXPECT_FLOAT_EQ(r.x + r.w / 2, eng::kDesignWidth / 2);

    sdk.hideBanner();
    world.player->stepFrames(1);
    EXPECT_FALSE(shown("AdBanner"));
    // Hiding keeps the banner loaded, so it can be shown again at once without a second wait.
    EXPECT_TRUE(sdk.isReady("BANNER_AD"));
    sdk.showBanner("BANNER_AD");
    world.player->stepFrames(1);
    EXPECT_TRUE(shown("AdBanner"));
}

// A window at rest sleeps for restFor() and then hands the time over: the ads keep their
// timing, waking the game when a placement loads and when the banner turns to its next ad.
TEST_F(OfflineSdkTest, AGameAtRestWakesWhenAPlacementLoadsOrTheBannerRotates) {
    eng::Runtime& rt = world.runtime();
    sdk.initialize("1234567", true);
    // Steps frames until the runtime reports a time to rest. The limit of ten keeps a game that
    // never settles from hanging the test: the result is then 0 and the checks on it fail.
    auto rest = [&] {
        for (int i = 0; i < 10 && rt.restFor() == 0; ++i) world.player->stepFrames(1);
        return rt.restFor();
    };
    for (const auto& [placement, delay] : {std::pair{"BANNER_AD", 1.0}, {"video", 2.0}, {"rewardedVideo", 3.0}}) {
        SCOPED_TRACE(placement);
        double r = rest();
        // The SDK was initialised before any frame was stepped, so the clock plus the rest still
        // ahead gives the placement's delay itself: 1, 2 and 3 s.
        EXPECT_NEAR(rt.time() + r, delay, 1e-3);
        // The whole rest is handed over in one piece with no frame stepped, and the placement must
        // be ready straight after it.
        rt.passRestTime(static_cast<float>(r));
        EXPECT_TRUE(sdk.isReady(placement));
    }
    // An infinite rest means that no timer is pending: all three placements have loaded and no
    // banner is up.
    EXPECT_TRUE(std::isinf(rest())) << "nothing more is timed";

    sdk.showBanner("BANNER_AD");
    world.player->stepFrames(1);
    ASSERT_TRUE(shown("AdBanner"));
    // Kept only to compare addresses later; the view may be gone by then and must not be used.
    const eng::View* first = adView("AdBanner");
    double r = rest();
    // The tolerance of 0.1 s covers the frames stepped since the banner appeared.
    EXPECT_NEAR(r, 30, 0.1) << "the banner's next ad";
    rt.passRestTime(static_cast<float>(r));
    world.player->stepFrames(1);
    // Turning to the next ad puts a new banner view in place of the old one, so a different
    // address shows that it happened.
    EXPECT_NE(adView("AdBanner"), first) << "rotated on time";
}

}  // namespace
