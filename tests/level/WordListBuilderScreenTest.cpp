/*
 * Follows the word list screen on a headless runner from a master words.txt to the per-language
 * files, and judges it by those files, the status label and the captured log. The master file has
 * to be in place before the screen opens, because opening it starts the first pass.
 */
#include <gtest/gtest.h>

#include "data/ScreenIndex.h"
#include "engine/components/Label.h"
#include "engine/log/Log.h"
#include "level/LevelAssets.h"
#include "platform/headless/Headless.h"
#include "screens/Screens.h"
#include "tests/level/TempLevels.h"

TEST(WordListBuilderScreen, WritesTheListsWhenItOpensAndAgainOnRunAgain) {
    TempLevels assets;
    LevelAssets::setFolder("levels");  // as the game has it: <root>/levels/level_N
    // The second e: line adds to the first, giving CAT,DOG, and the e: with nothing after it adds
    // no empty word.
    assets.write("levels/level_0/text/words.txt",
                 "e:cat\nf:chat\nr:кот\ns:gato\np:gato\ng:katze\ni:gatto\ne:dog e:\n");
    eng::LogCapture log;
    eng::HeadlessRunner runner;
    eng::Player player(runner);
    runner.runtime().registerScreen(ScreenIndex::WordListBuilder, buildWordListBuilderScreen);
    runner.runtime().openScreen(ScreenIndex::WordListBuilder);
    player.stepFrames(2);

    EXPECT_EQ(assets.read("levels/level_0/text/en.txt"), "CAT,DOG");
    EXPECT_EQ(assets.read("levels/level_0/text/ru.txt"), "КОТ");
    // 50 levels times 7 languages make 350 lists: 7 are written and 49 x 7 = 343 fail.
    auto* status = runner.runtime().findView("Status")->get<eng::Label>();
    // Only level 0 has master files here; the other 49 levels have nothing to write.
    EXPECT_EQ(status->text, "7 word lists written for levels 0 to 49\n343 failed: see the log");
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "DONE"), 7);

    player.tapLabel("RUN AGAIN");
    player.stepFrames(2);
    // The capture spans both passes, so 7 + 7 = 14.
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "DONE"), 14);
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "ok"), 7);  // the lists were new only the first time
    EXPECT_EQ(assets.read("levels/level_0/text/en.txt"), "CAT,DOG");
}
