#include "tests/board/BoardFixture.h"

// The ad manager as the board screen wires it: on the controller's view, with the reward
// button in the bottom bar, the scripted SDK behind it.
using AdsOnTheBoard = BoardFixture;

TEST_F(AdsOnTheBoard, TheBoardStartsTheBannerAndTheRewardShowsOnItsCoinLabel) {
    writeLevel(0, kTenWords);
    ads.setReady("BANNER_AD", true);
    ads.setReady("rewardedVideo", true);
    openBoard(0);
    closeRules();
    ASSERT_NE(AdsManager::instance, nullptr);
    EXPECT_EQ(AdsManager::instance->creatorTiles, &board());
    EXPECT_EQ(ads.count("initialize"), 1);
    EXPECT_TRUE(ads.bannerShown);

    // Coins earned on the board since it opened are in the file; the reward adds to them.
    spell(0);
    ASSERT_EQ(coinsLabel(), "183");
    player->stepSeconds(15);
    player->tap("Board/BottomBar/RewardButton");
    EXPECT_EQ(coinsLabel(), "193");
    EXPECT_EQ(saved().coins, 193);
    EXPECT_FALSE(player->view("Board/BottomBar/RewardButton")->activeSelf());
}

// The ten coins of a watched video rise to the pill as a word's coins do: the pill keeps the
// old balance until they arrive. The label and the file have the new one at once.
TEST_F(AdsOnTheBoard, AWatchedVideosCoinsRiseToThePill) {
    writeLevel(0, kTenWords);
    ads.setReady("rewardedVideo", true);
    openBoard(0);
    closeRules();
    player->stepSeconds(15);
    player->tap("Board/BottomBar/RewardButton");
    EXPECT_EQ(coinsLabel(), "190");
    EXPECT_EQ(saved().coins, 190);
    player->stepSeconds(0.15f);
    EXPECT_EQ(player->view("Board/Header/CoinsGain/Text")->get<eng::Label>()->text, "+10");
    EXPECT_GT(player->view("Board/Header/CoinsGain")->clip.alpha, 0.5f);
    eng::View* before = player->view("Board/Header/Coins/CoinsBefore");
    EXPECT_EQ(before->get<eng::Label>()->text, "180");
    EXPECT_EQ(before->clip.alpha, 1);
    EXPECT_EQ(player->view("Board/Header/Coins/CoinsCount")->clip.alpha, 0);
    player->stepSeconds(0.4f);
    EXPECT_EQ(before->clip.alpha, 0);
    EXPECT_EQ(player->view("Board/Header/Coins/CoinsCount")->clip.alpha, 1);
}

// A level finished in its first seconds, before the banner has loaded: the banner loop must
// not bring it up on the finished board, nor on any screen after it.
TEST_F(AdsOnTheBoard, ALevelFinishedBeforeTheBannerLoadedNeverShowsIt) {
    openLevelOneWordShort();
    spell(9);
    ASSERT_TRUE(player->view("Board/winVictory")->activeInHierarchy());
    ads.setReady("BANNER_AD", true);
    player->stepSeconds(3);
    EXPECT_FALSE(ads.bannerShown) << "the banner came up on the finished board";
    EXPECT_EQ(ads.count("showBanner"), 0);

    player->tap("Board/winVictory/Card/Body/NextButton");
    player->stepSeconds(3);
    EXPECT_EQ(runtime().currentScreen(), ScreenIndex::LevelSelection);
    EXPECT_FALSE(ads.bannerShown);
}

// However the board is left, its banner is down before the next screen is drawn.
TEST_F(AdsOnTheBoard, TheBannerGoesWithTheBoard) {
    writeLevel(1, "CAT,DOG");
    ads.setReady("BANNER_AD", true);
    openBoard(1);
    ASSERT_TRUE(ads.bannerShown);
    runtime().openScreen(ScreenIndex::LevelSelection);  // a path that forgot to hide it
    player->stepFrames(1);
    EXPECT_FALSE(ads.bannerShown);
}
