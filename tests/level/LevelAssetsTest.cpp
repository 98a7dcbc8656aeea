/*
 * Checks how level files are found and read: building resource paths from a level and a language
 * number, splitting a word list, and listing a level's pictures. Paths are relative to the assets
 * folder and depend on the folder set through LevelAssets::setFolder(), which is shared state that
 * TempLevels resets to the root on construction. Failures give an empty result and a logged error
 * instead of an exception.
 */
#include "level/LevelAssets.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/level/TempLevels.h"

using Words = std::vector<std::string>;

TEST(LevelAssets, LevelsLiveInTheLevelsFolderWhenTheResourcesHaveOne) {
    TempLevels assets;
    // Must follow the TempLevels line, whose constructor sets the folder to "".
    LevelAssets::setFolder("levels");
    EXPECT_EQ(LevelAssets::wordListPath(3, 0), "level_3/text/en");  // no levels folder: the root
    assets.write("levels/level_3/text/en.txt", "CAT");
    // The same call as before now answers differently, because the folder is looked for anew and
    // not remembered from the first call.
    EXPECT_EQ(LevelAssets::wordListPath(3, 0), "levels/level_3/text/en");
    EXPECT_EQ(LevelAssets::imageFolder(12), "levels/level_12/image");
    EXPECT_EQ(LevelAssets::readWordList(3, 0), (Words{"CAT"}));
}

// No file is written here, so a path is built whether or not the list exists. Languages run from 0
// to 6; a number outside gives an empty path.
TEST(LevelAssets, WordListPathNamesTheLevelAndLanguage) {
    TempLevels levels;  // holds the level folders at its root
    EXPECT_EQ(LevelAssets::wordListPath(3, 0), "level_3/text/en");
    EXPECT_EQ(LevelAssets::wordListPath(0, 3), "level_0/text/sp");
    EXPECT_EQ(LevelAssets::wordListPath(49, 6), "level_49/text/it");
    EXPECT_EQ(LevelAssets::wordListPath(1, 7), "");
    EXPECT_EQ(LevelAssets::wordListPath(1, -1), "");
}

TEST(LevelAssets, SplitTrimsTheWholeTextButNoWord) {
    struct Case { const char* text; Words words; };
    // Only the ends of the whole text are trimmed, then it is split at commas. Blank text gives no
    // words at all, not one empty word. The byte-order mark stands in its own literal, since the C
    // and A of CAT would otherwise count as hex digits.
    const Case cases[] = {
        {" CAT,DOG\n", {"CAT", "DOG"}},
        {"CAT, DOG", {"CAT", " DOG"}},       // the second word begins with a space
        {"CAT,DOG,", {"CAT", "DOG", ""}},    // a trailing comma is an empty entry
        {"cat,Dog", {"cat", "Dog"}},         // no change of case
        {"ICE CREAM,MILK", {"ICE CREAM", "MILK"}},
        {"\xEF\xBB\xBF" "CAT,DOG", {"CAT", "DOG"}},  // an editor's byte-order mark is not a letter
        {"", {}},
        {" \r\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelAssets::splitWordList(c.text), c.words) << '"' << c.text << '"';
}

TEST(LevelAssets, ReadsTheLevelsListInTheLanguage) {
    TempLevels levels;
    levels.write("level_3/text/en.txt", "CAT,DOG\n");
    levels.write("level_3/text/ru.txt", "КОТ,ПЁС");
    EXPECT_EQ(LevelAssets::readWordList(3, 0), (Words{"CAT", "DOG"}));
    EXPECT_EQ(LevelAssets::readWordList(3, 2), (Words{"КОТ", "ПЁС"}));
}

TEST(LevelAssets, MissingOrEmptyListLogsThePathAndGivesNoWords) {
    TempLevels levels;
    // White space only: the file is found, but nothing is left after trimming, so it gets the
    // other message.
    levels.write("level_1/text/en.txt", "  \n");
    eng::LogCapture log;
    EXPECT_TRUE(LevelAssets::readWordList(2, 0).empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Word list not found: level_2/text/en"));
    EXPECT_TRUE(LevelAssets::readWordList(1, 0).empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Word list is empty: level_1/text/en"));
    EXPECT_TRUE(LevelAssets::readWordList(1, 9).empty());
    // One line for each failing call, the unknown language 9 included.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(LevelAssets, PicturesComeInFileNameOrder) {
    TempLevels levels;
    // Written out of order, so the sorted result cannot come from the order of creation. The
    // content is a bare "x": a picture is told by its file name, and notes.txt is left out.
    for (const char* name : {"10-kite.png", "02-cat.png", "00-apple.png", "01-Zebra.png", "notes.txt"})
        levels.write(std::string("level_0/image/") + name, "x");
    auto pictures = LevelAssets::pictures(0);
    ASSERT_EQ(pictures.size(), 4u);
    const char* order[] = {"00-apple.png", "01-Zebra.png", "02-cat.png", "10-kite.png"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(pictures[i].ends_with(order[i])) << pictures[i];
}

TEST(LevelAssets, MissingOrEmptyPictureFolderLogsThePath) {
    TempLevels levels;
    // The folder exists but holds no picture, which must be told apart from a missing folder.
    levels.write("level_1/image/readme.txt", "no pictures here");
    eng::LogCapture log;
    EXPECT_TRUE(LevelAssets::pictures(5).empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Picture folder not found: level_5/image"));
    EXPECT_TRUE(LevelAssets::pictures(1).empty());
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "No pictures in folder: level_1/image"));
}
