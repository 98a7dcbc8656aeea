/*
 * Opens the level list on prepared saves and checks the state, bar, colour, caption and scroll
 * position of its buttons, then the ways off the screen. One saved number decides the states: with
 * n levels completed, the indexes below n are completed, n itself is open and the rest are locked.
 * The helpers write the record and set the language before opening the screen, because the list is
 * filled from both. Later tests tap buttons and step frames to follow the please-wait panel, the
 * board and the return to the list.
 */
#include <limits>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/log/Log.h"
#include "data/ScreenIndex.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Image.h"
#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateTextTile.h"
#include "board/MAINCreatorTiles.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "menus/LevelContent.h"

namespace {

enum class State { Completed, Open, Locked };

class LevelScreenTest : public MenuFixture {
protected:
    // Opens the level screen for `language` with `completed` levels and the open level's
    // first `solved` words solved.
    void openLevels(int language, int completed, int solved = 0) {
        SaveValue s;
        s.languageCount = language;
        s.progress_ended_levels[language] = completed;
        // Solved words are stored as word indexes, so solved = 4 writes 0, 1, 2, 3 and the open
        // level's bar should stand at 4.
        for (int w = 0; w < solved; ++w) s.indexSolvedWords[language].push_back(w);
        writeSave(s);
        LangList::translate = language;
        open(ScreenIndex::LevelSelection);
    }
    LevelBulding& building() { return *view("LevelBulding").get<LevelBulding>(); }
    // Whether the last drawn frame shows a text whose first line is `text`.
    bool drawn(const std::string& text) {
        // Looks at what was really drawn, not at the view tree, so a label that exists but is
        // hidden does not count. The first line has to match in full: "level 4" is not found in
        // "level 48".
        for (const auto& item : runner->renderer().last.items)
            if (item.kind == eng::DrawItem::Kind::Text && !item.lines.empty() && item.lines[0] == text) return true;
        return false;
    }
    // Children of the list are in level order from 0, so button(3) is the one captioned "level 4".
    LevelContent& button(int level) { return *view("LContent").child(level).get<LevelContent>(); }
    int buttonCount() { return static_cast<int>(view("LContent").childCount()); }

    // The whole look of one state, checked together so that a failure names the level.
    void expectState(int level, State state, float barValue) {
        // The trace uses the number the player sees, one more than the index.
        SCOPED_TRACE("level " + std::to_string(level + 1));
        LevelContent& b = button(level);
        auto images = LevelBulding::shownImages(b);
        // The checks below index up to images[3]. On failure this leaves only the helper, and the
        // calling test goes on.
        ASSERT_GE(images.size(), 4u);
        EXPECT_EQ(b.count, level);
        EXPECT_EQ(b.sliderlevelbutton->maxValue, TranslateVariableText::wordsInLevel[level]);
        EXPECT_EQ(b.sliderlevelbutton->value, barValue);
        EXPECT_EQ(b.level->enabled, state == State::Open);
        // A completed level counts as clickable here although it does not open; what marks the
        // open one is the enabled button checked above.
        EXPECT_EQ(b.isclick, state != State::Locked);
        EXPECT_EQ(b.check->view().activeInHierarchy(), state == State::Completed);
        EXPECT_EQ(b.s_lock->activeInHierarchy(), state == State::Locked);
        // The positional rule finds the right parts in every state.
        EXPECT_EQ(images[0], b.level->view().get<eng::Image>());
        EXPECT_EQ(images[3]->view().name(), "Picture");
        EXPECT_EQ(images[3]->picture, building().childrenimage[level]);
        eng::View& frame = *b.view().find("Frame");
        EXPECT_EQ(frame.activeSelf(), state != State::Locked);
        // A completed level keeps its frame active but fully transparent, whereas a locked one
        // switches the frame off and leaves its colour alone. Checking both tells the two apart.
        const bool cleared = frame.get<eng::Image>()->color == eng::Color::clear();
        EXPECT_EQ(cleared, state == State::Completed) << "only a completed level clears its frame";
    }
};

}  // namespace

