#include "BoardFixture.h"

// Broken content and damaged saved lists get a log line and a board that still plays.
using BadInput = BoardFixture;

TEST_F(BadInput, AMissingLevelOpensAnEmptyBoardWhoseHintsHaveNothingToOffer) {
    openBoard(12);
    EXPECT_TRUE(board().TilesContainer.empty());
    EXPECT_EQ(progress(), "solved 0 of 0");
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Word list not found: " + LevelAssets::wordListPath(12, 0)));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Picture folder not found: " + LevelAssets::imageFolder(12)));
    takeOffer(0);
    takeOffer(1);
    takeOffer(2);
    // The word costs more than a new player has: that refusal comes first.
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "Подсказки использованы"), 1);
    EXPECT_TRUE(log.contains(eng::LogLevel::Debug, "BIG_ увы не хватает денег на покупку этих сраных монет"));
    EXPECT_EQ(saved().coins, 180);
    EXPECT_TRUE(saved().falseName[0].empty());
}

TEST_F(BadInput, SavedIndexesOutsideTheLevelAreSkippedWithALogLine) {
    writeLevel(12, kTenWords);
    SaveValue s;
    s.indexSolvedWords[0] = {2, 57};
    s.indexTakeHintSmall[0] = {4, 3};
    s.iTHS[0] = {1};  // shorter than its partner list
    s.ValueSave();
    openBoard(12);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Saved solved word 57 is not a word of level 12"));
    EXPECT_EQ(progress(), "solved 2 of 10");
    tapTile(*photo(3));  // its slice position is missing: replayed from the first slice
    EXPECT_EQ(hintLabel(), "DO");
    player->tap("Board/BIGImageWindow");
    player->stepSeconds(1.5f);
    spell(0);
    EXPECT_EQ(progress(), "solved 3 of 10");
}

// A word list longer than its level: once the level is complete and closed in the save, a
// further word must not be written into the next level's progress.
TEST_F(BadInput, NothingIsCreditedAfterTheLevelIsClosed) {
    writeLevel(12, std::string(kTenWords) + ",EXTRA");
    SaveValue s;
    s.rate = true;
    s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    s.ValueSave();
    openBoard(12);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Level 12 has 11 words in \"en\"; it needs 10"));
    spell(9);
    ASSERT_TRUE(board().finished());
    ASSERT_EQ(saved().progress_ended_levels[0], 1);
    // The windows cover the grid; the field is set as tapping the extra word would leave it.
    text().field->text = "EXTRA";
    player->stepFrames(2);
    const SaveValue after = saved();
    EXPECT_TRUE(after.indexSolvedWords[0].empty());
    EXPECT_EQ(after.progress_ended_levels[0], 1);
    EXPECT_EQ(after.coins, 187);
}

// Every frame walks every tile: a word of thousands of letters, or a save with thousands
// of decoys, would make each frame crawl. Both are logged and skipped.
TEST_F(BadInput, AnOverlongWordAndDecoysPastTheLimitAreSkipped) {
    const std::string longWord(100000, 'Q');
    writeLevel(12, "HOUSE," + longWord + ",TREE", "en", 3);
    SaveValue s;
    s.falseName[0].assign(100000, "XY");
    s.falseName[0][1] = std::string(49, 'Z');
    s.ValueSave();
    openBoard(12);
    EXPECT_EQ(text().Lname, (std::vector<std::string>{"HOUSE", "TREE"}));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Word list " + LevelAssets::wordListPath(12, 0) +
                                                       ": entry 2 is 100000 letters long, more than the 48 a word "
                                                       "may have; skipped"));
    EXPECT_EQ(decoys().size(), 9u);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             "The save holds 100000 decoys for level 12; the first 10 are used, the rest skipped"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "1 saved decoys are longer than any word; skipped"));
    EXPECT_EQ(saved().falseName[0].size(), 100000u) << "what is saved stays as it is";
    spell(1);
    EXPECT_EQ(text().Lname[1], MAINCreatorTiles::kSolvedMarker);
}
