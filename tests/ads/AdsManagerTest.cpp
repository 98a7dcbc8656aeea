/*
 * Checks the ad manager on a bare board screen against a scripted SDK, where each test decides
 * what is ready and how a video ends and then counts the recorded calls. Time is game time moved
 * by the player, so the waits of 15 s, 10 s and half a second are tested just before and just
 * after they run out. The manager is reached through the static AdsManager::instance, which is set
 * while a board is open and null after its screen has gone. Tests that need a new manager
 * therefore open kElsewhere, step one frame and call openBoard() again.
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "engine/components/Button.h"
#include "save/SavesXMLLogic.h"
#include "screens/RewardButton.h"
#include "tests/ads/AdsTestSupport.h"

namespace {

using eng::LogLevel;

constexpr int kBoard = 2;
// A screen with no ad manager: opening it and stepping a frame ends the board's one.
constexpr int kElsewhere = 1;

// The board controller's view with the ad manager on it and the reward button in a bottom
// bar, as the board screen wires them.
void buildAdsBoard(eng::View& root) {
    auto& controller = root.addChild("Board", {0, 0, 1080, 1920});
    auto& bar = root.addChild("BottomBar", {0, 1600, 1080, 180});
    auto& ads = controller.add<AdsManager>();
    // These are the views the manager shows and hides. They are handed over while the screen is
    // built, before its first frame.
    ads.VIDEOButtons = {&addRewardButton(bar, {700, 25, 340, 130})};
}

class AdsManagerTest : public ::testing::Test {
protected:
    // The world keeps using the SDK's address, so sdk is declared before it and outlives it.
    AdsManagerTest() : world(&sdk) {
        world.runtime().registerScreen(kBoard, buildAdsBoard);
        world.runtime().registerScreen(kElsewhere, [](eng::View& root) { root.addChild("Menu"); });
    }

    void openBoard() {
        world.runtime().openScreen(kBoard);
        world.player->stepFrames(1);
        ASSERT_NE(AdsManager::instance, nullptr);
    }

    // Needs an open board: the result of the lookup is dereferenced as it is.
    eng::View& rewardButton() { return *world.runtime().findView("RewardButton"); }

    ScriptedAdvertisingSdk sdk;
    AdsTestWorld world;
};

TEST_F(AdsManagerTest, StartInitialisesTheSdkOnceWithTheGameIdentifierInTestMode) {
    openBoard();
    // A whole second of frames, so that a repeated initialisation would show in the count.
    world.player->stepSeconds(1);
    ASSERT_EQ(sdk.count("initialize"), 1);
    EXPECT_EQ(sdk.gameId, GameSettings::get().android_id);
    // The offline SDK serves ads only for an identifier of 7 digits.
    EXPECT_EQ(sdk.gameId.size(), 7u);
    EXPECT_TRUE(sdk.testMode);
    EXPECT_FALSE(rewardButton().activeSelf()) << "the button waits for the first check";
}

// A rewarded video's outcome: only a finished one pays, hides the button and brings it
// back 10 s later.
TEST_F(AdsManagerTest, RewardedVideoOutcomes) {
    // One outcome and its traces: the log line with its level, the balance in the save file and
    // the button's state right after the tap. A new save holds 180 coins and the reward is 10,
    // hence 190 or 180.
    struct Case {
        ShowResult result;
        LogLevel level;
        const char* line;
        int coins;
        bool buttonShown;
    };
    const Case cases[] = {
        {ShowResult::Finished, LogLevel::Debug, "The ad was successfully shown.", 190, false},
        {ShowResult::Skipped, LogLevel::Debug, "The ad was skipped before reaching the end.", 180,
         true},
        {ShowResult::Failed, LogLevel::Error, "The ad failed to be shown.", 180, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new save for each round; otherwise the 190 coins of the finished round would carry
        // into the next.
        SaveValue().ValueSave();
        sdk.setReady("rewardedVideo", true);
        sdk.outcome = c.result;
        openBoard();
        // Just past the check at 15 s. A manager checks once, so each round needs a newly opened
        // board.
        world.player->stepSeconds(15.1f);
        ASSERT_TRUE(rewardButton().activeInHierarchy());
        // Leaves only the lines written by the tap to be counted.
        world.log.clear();

        world.player->tap("RewardButton");
        // The outcome was set beforehand, so the scripted SDK reports it within the tap and the
        // results can be checked without stepping further.
        EXPECT_EQ(sdk.count("showWithResult", "rewardedVideo"), 1);
        EXPECT_EQ(world.log.count(c.level, c.line), 1);
        EXPECT_EQ(AdsTestWorld::savedCoins(), c.coins);
        EXPECT_EQ(rewardButton().activeSelf(), c.buttonShown);

        // Ends this round's manager and empties the call list, so that the next round again counts
        // exactly one show.
        world.runtime().openScreen(kElsewhere);
        world.player->stepFrames(1);
        sdk.calls.clear();
    }
}

TEST_F(AdsManagerTest, FinishedRewardComesBackAfterTenSecondsWithoutAskingReadiness) {
    sdk.setReady("rewardedVideo", true);
    openBoard();
    world.player->stepSeconds(15.1f);
    world.player->tap("RewardButton");
    ASSERT_FALSE(rewardButton().activeSelf());

    // From here on nothing is ready, so a button that comes back can only do so by the timer.
    sdk.setReady("rewardedVideo", false);
    const int asked = sdk.count("isReady", "rewardedVideo");
    // 9.8 s and then 0.3 s more: the two checks stand on either side of the 10 s mark.
    world.player->stepSeconds(9.8f);
    EXPECT_FALSE(rewardButton().activeSelf());
    world.player->stepSeconds(0.3f);
    EXPECT_TRUE(rewardButton().activeSelf());
    EXPECT_EQ(sdk.count("isReady", "rewardedVideo"), asked);

    // Shown but nothing to play: a tap does nothing.
    world.player->tap("RewardButton");
    // The one show and the single 10 coins on top of 180 are both from the first tap.
    EXPECT_EQ(sdk.count("showWithResult"), 1);
    EXPECT_EQ(AdsTestWorld::savedCoins(), 190);
}

TEST_F(AdsManagerTest, TheFirstCheckAt15SecondsIsTheOnlyOne) {
    // Ready from the start: still hidden until the check.
    sdk.setReady("rewardedVideo", true);
    openBoard();
    // 14.8 s and then 15.2 s in all, on either side of the check.
    world.player->stepSeconds(14.8f);
    EXPECT_FALSE(rewardButton().activeSelf());
    world.player->stepSeconds(0.4f);
    EXPECT_TRUE(rewardButton().activeSelf());

    // Ready only after the check: the button stays hidden on this screen.
    world.runtime().openScreen(kElsewhere);
    world.player->stepFrames(1);
    sdk.setReady("rewardedVideo", false);
    // A new board brings a new manager, whose 15 s count from this opening.
    openBoard();
    world.player->stepSeconds(15.5f);
    sdk.setReady("rewardedVideo", true);
    // A minute more, long enough for any repeated check at the same interval to have come round.
    world.player->stepSeconds(60);
    EXPECT_FALSE(rewardButton().activeSelf());
}

TEST_F(AdsManagerTest, BannerLoopAsksEveryHalfSecondUntilReadyThenShowsAtTheBottomCentre) {
    openBoard();
    // This bare board has no controller to start the banner, so the test starts the loop itself.
    AdsManager::instance->ShowBanner();
    // Asks made at once by the call above are left out of the count.
    const int before = sdk.count("isReady", "BANNER_AD");
    world.player->stepSeconds(10);
    const int asked = sdk.count("isReady", "BANNER_AD") - before;
    // 10 s at one ask each half second is 20; one more may fall on the edge of the interval.
    EXPECT_GE(asked, 20);
    EXPECT_LE(asked, 21);
    EXPECT_EQ(sdk.count("showBanner"), 0);

    sdk.setReady("BANNER_AD", true);
    // A little longer than the interval, so at least one ask falls inside it.
    world.player->stepSeconds(0.6f);
    EXPECT_EQ(sdk.bannerPosition, BannerPosition::BottomCenter);
    EXPECT_TRUE(sdk.bannerShown);
    EXPECT_EQ(sdk.bannerPlacement, "BANNER_AD");
    // Set the position before showing, then stop asking.
    ASSERT_GE(sdk.calls.size(), 2u);
    // Asks are recorded in the same list. A further ask after the show would push this call away
    // from the last place but one.
    EXPECT_EQ(sdk.calls[sdk.calls.size() - 2].operation, "setBannerPosition");
    const int total = sdk.count("isReady", "BANNER_AD");
    world.player->stepSeconds(5);
    EXPECT_EQ(sdk.count("isReady", "BANNER_AD"), total);
}

TEST_F(AdsManagerTest, BannerLoopThatNeverSucceedsEndsWithItsScreen) {
    openBoard();
    AdsManager::instance->ShowBanner();
    world.player->stepSeconds(120);
    // 120 s at two asks a second.
    EXPECT_GE(sdk.count("isReady", "BANNER_AD"), 240);

    world.runtime().openScreen(kElsewhere);
    world.player->stepFrames(1);
    EXPECT_EQ(AdsManager::instance, nullptr);
    // Taken once the manager is gone: a loop that outlived its screen would raise it in the next 5
    // s.
    const int total = sdk.count("isReady", "BANNER_AD");
    world.player->stepSeconds(5);
    EXPECT_EQ(sdk.count("isReady", "BANNER_AD"), total);
}

TEST_F(AdsManagerTest, InterstitialShowsOnlyWhenReadyAndIsDroppedSilentlyOtherwise) {
    openBoard();
    // Drops what opening the board logged, so that an empty log means ShowVideoAd itself wrote
    // nothing.
    world.log.clear();
    AdsManager::instance->ShowVideoAd();
    EXPECT_EQ(sdk.count("show"), 0);
    EXPECT_TRUE(world.log.lines().empty());

    sdk.setReady("video", true);
    AdsManager::instance->ShowVideoAd();
    EXPECT_EQ(sdk.count("show", "video"), 1);
    // An interstitial goes through the plain show, with no result asked for, since nothing is paid
    // for it.
    EXPECT_EQ(sdk.count("showWithResult"), 0);
}

TEST_F(AdsManagerTest, SecondManagerRemovesItselfAndNeverInitialises) {
    openBoard();
    AdsManager* first = AdsManager::instance;
    auto& other = world.runtime().root().addChild("SecondBoard");
    other.add<AdsManager>();
    // Gives the second manager time to start, find the first in place and remove itself.
    world.player->stepSeconds(1);

    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_EQ(other.get<AdsManager>(), nullptr);
    EXPECT_NE(world.runtime().findView("SecondBoard"), nullptr) << "its view stays";
    EXPECT_EQ(sdk.count("initialize"), 1);

    // A manager that went with its screen no longer counts: the next board's takes over.
    world.runtime().openScreen(kElsewhere);
    world.player->stepFrames(1);
    EXPECT_EQ(AdsManager::instance, nullptr);
    openBoard();
    // One initialisation for each manager that stayed: the first board's and this one's. The
    // duplicate added none.
    EXPECT_EQ(sdk.count("initialize"), 2);
}

TEST_F(AdsManagerTest, HideBannerNeedsNoLiveManager) {
    ASSERT_EQ(AdsManager::instance, nullptr);
    // Set by hand, because no manager is there to have shown the banner.
    sdk.bannerShown = true;
    AdsManager::HideBanner();
    EXPECT_EQ(sdk.count("hideBanner"), 1);
    EXPECT_FALSE(sdk.bannerShown);
}

// The board may go while the video runs: the outcome still decides, only a finished video pays.
TEST_F(AdsManagerTest, RewardEndingAfterTheBoardWentPaysOnlyWhenFinished) {
    // As in RewardedVideoOutcomes but without the button, which has gone with the board by the
    // time the result comes.
    struct Case {
        ShowResult result;
        LogLevel level;
        const char* line;
        int coins;
    };
    const Case cases[] = {
        {ShowResult::Finished, LogLevel::Debug, "The ad was successfully shown.", 190},
        {ShowResult::Skipped, LogLevel::Debug, "The ad was skipped before reaching the end.", 180},
        {ShowResult::Failed, LogLevel::Error, "The ad failed to be shown.", 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SaveValue().ValueSave();
        sdk.setReady("rewardedVideo", true);
        // With no outcome set, the tap only starts the video; its result waits for finishVideo()
        // below.
        sdk.outcome.reset();  // the video is still running
        openBoard();
        world.player->stepSeconds(15.1f);
        world.player->tap("RewardButton");
        world.runtime().openScreen(kElsewhere);
        world.player->stepFrames(1);
        ASSERT_EQ(AdsManager::instance, nullptr);
        world.log.clear();

        // The result arrives with no manager alive, so the reward has to reach the save file
        // without one. savedCoins() reads that file back.
        ASSERT_TRUE(sdk.finishVideo(c.result));
        EXPECT_EQ(AdsTestWorld::savedCoins(), c.coins);
        EXPECT_EQ(world.log.count(c.level, c.line), 1);
    }
}

TEST_F(AdsManagerTest, RewardNeverOverwritesASaveFileItCannotRead) {
    sdk.setReady("rewardedVideo", true);
    openBoard();
    world.player->stepSeconds(15.1f);
    const std::string damaged = "not a save file";
    // Damaged only after the board has opened, so the first to meet the bad file is the reward.
    ASSERT_TRUE(eng::Files::writeAtomically(SavesXMLLogic::savePath(), damaged));

    world.player->tap("RewardButton");
    // The file must keep its very bytes: saving a balance built on a failed read would replace
    // whatever could still be recovered from it.
    EXPECT_EQ(*eng::Files::readAll(SavesXMLLogic::savePath()), damaged);
    EXPECT_TRUE(world.log.contains(
        LogLevel::Error, "The reward of 10 coins was not saved: the save file could not be read."));
}

}  // namespace