TEST_F(LevelScreenTest, FreshLanguageOpensLevelOneOnly) {
    openLevels(0, 0);
    ASSERT_EQ(buttonCount(), 50);
    expectState(0, State::Open, 0);
    // A sample is enough: the two right after the open level, one in the middle and the last.
    for (int a : {1, 2, 25, 49}) expectState(a, State::Locked, 0);
    EXPECT_EQ(button(0).namesbutton->text, "level 1");
    EXPECT_EQ(button(49).namesbutton->text, "level 50");
    EXPECT_EQ(building().chooselevel->text, "choose level");
}

TEST_F(LevelScreenTest, CompletedOpenAndLockedLevels) {
    openLevels(0, 3, 4);
    // A completed level's bar is full whatever the record says of solved words, since those belong
    // to the open level: the four words saved here show up on index 3 only.
    for (int a : {0, 1, 2}) expectState(a, State::Completed, TranslateVariableText::wordsInLevel[a]);
    expectState(3, State::Open, 4);
    for (int a : {4, 5, 49}) expectState(a, State::Locked, 0);
}

// The open level's bar counts this language's solved words only: not the words of other
// languages, nor words that hints showed but the player has not yet spelt.
TEST_F(LevelScreenTest, TheOpenBarCountsThisLanguagesSolvedWordsOnly) {
    // Language 0 has seven solved words and language 2 has two, so the open bar must read 2; a sum
    // over languages would give 9. The hint lists of language 2 overlap neither of its solved
    // words, so counting them would also show.
    SaveValue s;
    s.languageCount = 2;
    s.progress_ended_levels[0] = 1;
    s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6};
    s.progress_ended_levels[2] = 2;
    s.indexSolvedWords[2] = {3, 1};
    s.indexTakeHintSmall[2] = {5, 7};
    s.iTHS[2] = {2, 0};
    s.indexTakeHint[2] = {5};
    writeSave(s);
    LangList::translate = 2;
    open(ScreenIndex::LevelSelection);
    for (int a : {0, 1}) expectState(a, State::Completed, TranslateVariableText::wordsInLevel[a]);
    expectState(2, State::Open, 2);
    expectState(3, State::Locked, 0);
}

TEST_F(LevelScreenTest, AfterTheLastLevelNothingIsOpen) {
    openLevels(4, 50);
    // Progress 50 is one past the last index, 49, so no button matches the open level.
    for (int a : {0, 24, 49}) expectState(a, State::Completed, TranslateVariableText::wordsInLevel[a]);
}

