/*
 * Drives the progress reset on the level screen, from a prepared save to the file and the grid it
 * leaves behind. The tests write a save, open the level screen on it, then tap through the reset
 * window or call ClearProgress directly. Results are read back from disk and compared as whole
 * saves, so a stray change to another language or to a setting fails just as a missing reset does.
 */
#include <algorithm>
#include <string>

#include "MenuFixture.h"
#include "data/ScreenIndex.h"
#include "engine/components/Animator.h"
#include "engine/components/ScrollArea.h"
#include "engine/text/FalseRestrictWarning.h"
#include "menus/LevelContent.h"
#include "save/ResetProgress.h"

namespace {

class ResetProgressTest : public MenuFixture {
protected:
    // Every language part way through, with lists in every slot, and the settings off their
    // defaults, so that a change anywhere shows.
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    static SaveValue busyPlayer(int language) {
        SaveValue s;
        s.languageCount = language;
        s.coins = 555;
        s.sound = false;
        s.rate = true;
        s.sizeTiles = 1;
        for (int t = 0; t < SaveValue::kLanguages; ++t) {
            // Values differ by language, so that touching the wrong slot shows: slot 1 gets 6
            // completed levels, solved words {1, 2} and the name "Q1". The lowest count is 5, so
            // the reset button is offered in whichever language a test picks.
            s.progress_ended_levels[t] = 5 + t;
            s.indexSolvedWords[t] = {t, 2};
            s.indexTakeHintSmall[t] = {1};
            s.iTHS[t] = {0};
            s.indexTakeHint[t] = {3};
            s.falseName[t] = {"Q" + std::to_string(t)};
        }
        return s;
    }
    QUILLMERE_FALSE_RESTRICT_ON
    static SaveValue afterReset(SaveValue s, int language) {
        // Works on its own copy, so the caller's save stays as the state before. Only this
        // language's count and lists are emptied; coins, sound, rate, tile size and the chosen
        // language must come through a reset unchanged.
        s.progress_ended_levels[language] = 0;
        s.indexSolvedWords[language].clear();
        s.indexTakeHintSmall[language].clear();
        s.iTHS[language].clear();
        s.indexTakeHint[language].clear();
        s.falseName[language].clear();
        return s;
    }
    void openLevels(const SaveValue& s) {
        writeSave(s);
        // The level screen is opened directly, without passing the language screen, so the static
        // language index has to be brought in line with the save by hand.
        LangList::translate = s.languageCount;
        open(ScreenIndex::LevelSelection);
    }
    eng::Animator& buttonClips() { return *view("ResetButton").get<eng::Animator>(); }
    void confirm() {
        player->tap("ResetButton");
        player->tap("ResetWindow/Card/Body/OkButton");
    }
};

}  // namespace

TEST_F(ResetProgressTest, OfferedFromFiveCompletedLevels) {
    const struct {
        int completed;
        bool offered;
    } cases[] = {{0, false}, {4, false}, {5, true}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.completed) + " completed");
        restart();
        SaveValue s;
        s.languageCount = 3;
        s.progress_ended_levels[3] = c.completed;
        s.progress_ended_levels[0] = 20;  // another language's count plays no part
        openLevels(s);
        EXPECT_EQ(shown("ResetButton"), c.offered);
        EXPECT_EQ(buttonClips().playCount("ResetButtonStart"), c.offered ? 1 : 0);
        // Checked in the cases without an offer too: the button is then hidden but still in the
        // view tree, since view() throws for a name it can't find.
        EXPECT_EQ(view("ResetButton").find("Text")->get<eng::Label>()->text, "RESET");
    }
}

TEST_F(ResetProgressTest, ConfirmResetsOnlyTheCurrentLanguage) {
    const SaveValue before = busyPlayer(1);
    openLevels(before);
    player->tap("ResetButton");
    EXPECT_TRUE(shown("ResetWindow"));
    EXPECT_EQ(view("ResetWindow").get<eng::Animator>()->lastPlayed(), "problempurchase_anim");
    EXPECT_EQ(saved(), before) << "opening the window changes nothing";

    player->tap("ResetWindow/Card/Body/OkButton");
    // Compares the whole save, so the other languages' slots are checked along with the cleared
    // one.
    EXPECT_EQ(saved(), afterReset(before, 1));
    EXPECT_EQ(buttonClips().lastPlayed(), "ResetButtonStop");
}

