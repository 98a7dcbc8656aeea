/*
 * Plays one whole session by taps: the level and a save with progress and decoys go to disk first,
 * then the game starts, is reset from the start screen and opens level 1. Each decoy found on the
 * board is held against the slices of that level's words.
 */
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "board/CreateTextTile.h"
#include "data/TextCase.h"

namespace {

const std::vector<std::string> kLevelOne = {"КОТ",  "ДОМ",   "СЫР",  "ЛЕС", "МЯЧ",
                                            "ГРИБ", "ЛИМОН", "РЫБА", "ЛУК", "ЗУБ"};

using ResetSession = SessionFixture;

}  // namespace

// Decoys saved for a level half played are that level's; after a reset they must not turn
// up on level 1 as if they were its own.
TEST_F(ResetSession, LevelOneAfterAResetDrawsItsOwnDecoys) {
    writeLevel(0, "ru", kLevelOne);
    SaveValue s;
    s.languageCount = 2;
    s.progress_ended_levels[2] = 6;
    s.indexSolvedWords[2] = {1, 4};
    // None of these pairs is a slice of kLevelOne, so any that outlives the reset fails the check
    // below.
    s.falseName[2] = {"ЖЩ", "ЪЭ", "ЙЦ"};
    s.ValueSave();
    start();
    ASSERT_EQ(screen(), ScreenIndex::Start);
    runner->stepFrames(2);

    player->tapLabel("ИГРАТЬ");
    runner->stepFrames(2);
    player->tap("ResetButton");
    player->tap("ResetWindow/Card/Body/OkButton");
    runner->stepSeconds(1);
    ASSERT_EQ(screen(), ScreenIndex::LevelSelection);

    player->tapLabel("уровень 1");
    runner->stepFrames(3);
    ASSERT_EQ(screen(), ScreenIndex::Board);

    std::set<std::string> ownSlices;
    for (const auto& word : kLevelOne) {
        const auto chars = TextCase::codePoints(word);
        // A slice is two code points, or one at an odd end: ЛИМОН gives ЛИ, МО and Н.
        for (size_t i = 0; i < chars.size(); i += 2)
            ownSlices.insert(chars[i] + (i + 1 < chars.size() ? chars[i + 1] : ""));
    }
    int decoys = 0;
    for (auto* t : board().TilesContainer) {
        if (t->indexbutton != PrefabComponentTiles::kDecoyIndex) continue;
        ++decoys;
        EXPECT_TRUE(ownSlices.count(t->tileText->text)) << "decoy \"" << t->tileText->text << "\" is not level 1's";
    }
    // Without a decoy the loop above would check nothing and pass.
    EXPECT_GE(decoys, 1);
    const auto kept = saved().falseName[2];
    EXPECT_EQ(static_cast<int>(kept.size()), decoys) << "level 1's own decoys are saved for its next visit";
}