// A progress edited out of range: taken as the nearest valid one and logged once, never
// a list with every level locked.
TEST_F(LevelScreenTest, ProgressOutOfRangeIsTakenAsTheNearestValidOne) {
    // Each row names the expected state of the first and last button: progress taken as 0 gives
    // Open and Locked, progress taken as 50 gives Completed for both.
    struct Case {
        int saved;
        State first, last;
    } cases[] = {{-3, State::Open, State::Locked},
                 {std::numeric_limits<int32_t>::min(), State::Open, State::Locked},
                 {51, State::Completed, State::Completed},
                 {std::numeric_limits<int32_t>::max(), State::Completed, State::Completed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A fresh capture for each case, so the count of 1 below covers a single opening of the
        // screen.
        eng::LogCapture log;
        openLevels(1, c.saved);
        expectState(0, c.first, c.first == State::Open ? 0 : TranslateVariableText::wordsInLevel[0]);
        expectState(49, c.last, c.last == State::Locked ? 0 : TranslateVariableText::wordsInLevel[49]);
        // -3 becomes 0 and 51 becomes 50; no case lies inside the range, so testing the sign is
        // enough.
        const int taken = c.saved < 0 ? 0 : 50;
        const std::string line = "saved progress " + std::to_string(c.saved) + " of language 1 is out of range; taken as " +
                                 std::to_string(taken);
        EXPECT_EQ(log.count(eng::LogLevel::Error, line), 1);
    }
}

TEST_F(LevelScreenTest, ColoursRunThroughTheListWhateverTheState) {
    openLevels(0, 10, 1);
    const auto& colours = building().color;
    ASSERT_EQ(colours.size(), 8u);
    for (int a = 0; a < 50; ++a) {
        SCOPED_TRACE("level " + std::to_string(a + 1));
        // The eight colours repeat by index: level 10, index 9, gets colours[1]. With 10 levels
        // completed the loop passes through completed, open and locked buttons alike.
        EXPECT_EQ(LevelBulding::shownImages(button(a))[0]->color, colours[a % 8]);
    }
}

TEST_F(LevelScreenTest, CaptionsAndTitleAreInTheCurrentLanguage) {
    // German is written "Ebene wählen": its title shows the lower-casing, its captions not.
    const struct {
        int language;
        const char* first;
        const char* twelfth;
        const char* title;
    } cases[] = {{2, "уровень 1", "уровень 12", "выбери уровень"}, {5, "Ebene 1", "Ebene 12", "ebene wählen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each language starts from a fresh run, so no caption or setting of the previous case can
        // carry over.
        restart();
        openLevels(c.language, 0);
        EXPECT_EQ(button(0).namesbutton->text, c.first);
        EXPECT_EQ(button(11).namesbutton->text, c.twelfth);
        EXPECT_EQ(building().chooselevel->text, c.title);
    }
}

TEST_F(LevelScreenTest, OpenLevelShowsPleaseWaitForAFewFramesThenABoardFilledInFromItsFirstFrame) {
    openLevels(0, 3, 4);
    ASSERT_FALSE(shown("pleasewait"));
    // Three levels are completed, so index 3, captioned "level 4", is the open one.
    player->tapLabel("level 4");
    EXPECT_EQ(LevelBulding::indexT, 3);
    EXPECT_EQ(LevelBulding::translateTextLevel, "level 4");
    EXPECT_TRUE(shown("pleasewait"));
    int panelFrames = 0;
    // The limit of 10 frames ends the loop if the board never opens; the checks after it then fail
    // instead of the test hanging.
    for (int frame = 0; frame < 10 && screen() == ScreenIndex::LevelSelection; ++frame) {
        EXPECT_TRUE(drawn("please wait...")) << "frame " << frame;
        // The frame drawn by the tap itself counts as the first, which is why the check comes
        // before the step.
        ++panelFrames;
        runner->stepFrames(1);
    }
    EXPECT_EQ(panelFrames, LevelBulding::kPleaseWaitFrames) << "seen, not flashed for one frame";
    ASSERT_EQ(screen(), ScreenIndex::Board);
    // The board's first drawn frame already has its title, coins and progress line.
    EXPECT_TRUE(drawn("LEVEL 4"));
    EXPECT_TRUE(drawn("180"));
    EXPECT_TRUE(drawn("solved 4 of 10"));
}

TEST_F(LevelScreenTest, OnlyTheOpenLevelTakesTaps) {
    openLevels(0, 3);
    // One completed and one locked level, either side of the open one at index 3.
    for (int a : {0, 5}) {
        eng::View& v = button(a).view();
        // Sent to a screen position, so the tap is delivered whether or not the button accepts it.
        runtime().tapAt(v.screenRect().centre());
        runner->stepFrames(3);
        EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
        EXPECT_FALSE(shown("pleasewait"));
        EXPECT_EQ(LevelBulding::indexT, 0);
    }
}

TEST_F(LevelScreenTest, BackControlGoesToTheStartScreen) {
    openLevels(0, 0);
    player->tap("Header/Back");
    EXPECT_EQ(screen(), ScreenIndex::Start);
}

namespace {

// True only if the button's full height lies inside the list; a row cut off at an edge does not
// count. With a list from 100 to 600, a button at 550 that is 80 high ends at 630 and is out of
// view.
bool inView(const eng::View& list, const eng::View& button) {
    const eng::Rect area = list.screenRect();
    const eng::Rect r = button.screenRect();
    return r.y >= area.y && r.y + r.h <= area.y + area.h;
}

}  // namespace

TEST_F(LevelScreenTest, TheListOpensWithTheLevelInProgressInView) {
    for (int completed : {0, 7, 24, 47, 49, 50}) {
        SCOPED_TRACE(std::to_string(completed) + " levels completed");
        openLevels(0, completed);
        // With all 50 completed there is no level in progress, so the last one, index 49, is
        // expected in view.
        const int current = std::min(completed, 49);
        EXPECT_TRUE(inView(view("LContent"), button(current).view()));
        if (completed == 0) EXPECT_EQ(view("LContent").contentScroll(), 0);
        // The first drawn frame already shows it: its caption is in the frame.
        EXPECT_TRUE(drawn("level " + std::to_string(current + 1)));
    }
}

TEST_F(LevelScreenTest, AfterNextFromLevel47TheListShowsLevel48) {
    ScriptedAdvertisingSdk noAds;  // no video comes between the words
    AdvertisingSdk::setCurrent(&noAds);
    SaveValue s;
    s.rate = true;
    // 46 completed levels make index 46 the open one, captioned "level 47".
    s.progress_ended_levels[0] = 46;
    writeSave(s);
    open(ScreenIndex::LevelSelection);
    player->tapLabel("level 47");
    // The panel's frames have to pass, and one more, before the board is up.
    runner->stepFrames(LevelBulding::kPleaseWaitFrames + 1);
    ASSERT_EQ(screen(), ScreenIndex::Board);
    auto* board = view("Board").get<MAINCreatorTiles>();
    // Iterates over a copy, so the loop does not depend on the board's own list while the typed
    // words change the board.
    for (const auto& word : std::vector<std::string>(board->createText->Lname)) {
        player->type(word);
        runner->stepSeconds(0.6f);
    }
    ASSERT_TRUE(board->finished()) << board->AC << " words solved";
    player->tap("NextButton");
    runner->stepFrames(2);
    ASSERT_EQ(screen(), ScreenIndex::LevelSelection);
    // Finishing level 47 moves the open level on to index 47, captioned "level 48".
    EXPECT_TRUE(button(47).level->enabled);
    EXPECT_TRUE(inView(view("LContent"), button(47).view()));
    EXPECT_TRUE(drawn("level 48"));
    // noAds is a local object, so the shared pointer to it is cleared before it goes out of scope.
    AdvertisingSdk::setCurrent(nullptr);
}

TEST_F(LevelScreenTest, ATapOnALockedLevelWigglesItsLockAndDoesNothingElse) {
    openLevels(0, 3);
    const std::string before = saveBytes();
    player->tapRefused(button(5).level->view());
    // Looks in the middle of the wiggle, when the lock has to be turned away from rest.
    runner->stepSeconds(0.1f);
    auto* lock = button(5).s_lock;
    EXPECT_EQ(lock->get<eng::Animator>()->current(), LevelBulding::kLockWiggleClip);
    EXPECT_NE(lock->clip.rotation, 0);
    // The neighbour is locked too, and its lock must stay still: only the tapped one answers.
    EXPECT_EQ(button(6).s_lock->get<eng::Animator>()->playCount(LevelBulding::kLockWiggleClip), 0);
    // Half a second after the tap, 0.1 + 0.4, the clip must have ended and left no rotation
    // behind.
    runner->stepSeconds(0.4f);
    EXPECT_EQ(lock->clip.rotation, 0) << "short, and it comes to rest";
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_FALSE(shown("pleasewait"));
    EXPECT_EQ(saveBytes(), before);
}
