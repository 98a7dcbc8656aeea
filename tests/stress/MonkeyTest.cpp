/*
 * Tests the checker of save rules first, then uses it in a short monkey run. The checker is called
 * after a frame and compares the save file with the one it saw before, so each table case writes a
 * sound save, checks it, writes a changed one and checks again. Sound changes must leave no
 * failure, and broken ones exactly one. The monkey test then plays generated levels at random and
 * also demands that the run got far enough to mean something.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "data/LangList.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "menus/LevelBulding.h"
#include "save/SaveValue.h"
#include "save/SavesXMLLogic.h"
#include "tests/stress/GeneratedLevels.h"
#include "tests/stress/TempFolder.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/SaveInvariants.h"

namespace {

using T = TranslateVariableText;

// English chosen, level 2 (20 words) open with words 0..2 solved, 200 coins.
SaveValue playing() {
    SaveValue r;
    r.languageCount = 0;
    r.progress_ended_levels[0] = 2;
    r.indexSolvedWords[0] = {0, 1, 2};
    // A second language with progress of its own, which lets a case change a language that is not
    // being played.
    r.progress_ended_levels[3] = 4;
    r.indexSolvedWords[3] = {7};
    r.coins = 400;
    return r;
}

// One step from a sound save to a changed one. The change works on a copy of the save before it,
// so it states only what differs.
struct Case {
    const char* what;
    std::function<void(SaveValue&)> change;
    const char* failure;  // a part of the one failure expected, or null when the change is sound
    bool lastWord = false;  // the level has all but one word solved before the change
    int coinsBefore = 400;
};

}  // namespace

TEST(SaveInvariants, TellsTheGamesOwnChangesFromBrokenRules) {
    const int level = 2;
    const std::vector<Case> cases = {
        {"a word solved", [](SaveValue& r) { r.indexSolvedWords[0].push_back(9); r.coins += T::getCoinc[level]; }, nullptr},
        {"a small hint", [](SaveValue& r) { r.coins -= T::smallHint[level]; r.indexTakeHintSmall[0] = {5}; r.iTHS[0] = {0}; }, nullptr},
        {"a big hint", [](SaveValue& r) { r.coins -= T::bigHint[level]; }, nullptr},
        {"a reward", [](SaveValue& r) { r.coins += 10; }, nullptr},
        {"the last word solves the level",
         [](SaveValue& r) { r.progress_ended_levels[0] = 3; r.indexSolvedWords[0].clear(); r.coins += T::getCoinc[level]; },
         nullptr, true},
        {"a reset", [](SaveValue& r) { r.progress_ended_levels[0] = 0; r.indexSolvedWords[0].clear(); }, nullptr},
        {"another language asked for", [](SaveValue& r) { r.languageCount = -1; r.sizeTiles = 1; r.sound = false; }, nullptr},
        {"coins from nowhere", [](SaveValue& r) { r.coins += 5; }, "coins went from 400 to 405"},
        {"a word paid twice", [](SaveValue& r) { r.indexSolvedWords[0].push_back(9); r.coins += 2 * T::getCoinc[level]; }, "coins went"},
        {"a word solved twice", [](SaveValue& r) { r.indexSolvedWords[0].push_back(1); r.coins += T::getCoinc[level]; }, "solved twice"},
        {"a word the level lacks", [](SaveValue& r) { r.indexSolvedWords[0].push_back(20); r.coins += T::getCoinc[level]; }, "not a word of open level 2"},
        {"a level skipped", [](SaveValue& r) { r.progress_ended_levels[0] = 4; r.indexSolvedWords[0].clear(); }, "level counter went from 2 to 4"},
        {"a level closed early", [](SaveValue& r) { r.progress_ended_levels[0] = 3; r.indexSolvedWords[0].clear(); }, "completed with 3 of its 20"},
        {"a level closed with its decoys kept",
         [](SaveValue& r) {
             r.indexSolvedWords[0] = {};
             r.progress_ended_levels[0] = 3;
             // The counter and the coins are right for a solved level here, which leaves the decoy
             // kept in falseName as the only broken rule.
             r.falseName[0] = {"AB"};
             r.coins += T::getCoinc[level];
         },
         "lists were not emptied", true},
        {"progress lost", [](SaveValue& r) { r.indexSolvedWords[0] = {0, 1}; }, "solved words went from [0,1,2] to [0,1]"},
        {"a word solved in a language not played", [](SaveValue& r) { r.indexSolvedWords[3].push_back(2); }, "(language 3)"},
        {"hints out of step", [](SaveValue& r) { r.indexTakeHintSmall[0] = {5}; }, "differ in length"},
        {"a hint bought on credit", [](SaveValue& r) { r.coins -= T::bigHint[level]; }, "below 0", false, 100},
        {"no such language", [](SaveValue& r) { r.languageCount = 7; }, "language 7"},
    };
    TestEnvironment env;
    // Language and open level are static state outside the save; they are set to agree with
    // playing(), which has language 0 on level 2.
    LangList::translate = 0;
    LevelBulding::indexT = level;
    for (const auto& c : cases) {
        // Each case starts without a file and with a new checker, so nothing from the case before
        // is compared or counted.
        std::filesystem::remove(SavesXMLLogic::savePath());
        SaveInvariants check(SavesXMLLogic::savePath());
        SaveValue before = playing();
        // The case with 100 coins shows the rule on credit: the same big hint is sound at 400
        // coins but takes 100 below 0.
        before.coins = c.coinsBefore;
        // Words 3 to 18 join 0, 1 and 2, which makes 19 of the level's 20 words solved.
        if (c.lastWord)
            for (int k = 3; k < 19; ++k) before.indexSolvedWords[0].push_back(k);
        before.ValueSave();
        // This first check gives the checker the save that the change is measured against.
        check.afterFrame(2);
        SaveValue after = before;
        c.change(after);
        after.ValueSave();
        check.afterFrame(2);
        if (!c.failure) {
            // The message is built only when the expectation fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(check.failures().empty()) << c.what << ": " << check.failures().front();
        } else {
            // Exactly one failure, so a change that trips a second rule by accident does not pass.
            // ASSERT also stops before front() could meet an empty list.
            ASSERT_EQ(check.failures().size(), 1u) << c.what;
            EXPECT_NE(check.failures().front().find(c.failure), std::string::npos) << c.what << ": " << check.failures().front();
        }
    }
}

TEST(SaveInvariants, ADamagedOrVanishedFileAndAScreenOutOfRangeAreFailures) {
    TestEnvironment env;
    const std::string path = SavesXMLLogic::savePath();
    SaveInvariants check(path);
    check.afterFrame(0);
    EXPECT_TRUE(check.failures().empty()) << "no file yet is where every game starts";
    SaveValue().ValueSave();
    check.afterFrame(0);
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the next check reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a save";
    check.afterFrame(0);
    std::filesystem::remove(path);
    check.afterFrame(0);
    // The file is still gone here, yet the total stays at three: its loss was reported the frame
    // before, and only the screen index is new.
    check.afterFrame(5);
    ASSERT_EQ(check.failures().size(), 3u);
    EXPECT_NE(check.failures()[0].find("does not decode"), std::string::npos) << check.failures()[0];
    EXPECT_NE(check.failures()[1].find("is gone"), std::string::npos) << check.failures()[1];
    EXPECT_NE(check.failures()[2].find("screen index 5"), std::string::npos) << check.failures()[2];
}

// A short seeded run from an empty data folder; quillmere-monkey makes the long ones.
TEST(Monkey, ShortSeededRunKeepsEveryRule) {
    TempFolder folder;
    GeneratedLevels::write(folder / "assets");
    Monkey::Options options;
    // A fixed seed, so that the monkey draws the same random numbers in each run of the test.
    options.seed = 20261222;
    options.frames = 30000;
    options.dataDir = (folder / "data").string();
    options.assetsDir = (folder / "assets").string();
    Monkey monkey(options);
    bool ok = monkey.run();
    std::cout << monkey.report();
    EXPECT_TRUE(ok) << monkey.report();
    // Unless the run got this far it proves little.
    EXPECT_GT(monkey.stats().lives, 1) << "the game was never quit and started again";
    // At least one level must have been completed, or the rules for closing a level were never put
    // to use.
    EXPECT_GT(monkey.invariants().levelsCompleted(), 0);
    // Each of the screens 0 to 3 must have opened at least once.
    for (int screen = 0; screen < 4; ++screen) EXPECT_GT(monkey.stats().screenOpenings[static_cast<size_t>(screen)], 0);
}
