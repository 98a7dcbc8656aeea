// Sequences of play that the monkey found breaking a rule, kept as plain tests.
#include <gtest/gtest.h>

#include "data/TranslateVariableText.h"
#include "menus/LevelBulding.h"
#include "menus/LevelContent.h"
#include "tests/stress/GameFixture.h"
#include "tools/autoplay/TapTargets.h"

namespace {

class MonkeyFindings : public GameFixture {};

// The button of level `index` (0-based) on the level screen, or null.
eng::View* levelButton(eng::Runtime& rt, int index) {
    std::vector<LevelContent*> buttons;
    rt.root().getAllInChildren(buttons);
    for (auto* b : buttons)
        if (b->count == index) return &b->view();
    return nullptr;
}

}  // namespace

// After a reset only level 1 may open: a tap on the old open level in the moment between the
// confirmation and the level screen's rebuild once opened that level's board on a record that
// says level 1, so its words were written into level 1's progress.
TEST_F(MonkeyFindings, AfterAResetTheOldOpenLevelCannotBeOpened) {
    SaveValue s;
    s.languageCount = 0;
    s.progress_ended_levels[0] = 6;
    s.indexSolvedWords[0] = {1, 2};
    s.ValueSave();
    start(ScreenIndex::LevelSelection);
    player->stepSeconds(1);
    player->tap("ResetButton");
    player->stepSeconds(1);
    player->tapView(*player->view("ResetWindow")->find("OkButton"));
    for (int frame = 0; frame < 60 && runtime().currentScreen() == ScreenIndex::LevelSelection; ++frame) {
        eng::View* old = levelButton(runtime(), 6);
        if (old && TapTargets::reachable(runtime(), *old)) runner->queueTap(TapTargets::tapOn(*old).position);
        runner->stepFrames(1);
    }
    player->stepSeconds(1);
    EXPECT_NE(runtime().currentScreen(), ScreenIndex::Board) << "level 7 opened after the reset (indexT "
                                                             << LevelBulding::indexT << ")";
    EXPECT_EQ(saved().progress_ended_levels[0], 0);
}