TEST_F(ResetProgressTest, TwiceIsTheSameAsOnce) {
    const SaveValue before = busyPlayer(4);
    openLevels(before);
    auto& reset = *view("ResetProgress").get<ResetProgress>();
    reset.ClearProgress();
    // Raw bytes are kept because two files could decode to equal saves and still differ. The
    // second call starts from empty lists and a count of 0.
    const std::string once = saveBytes();
    reset.ClearProgress();
    EXPECT_EQ(saveBytes(), once);
    // Without this, two calls that both did nothing would pass the comparison of bytes.
    EXPECT_EQ(saved(), afterReset(before, 4));
}

TEST_F(ResetProgressTest, TheGridShowsTheLanguageBackAtLevelOne) {
    openLevels(busyPlayer(2));
    confirm();
    runner->stepSeconds(1);
    ASSERT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_FALSE(shown("ResetWindow"));
    EXPECT_FALSE(shown("ResetButton")) << "nothing left to reset";
    auto& grid = view("LContent");
    EXPECT_TRUE(grid.child(0).get<LevelContent>()->level->enabled);
    EXPECT_EQ(grid.child(0).get<LevelContent>()->sliderlevelbutton->value, 0);
    // Language 2 had 7 completed levels, so the buttons at 1 and 6 were completed before and must
    // lock again; 49 lay beyond them. Index 0 is level one, which stays open.
    for (int a : {1, 6, 49}) EXPECT_TRUE(grid.child(a).get<LevelContent>()->s_lock->activeSelf());
}

TEST_F(ResetProgressTest, ClosingTheWindowKeepsEverything) {
    const SaveValue before = busyPlayer(0);
    openLevels(before);
    // Taken after the screen has opened, so the comparison covers just the opening and closing of
    // the window.
    const std::string bytes = saveBytes();
    player->tap("ResetButton");
    player->tap("ResetWindow/Card/Body/CloseButton");
    runner->stepSeconds(1);
    EXPECT_FALSE(shown("ResetWindow"));
    EXPECT_TRUE(shown("ResetButton"));
    EXPECT_EQ(saveBytes(), bytes);
}

TEST_F(ResetProgressTest, WindowTextsAreInTheCurrentLanguage) {
    openLevels(busyPlayer(2));
    auto& reset = *view("ResetProgress").get<ResetProgress>();
    EXPECT_EQ(reset.uppanel->text, "ОЧИСТИТЬ");
    EXPECT_EQ(reset.reglament->text, "Все уровни\nбудут очищены!");
    EXPECT_EQ(reset.ok->text, "ок");
}

// Wherever the list is scrolled, no level button shows under the reset button. A window of
// any size letterboxes this same design space, so the check holds for every window.
TEST_F(ResetProgressTest, TheResetButtonNeverCoversTheList) {
    openLevels(busyPlayer(2));
    player->stepSeconds(1);
    ASSERT_TRUE(shown("ResetButton"));
    const eng::Rect button = view("ResetButton").screenRect();
    eng::View& list = view("LContent");
    auto& area = *list.get<eng::ScrollArea>();
    // The comparisons are strict, so rectangles that only share an edge don't overlap: one
    // spanning x 0 to 10 and one starting at x 10 are apart.
    auto overlaps = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // Content height and rectangles are results of layout, so it has to run before they are read.
    runtime().layout();
    const float last = std::max(0.0f, area.contentHeight - list.rect.h);
    for (float offset = 0; offset <= last + 1; offset += 40) {
        area.offset = std::min(offset, last);
        // Moves the buttons to the new offset; without it their screen rectangles would still be
        // those of the previous step.
        runtime().layout();
        const eng::Rect shownArea = list.screenRect();
        for (const auto& child : list.children()) {
            const eng::Rect r = child->screenRect();
            // What shows of it: the list clips its buttons to its own area.
            const float x0 = std::max(r.x, shownArea.x), y0 = std::max(r.y, shownArea.y);
            const float x1 = std::min(r.x + r.w, shownArea.x + shownArea.w);
            const float y1 = std::min(r.y + r.h, shownArea.y + shownArea.h);
            if (x1 <= x0 || y1 <= y0) continue;  // scrolled out of sight
            EXPECT_FALSE(overlaps({x0, y0, x1 - x0, y1 - y0}, button)) << child->name() << " under the reset button at offset " << area.offset;
        }
    }
    // Stricter than the loop: the buttons may leave gaps, but here the list's whole area has to
    // keep clear of the reset button.
    EXPECT_FALSE(overlaps(list.screenRect(), button)) << "the list's area reaches under the reset button";
}
