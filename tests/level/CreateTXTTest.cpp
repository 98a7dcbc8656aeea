/*
 * Runs CreateTXT against temporary level folders: it reads a level's master text, where each word
 * follows a language key, and writes one comma-separated, upper-case list for each language.
 * start() walks the levels and handles seven languages in each, while ReadText() makes a single
 * list, which lets a test look at one key alone. Results are judged by the files on disk, by the
 * counters written and failed, and by the captured log. A LogCapture has to exist before the run
 * whose lines it should count.
 */
#include "level/builder/CreateTXT.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/level/TempLevels.h"

namespace {

// The level number is appended straight to pt, so the prefix must end in "level_" and not in a
// slash.
CreateTXT builderFor(const TempLevels& levels, int first, int count) {
    CreateTXT builder;
    builder.num = first;
    builder.max = count;
    builder.pt = levels.path() + "/level_";
    return builder;
}

// Two words under each of the seven keys, so a full run over one level gives seven lists of two
// words.
const char* kSevenLanguages =
    "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:katze\ni:gatto\n"
    "e:dog\nf:chien\nr:собака\ns:perro\np:cachorro\ng:hund\ni:cane\n";

}  // namespace

TEST(CreateTXT, WritesEveryLanguageOfEveryLevelInOneRun) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", kSevenLanguages);
    levels.write("level_1/text/words.txt", "e:sun\nf:soleil\nr:солнце\ns:sol\np:sol\ng:sonne\ni:sole\n");
    eng::LogCapture log;
    auto builder = builderFor(levels, 0, 2);
    builder.start();
    // num is the running level counter and ends at max. Two levels with seven languages each make
    // the 14 files, and the same number of "ok" and "DONE" lines.
    EXPECT_EQ(builder.num, 2);
    EXPECT_EQ(builder.written, 14);
    EXPECT_EQ(levels.read("level_0/text/en.txt"), "CAT,DOG");
    // Upper case has to work on Cyrillic as well, not just on ASCII letters.
    EXPECT_EQ(levels.read("level_0/text/ru.txt"), "КОТ,СОБАКА");
    EXPECT_EQ(levels.read("level_0/text/ge.txt"), "KATZE,HUND");
    EXPECT_EQ(levels.read("level_1/text/it.txt"), "SOLE");
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "ok"), 14);
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "DONE"), 14);
}

TEST(CreateTXT, SecondRunChangesNothing) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", kSevenLanguages);
    auto first = builderFor(levels, 0, 1);
    first.start();
    auto again = builderFor(levels, 0, 1);
    // Created after the first run, so the counts below belong to the second alone. By then the
    // generated lists lie beside words.txt, and no words may be taken from them.
    eng::LogCapture log;
    again.start();
    EXPECT_EQ(levels.read("level_0/text/en.txt"), "CAT,DOG");
    EXPECT_EQ(levels.read("level_0/text/sp.txt"), "GATO,PERRO");
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "ok"), 0);  // nothing new was created
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "DONE"), 7);
}

TEST(CreateTXT, ReplacesAnOutdatedList) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", "e:cat\ne:dog\n");
    // The old list holds the words twice and ends in a comma; the new one must replace it, not be
    // appended to it.
    levels.write("level_0/text/en.txt", "CAT,DOG,CAT,DOG,");
    auto builder = builderFor(levels, 0, 1);
    builder.ReadText("e:", "en.txt");
    EXPECT_EQ(levels.read("level_0/text/en.txt"), "CAT,DOG");
}

TEST(CreateTXT, NeverWritesAnEmptyWordOrATrailingComma) {
    struct Case { const char* master; const char* list; };
    // Pieces are trimmed and blank ones dropped: "e:cat e:" yields "CAT " and an empty piece,
    // which leaves CAT. The byte-order mark is a literal of its own because the e after it would
    // otherwise be read as another hex digit of \xBF.
    const Case cases[] = {
        {"e:cat e:", "CAT"},
        {"e:cat\ne:e:dog", "CAT,DOG"},
        {"e: cat e: dog", "CAT,DOG"},
        {"e:cat e: \ne:dog", "CAT,DOG"},  // a piece of white space only
        {" \xEF\xBB\xBF" "e:cat", "CAT"},   // a stray byte-order mark, which a reader drops
        {"e:ice cream", "ICE CREAM"},
    };
    for (const auto& c : cases) {
        TempLevels levels;
        levels.write("level_0/text/words.txt", c.master);
        auto builder = builderFor(levels, 0, 1);
        builder.ReadText("e:", "en.txt");
        EXPECT_EQ(levels.read("level_0/text/en.txt"), c.list) << c.master;
    }
}

// No words means no write: a missing list is not created, an existing one is left as it was, and
// each of the two calls adds one to failed.
TEST(CreateTXT, LanguageWithoutWordsKeepsItsListAndLogs) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", "f:chat\n");
    levels.write("level_0/text/it.txt", "GATTO");
    eng::LogCapture log;
    auto builder = builderFor(levels, 0, 1);
    builder.ReadText("e:", "en.txt");
    builder.ReadText("i:", "it.txt");
    EXPECT_FALSE(levels.exists("level_0/text/en.txt"));
    EXPECT_EQ(levels.read("level_0/text/it.txt"), "GATTO");
    EXPECT_EQ(builder.failed, 2);
    // front() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("level_0/text"), std::string::npos);
}

TEST(CreateTXT, WrongWordCountIsLoggedButWritten) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", "e:cat\ne:dog\n");
    eng::LogCapture log;
    auto builder = builderFor(levels, 0, 1);
    builder.ReadText("e:", "en.txt");
    EXPECT_EQ(levels.read("level_0/text/en.txt"), "CAT,DOG");
    // The count is reported as an error, yet the two words still reach the file.
    EXPECT_TRUE(log.contains(eng::LogLevel::Error,
                             levels.path() + "/level_0/text/en.txt: 2 words, level 0 needs 10"));
}

TEST(CreateTXT, UnwritableTargetIsAFailure) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", "e:cat\n");
    eng::LogCapture log;
    CreateTXT builder;
    builder.max = 1;
    // The test never creates missing/, so the English list has a word but no folder to go to.
    builder.pt = levels.path() + "/missing/level_";
    builder.start();
    EXPECT_EQ(builder.written, 0);
    EXPECT_EQ(builder.failed, 7);  // six languages without words, one unwritable list
    EXPECT_FALSE(log.contains(eng::LogLevel::Debug, "DONE"));
}

TEST(CreateTXT, NoPassesWithoutLevels) {
    TempLevels levels;
    levels.write("level_0/text/words.txt", "e:cat\n");
    // A negative count behaves like zero: num does not move and no list appears.
    for (int count : {0, -3}) {
        auto builder = builderFor(levels, 0, count);
        builder.start();
        EXPECT_EQ(builder.num, 0);
        EXPECT_FALSE(levels.exists("level_0/text/en.txt"));
    }
}
