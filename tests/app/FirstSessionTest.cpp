/*
 * Plays the game from an empty data folder by taps, the back key and stepped frames, and checks
 * the open screen and the saved values along the way. The fixture writes the level words before
 * the game starts; each test then chooses a language first, since later taps find their buttons by
 * captions in that language. Every step continues from the state the one before it left, so the
 * steps cannot be reordered. A restart in the middle shows which values come back from the save
 * file.
 */
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "data/LanguageButton.h"
#include "engine/components/GridLayout.h"
#include "menus/LevelContent.h"

namespace {

// Ten words, matching the loop in the first test that calls spell for 0 to 9 to win the level.
const std::vector<std::string> kLevelOne = {"КОТ",  "ДОМ",   "СЫР",  "ЛЕС", "МЯЧ",
                                            "ГРИБ", "ЛИМОН", "РЫБА", "ЛУК", "ЗУБ"};
const std::vector<std::string> kLevelTwo = {"СЛОН", "ЖУК",  "ЧАЙ",  "НОС", "ЁЖ",
                                            "КИТ",  "ЛОДКА", "СОВА", "ДУБ", "ЛИСА"};

class FirstSession : public SessionFixture {
protected:
    // The levels must be written before start(). Checking that no save exists at this point proves
    // that the save found later was made by the game.
    void SetUp() override {
        SessionFixture::SetUp();
        writeLevel(0, "ru", kLevelOne);
        writeLevel(1, "ru", kLevelTwo);
        writeLevel(0, "en", {"CAT", "DOG", "SUN", "CUP", "HAT", "BUS", "PIG", "BED", "JAM", "EGG"});
        ASSERT_FALSE(saveExists());
        start();
    }
    // Levels count from 0 here, so levelButton(0) is the one captioned "level 1". The view is
    // looked up afresh on each call, so nothing is kept across a screen change; the level screen
    // must be open, as the result is dereferenced unchecked.
    LevelContent& levelButton(int level) {
        return *player->view("LContent")->child(level).get<LevelContent>();
    }
    // Taps away whichever of the two windows is showing, so callers need not know if one has
    // opened. The time stepped after a tap lets the game react before the next window is looked
    // for.
    void closeBoardWindows() {
        for (const char* close : {"Board/RateWindow/iwindow/Card/Body/CloseButton",
                                  "Board/reglamentwindow/Card/Body/OkButton"}) {
            if (shown(close)) {
                player->tap(close);
                runner->stepSeconds(0.4f);
            }
        }
    }
};

}  // namespace

