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
