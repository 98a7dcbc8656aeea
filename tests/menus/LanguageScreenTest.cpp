/*
 * Checks the language window against the save file: when it shows, what a tap on a language
 * writes, and when a recorded choice lets the game pass straight on to the start screen. Two
 * values are followed side by side, languageCount in the save and LangList::translate in memory.
 * Where a test writes a record first, it changes one field of its local copy and compares the
 * whole with the saved one, so that a lost or altered field shows up.
 */
#include <climits>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/LanguageButton.h"
#include "data/ScreenIndex.h"
#include "engine/components/Image.h"
#include "engine/log/Log.h"

namespace {

class LanguageScreenTest : public MenuFixture {
protected:
    // The tests rely on the list's order: the button at index i has to belong to language i.
    std::vector<LanguageButton*> buttons() {
        std::vector<LanguageButton*> out;
        view("LangContent").getAllInChildren(out);
        return out;
    }
};

// The index is the language number kept in the save, so a tap on Русский records 2 and one on
// Deutsch records 5.
const std::vector<std::string> kCaptions = {"English", "Français", "Русский", "Español",
                                            "Português", "Deutsch", "Italiano"};

}  // namespace

TEST_F(LanguageScreenTest, FirstStartCreatesTheSaveAndWaitsForAChoice) {
    ASSERT_FALSE(saveExists());
    eng::LogCapture log;
    open(ScreenIndex::Language);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, eng::LogLevel::Error) << "a first start is no failure: " << line.text;

    ASSERT_TRUE(saveExists());
    EXPECT_EQ(saved(), SaveValue{}) << "the new file holds a record of defaults";
    EXPECT_TRUE(shown("WindowLang"));

    auto list = buttons();
    // Stops the test on a wrong count, since the loop below indexes kCaptions by the button's
    // position.
    ASSERT_EQ(list.size(), kCaptions.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(kCaptions[i]);
        EXPECT_EQ(list[i]->numberButton, static_cast<int>(i));
        EXPECT_EQ(list[i]->textLang->text, kCaptions[i]);
        EXPECT_TRUE(list[i]->view().activeInHierarchy());
    }
    // Seven different colours, one per language.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            EXPECT_NE(list[i]->view().get<eng::Image>()->color, list[j]->view().get<eng::Image>()->color);

    runner->stepSeconds(5);
    EXPECT_EQ(screen(), ScreenIndex::Language) << "nothing moves on until a language is tapped";
    EXPECT_EQ(runtime().pendingScreen(), -1);
}

TEST_F(LanguageScreenTest, ChoiceIsSavedAndSkipsTheWindowNextTime) {
    open(ScreenIndex::Language);
    player->tapLabel("Русский");
    EXPECT_EQ(saved().languageCount, 2);
    EXPECT_EQ(LangList::translate, 2);
    EXPECT_EQ(screen(), ScreenIndex::Start);

    // The restart puts translate back to 0, so the 2 seen afterwards has to come from the save
    // file.
    restart();
    ASSERT_EQ(LangList::translate, 0);
    open(ScreenIndex::Language);
    EXPECT_EQ(screen(), ScreenIndex::Start);
    EXPECT_EQ(LangList::translate, 2);
    EXPECT_TRUE(player->labelView("ИГРАТЬ")) << "the start screen speaks Russian";
}

TEST_F(LanguageScreenTest, ChoosingKeepsTheRestOfTheRecord) {
    SaveValue s;
    s.coins = 431;
    s.sound = false;
    s.sizeTiles = 1;
    s.progress_ended_levels = {4, 0, 9, 0, 0, 2, 0};
    s.indexSolvedWords[2] = {3, 1};
    s.falseName[2] = {"ЖЫ"};
    writeSave(s);
    open(ScreenIndex::Language);
    player->tapLabel("Deutsch");
    // The only field allowed to differ; the rest must come back exactly as written above.
    s.languageCount = 5;
    EXPECT_EQ(saved(), s);
}

TEST_F(LanguageScreenTest, OnlyAValidRecordedLanguageSkipsTheWindow) {
    const struct {
        int recorded;
        bool asks;
    } cases[] = {{-1, true}, {-2, true}, {INT_MIN, true}, {0, false}, {6, false}, {7, true}, {INT_MAX, true}};
    // Valid languages run from 0 to 6, so both ends and their outer neighbours are tried: -1 and 7
    // ask, 0 and 6 do not. The extreme integers guard against a range check that overflows.
    for (const auto& c : cases) {
        SCOPED_TRACE("languageCount " + std::to_string(c.recorded));
        // Without a restart the 6 chosen by one case would still be in translate when the next,
        // with 7, expects 0.
        restart();
        SaveValue s;
        s.languageCount = c.recorded;
        writeSave(s);
        eng::LogCapture log;
        open(ScreenIndex::Language);
        EXPECT_EQ(shown("WindowLang"), c.asks);
        EXPECT_EQ(screen(), c.asks ? ScreenIndex::Language : ScreenIndex::Start);
        EXPECT_EQ(LangList::translate, c.asks ? 0 : c.recorded);
        // An error line is looked for only past the upper end; -1 is what a record without a
        // choice holds.
        if (c.recorded >= 7) {
            EXPECT_TRUE(log.contains(eng::LogLevel::Error, "The save file records language " +
                                                               std::to_string(c.recorded) +
                                                               ", which does not exist; asking for the "
                                                               "language again"));
        }
    }
}

TEST_F(LanguageScreenTest, ChangingTheLanguageForgetsOnlyTheChoice) {
    SaveValue s;
    s.languageCount = 3;
    s.coins = 77;
    s.sound = false;
    s.rate = true;
    s.sizeTiles = 1;
    s.progress_ended_levels = {1, 2, 3, 4, 5, 6, 7};
    s.indexSolvedWords[3] = {0, 4};
    s.indexTakeHintSmall[3] = {2};
    s.iTHS[3] = {0};
    s.falseName[3] = {"QX", "ZV"};
    writeSave(s);
    // Set by hand because the start screen is opened directly, without the language screen that
    // would take the 3 from the save.
    LangList::translate = 3;
    open(ScreenIndex::Start);

    player->tapLabel("lengua");
    EXPECT_EQ(screen(), ScreenIndex::Language);
    // The file forgets the choice at once, while translate keeps the old language for the captions
    // until the next tap.
    s.languageCount = -1;
    EXPECT_EQ(saved(), s);
    runner->stepFrames(2);
    EXPECT_TRUE(shown("WindowLang"));
    EXPECT_EQ(LangList::translate, 3) << "the old language stays until a new one is tapped";

    player->tapLabel("Italiano");
    s.languageCount = 6;
    EXPECT_EQ(saved(), s);
    EXPECT_EQ(LangList::translate, 6);
}
