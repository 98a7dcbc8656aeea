#include <cmath>
#include <string>

#include "BoardFixture.h"

// What the board's frame step does around a solved word: the reset it leaves behind, words
// solved together, and the timings of the end clip and the photo's flight.
using SolvedWord = BoardFixture;

// With a photo's bought slices on show (a slice run open, the photo naming HOUSE to credit,
// HOUSE's tiles highlighted, the hint label filled) TREE is spelt and solved: every tile,
// TREE's selected ones and HOUSE's highlighted ones alike, is put back, and so is the
// selection and hint state.
TEST_F(SolvedWord, LeavesEveryTileAndTheSelectionAndHintStateReset) {
    openWithOneSliceBought(0);
    ASSERT_TRUE(image().usedHint);
    ASSERT_EQ(hints().smalwhatWord, 0);
    ASSERT_EQ(hints().manySlice, 1);
    ASSERT_EQ(hintLabel(), "HO");
    ASSERT_EQ(CreateImageTile::imIndex, 0);

    spell(1);
    ASSERT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{1}));
    const eng::Color grey{0.83f, 0.83f, 0.83f, 1};
    for (auto* t : board().TilesContainer) {
        SCOPED_TRACE(t->view().name() + " of word " + std::to_string(t->indexbutton));
        EXPECT_FALSE(t->clickButton);
        EXPECT_EQ(t->imBorder->color, grey);
        EXPECT_EQ(t->image->color, eng::Color::white());
        if (t->tileText) {
            EXPECT_EQ(t->tileText->color, eng::Color::black());
        }
    }
    EXPECT_FALSE(image().usedHint);
    EXPECT_EQ(hints().butHint->color, TranslateVariableText::color[static_cast<size_t>(MAINCreatorTiles::colorIndex)]);
    EXPECT_TRUE(text().Tpreslice.empty());
    EXPECT_EQ(field(), "");
    EXPECT_EQ(CreateImageTile::imIndex, -1);
    EXPECT_EQ(hintLabel(), "");
    EXPECT_EQ(hints().smalwhatWord, -1);
    EXPECT_EQ(hints().manySlice, 0);
    // HOUSE stays to be spelt.
    EXPECT_EQ(text().Lname[0], "HOUSE");
    for (auto* t : letterTiles(0)) EXPECT_TRUE(t->view().get<eng::Button>()->enabled);
}

// Two empty entries both match the empty field: one frame solves both, each credited.
TEST_F(SolvedWord, TwoWordsMatchingInOneFrameAreBothSolvedInIt) {
    writeLevel(12, "HOUSE,,CAT,,SUN,MOON,STAR,FISH,BIRD,APPLE");
    LevelBulding::indexT = 12;
    LevelBulding::translateTextLevel = "level 13";
    runtime().openScreen(ScreenIndex::Board);
    player->stepFrames(1);
    ASSERT_EQ(runtime().currentScreen(), ScreenIndex::Board);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(saved().coins, 180 + 2 * 7);
    EXPECT_EQ(progress(), "solved 2 of 10");
    EXPECT_EQ(board().AC, 2);
}

// A second after the last word, and not before, the tiles left play their end clip.
TEST_F(SolvedWord, TheEndClipFollowsTheLastWordByOneSecond) {
    openLevelOneWordShort();
    spell(9);
    ASSERT_TRUE(player->view("Board/winVictory")->activeInHierarchy());
    const auto left = decoys();
    ASSERT_FALSE(left.empty());
    auto& clips = *left[0]->view().get<eng::Animator>();
    int frames = 0;
    while (clips.playCount("TextTile4") == 0 && frames < 600) {
        player->stepFrames(1);
        ++frames;
    }
    const int second = static_cast<int>(std::lround(1.0f / runner->frameTime()));
    EXPECT_NEAR(frames, second, 2) << "frames from the solving tap to the end clip";
}

// The enlarged picture flies at 10 world units a second from its tile to its resting point.
TEST_F(SolvedWord, ThePhotoFlightTakesItsDistanceAtTenUnitsASecond) {
    writeLevel(12, kTenWords);
    openBoard(12);
    auto& tile = farthestPhoto().view();
    const eng::Vec2 from = tile.worldPosition();
    const eng::Vec2 to = image().podImage->view().worldPosition();
    player->tapView(tile);  // the tap's frame makes the first step
    int frames = 1;
    while (image().imageClickStart && frames < 600) {
        player->stepFrames(1);
        ++frames;
    }
    const float seconds = (to - from).length() / 10.0f;
    const int expected = static_cast<int>(std::ceil(seconds / runner->frameTime()));
    ASSERT_GT(expected, 10) << "a flight long enough to time";
    EXPECT_NEAR(frames, expected, 2);
}