TEST_F(FirstSession, FromAnEmptyDataFolderThroughTheFirstLevelAndBack) {
    // The language screen made the save file with the defaults and waits.
    ASSERT_TRUE(saveExists());
    EXPECT_EQ(saved(), SaveValue{});
    ASSERT_TRUE(shown("WindowLang"));
    std::vector<std::string> captions;
    std::vector<LanguageButton*> buttons;
    player->view("LangContent")->getAllInChildren(buttons);
    for (auto* b : buttons) captions.push_back(b->textLang->text);
    // The order matters: a language's place in this list, counted from 0, is the number saved for
    // it. "Русский" is third, hence the 2 in languageCount, translate and progress_ended_levels[2]
    // below.
    EXPECT_EQ(captions, (std::vector<std::string>{"English", "Français", "Русский", "Español", "Português",
                                                  "Deutsch", "Italiano"}));
    // Time alone must not leave this screen; only a choice does.
    runner->stepSeconds(3);
    EXPECT_EQ(screen(), ScreenIndex::Language);

    player->tapLabel("Русский");
    EXPECT_EQ(saved().languageCount, 2);
    EXPECT_EQ(screen(), ScreenIndex::Start);
    runner->stepFrames(2);

    // Play: the level screen with level 1 open and every other level locked.
    player->tapLabel("ИГРАТЬ");
    ASSERT_EQ(screen(), ScreenIndex::LevelSelection);
    runner->stepFrames(2);
    EXPECT_TRUE(levelButton(0).level->enabled);
    // The index runs from 1 to 49 and the message adds one, so a failure at index 1 reads "level
    // 2".
    for (int a = 1; a < 50; ++a) EXPECT_TRUE(levelButton(a).s_lock->activeSelf()) << "level " << a + 1;

    // Level 1: the please-wait panel, then the board with the level's caption.
    player->tapLabel("уровень 1");
    // Checked before any frame is stepped: the panel shows at once, and the board is open only
    // after kPleaseWaitFrames frames.
    EXPECT_TRUE(shown("pleasewait"));
    runner->stepFrames(LevelBulding::kPleaseWaitFrames);
    ASSERT_EQ(screen(), ScreenIndex::Board);
    EXPECT_EQ(LevelBulding::translateTextLevel, "уровень 1");
    runner->stepSeconds(0.6f);
    closeBoardWindows();
    EXPECT_EQ(board().LevelName->text, "УРОВЕНЬ 1");

    for (int w = 0; w < 10; ++w) spell(w);
    EXPECT_TRUE(shown("Board/winVictory"));
    EXPECT_EQ(saved().progress_ended_levels[2], 1);
    closeBoardWindows();
    player->tap("Board/winVictory/Card/Body/NextButton");
    ASSERT_EQ(screen(), ScreenIndex::LevelSelection);
    runner->stepFrames(2);
    EXPECT_TRUE(levelButton(0).check->view().activeSelf()) << "level 1 completed";
    // A completed level cannot be entered again: its button is disabled while the next one opens.
    EXPECT_FALSE(levelButton(0).level->enabled);
    EXPECT_TRUE(levelButton(1).level->enabled) << "level 2 open";
    EXPECT_FALSE(levelButton(1).s_lock->activeSelf());

    // Level 2, half played, then the back key: the banner goes and the level screen opens.
    player->tapLabel("уровень 2");
    runner->stepFrames(LevelBulding::kPleaseWaitFrames);
    ASSERT_EQ(screen(), ScreenIndex::Board);
    runner->stepSeconds(0.6f);
    spell(0);
    spell(1);
    // Counted before the key press, so that earlier hides do not matter and exactly one more is
    // required.
    const int hides = ads.count("hideBanner");
    player->pressBack();
    runner->stepFrames(1);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_EQ(ads.count("hideBanner"), hides + 1);
    runner->stepFrames(2);
    EXPECT_EQ(levelButton(1).sliderlevelbutton->value, 2) << "two words of level 2 solved";

    // The start screen's back key quits and writes nothing.
    player->tap("Header/Back");
    ASSERT_EQ(screen(), ScreenIndex::Start);
    runner->stepFrames(2);
    // The raw bytes are compared, so a change in any part of the file would show, not just one in
    // the values checked elsewhere.
    const std::string before = saveBytes();
    player->pressBack();
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_EQ(saveBytes(), before);

    // The next start skips the window and resumes where the player was.
    restart();
    EXPECT_EQ(screen(), ScreenIndex::Start);
    EXPECT_EQ(LangList::translate, 2);
    runner->stepFrames(2);
    player->tapLabel("ИГРАТЬ");
    runner->stepFrames(2);
    EXPECT_TRUE(levelButton(1).level->enabled);
    EXPECT_EQ(levelButton(1).sliderlevelbutton->value, 2);

    // Changing the language keeps every language's progress, the coins and the settings.
    const SaveValue kept = saved();
    player->tap("Header/Back");
    runner->stepFrames(2);
    player->tapLabel("язык");
    // Starting from the whole saved value and changing one field makes the comparison cover every
    // other field too. The choice of language goes back to -1, which brings the language window up
    // again.
    SaveValue expected = kept;
    expected.languageCount = -1;
    EXPECT_EQ(saved(), expected);
    runner->stepFrames(2);
    EXPECT_TRUE(shown("WindowLang"));

    // English is a fresh language: its level 1 is open, Russian keeps its level 2.
    player->tapLabel("English");
    runner->stepFrames(2);
    player->tapLabel("PLAY");
    runner->stepFrames(2);
    EXPECT_TRUE(levelButton(0).level->enabled);
    EXPECT_TRUE(levelButton(1).s_lock->activeSelf());
    EXPECT_EQ(saved().progress_ended_levels[2], 1);
    EXPECT_EQ(saved().coins, kept.coins);
}

TEST_F(FirstSession, BigTilesChosenOnTheStartScreenShapeTheBoardAfterARestart) {
    player->tapLabel("English");
    runner->stepFrames(2);
    player->tap("BigTiles");
    // Saved at the tap, before the restart, which therefore has the choice to read back.
    EXPECT_EQ(saved().sizeTiles, 1);

    restart();
    runner->stepFrames(2);
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    player->tapLabel("PLAY");
    runner->stepFrames(2);
    player->tapLabel("level 1");
    runner->stepFrames(LevelBulding::kPleaseWaitFrames);
    ASSERT_EQ(screen(), ScreenIndex::Board);
    runner->stepFrames(2);
    auto* grid = board().scroll->get<eng::GridLayout>();
    ASSERT_NE(grid, nullptr);
    // Both sizes fill the same width in cells: 4 x 240 = 960 here and 6 x 160 = 960 for standard
    // tiles below.
    EXPECT_EQ(grid->columns, 4);
    EXPECT_EQ(grid->cellSize, (eng::Vec2{240, 240}));

    // And back to standard tiles: 6 columns of 160.
    player->pressBack();
    runner->stepFrames(1);
    player->tap("Header/Back");
    runner->stepFrames(2);
    // No restart follows this time: the next board opened in the same run must already use the new
    // size.
    player->tap("SmallTiles");
    player->tapLabel("PLAY");
    runner->stepFrames(2);
    player->tapLabel("level 1");
    runner->stepFrames(3);
    grid = board().scroll->get<eng::GridLayout>();
    EXPECT_EQ(grid->columns, 6);
    EXPECT_EQ(grid->cellSize, (eng::Vec2{160, 160}));
}
