/*
 * Exercises the start screen: the two tile-size toggles, its texts, the play button, the preview
 * tiles and the notice for a link that won't open. Most tests write a save, open the screen on it
 * and compare labels, toggles and the static PlayScene::sizeTiles with what that save calls for.
 * The language and the tile size are static and outlast a runtime, so tests that loop over cases
 * call restart() in each one to begin as a new process would.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "data/GameCounts.h"
#include "data/MenuNoticeTexts.h"
#include "data/PreviewSyllables.h"
#include "data/ScreenIndex.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/links/Links.h"

namespace {

class StartScreenTest : public MenuFixture {
protected:
    void openStart(const SaveValue& s) {
        writeSave(s);
        // A negative languageCount means that no language has been chosen yet. It can't index the
        // text tables, so index 0 stands in for it.
        LangList::translate = s.languageCount < 0 ? 0 : s.languageCount;
        open(ScreenIndex::Start);
    }
    // Looked up anew on each call, because restart() destroys the runner with its views and a kept
    // reference would dangle.
    PlayScene& scene() { return *view("PlayScene").get<PlayScene>(); }
    bool smallOn() { return scene().smallTiles->isOn(); }
    bool bigOn() { return scene().bigImage->isOn(); }
    static SaveValue english() {
        SaveValue s;
        s.languageCount = 0;
        return s;
    }
};

}  // namespace

TEST_F(StartScreenTest, TogglesFollowTheSavedSize) {
    // Only 1 selects the big tiles. Other values, such as 7 and -1, show as small, yet the static
    // value and the file keep the odd number as it was saved.
    const struct {
        int saved;
        bool small, big;
    } cases[] = {{0, true, false}, {1, false, true}, {7, true, false}, {-1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("saved sizeTiles " + std::to_string(c.saved));
        restart();
        SaveValue s = english();
        s.sizeTiles = c.saved;
        openStart(s);
        EXPECT_EQ(PlayScene::sizeTiles, c.saved);
        EXPECT_EQ(smallOn(), c.small);
        EXPECT_EQ(bigOn(), c.big);
        EXPECT_EQ(view("SmallTiles").find("On")->activeSelf(), c.small) << "the check graphic";
        EXPECT_EQ(view("BigTiles").find("On")->activeSelf(), c.big);
        EXPECT_EQ(saved(), s) << "starting the screen writes nothing";
    }
}

TEST_F(StartScreenTest, NewPlayerGetsStandardTiles) {
    ASSERT_EQ(PlayScene::sizeTiles, 1) << "a new process starts at big";
    // No save has been written, so the language window asks, and the tap on English is a new
    // player's first choice.
    open(ScreenIndex::Language);
    player->tapLabel("English");
    runner->stepFrames(2);
    // The process began at 1, so this 0 shows that the new player's value has replaced the
    // starting one before the toggles are set.
    EXPECT_EQ(PlayScene::sizeTiles, 0);
    EXPECT_TRUE(smallOn());
    EXPECT_FALSE(bigOn());
}

TEST_F(StartScreenTest, EachToggleSavesAtOnceAndKeepsTheOtherInStep) {
    SaveValue s = english();
    // Coins and progress are off their defaults, so a toggle that wrote a fresh save instead of
    // updating this one would fail. From here on s is the expected file, changed in step with each
    // tap.
    s.coins = 321;
    s.progress_ended_levels[0] = 2;
    openStart(s);

    player->tap("BigTiles");
    s.sizeTiles = 1;
    EXPECT_EQ(saved(), s);
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    EXPECT_FALSE(smallOn());
    EXPECT_TRUE(bigOn());

    // Tapping the chosen one again keeps it chosen.
    player->tap("BigTiles");
    EXPECT_EQ(saved(), s);
    EXPECT_FALSE(smallOn());
    EXPECT_TRUE(bigOn());

    player->tap("SmallTiles");
    s.sizeTiles = 0;
    EXPECT_EQ(saved(), s);
    EXPECT_EQ(PlayScene::sizeTiles, 0);
    EXPECT_TRUE(smallOn());
    EXPECT_FALSE(bigOn());
}

TEST_F(StartScreenTest, BigTilesSurviveARestart) {
    openStart(english());
    player->tap("BigTiles");
    restart();
    // Goes in by the language screen: with a language already saved it asks nothing and moves on
    // to the start screen within the two frames that open() steps.
    open(ScreenIndex::Language);
    ASSERT_EQ(screen(), ScreenIndex::Start);
    // The frames in open() were spent on getting here from the language screen, so the start
    // screen gets two of its own before its toggles are read.
    runner->stepFrames(2);
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    EXPECT_FALSE(smallOn());
    EXPECT_TRUE(bigOn());
}

TEST_F(StartScreenTest, TextsAreInTheCurrentLanguage) {
    using T = TranslateVariableText;
    for (int t : {0, 2, 5}) {
        SCOPED_TRACE("language " + std::to_string(t));
        restart();
        SaveValue s;
        s.languageCount = t;
        openStart(s);
        EXPECT_EQ(scene().playtext->text, T::m_play[t]);
        EXPECT_EQ(scene().langtext->text, TextCase::lower(T::m_languageLabel[t]));
        EXPECT_EQ(scene().chooseSize->text, T::sizetile1[t]);
        EXPECT_EQ(scene().normalTile->text, T::sizetile2[t]);
        EXPECT_EQ(scene().bigTile->text, T::sizetile3[t]);
    }
    // The screen of the last case, language 5, is still open after the loop.
    EXPECT_EQ(scene().langtext->text, "sprache") << "shown lower-cased";
}

TEST_F(StartScreenTest, PlayOpensTheLevelScreen) {
    openStart(english());
    player->tapLabel("PLAY");
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
}

// The previews show the chosen language's first words, cut into slices as the board cuts
// them: the standard preview from the first words, the big one from a word of its own on;
// a word with a slice that reads badly (ХЛЕБ gives ЕБ) is left out.
TEST_F(StartScreenTest, PreviewTilesShowTheChosenLanguagesWordsInBoardSlices) {
    const std::filesystem::path root = eng::Files::persistentDataPath();
    const auto levels = root / "levels" / "level_0" / "text";
    std::filesystem::create_directories(levels);
    std::ofstream(levels / "en.txt") << "LION,NOSE,EGG,BREAD,KIWI";
    std::ofstream(levels / "ru.txt") << "лев,нос,яйцо,хлеб,киви,роза";
    // Points resource lookups at the folder just filled, so the previews are cut from these short
    // lists and not from the shipped words.
    eng::Resources::setRoot(root.string());
    // Slices are two letters long, with a single letter left over from an odd word. LION, NOSE and
    // EGG fill the six standard tiles as LI ON NO SE EG G; the big preview starts afresh at BREAD
    // with BR EA D and has room for just the KI of KIWI. In Russian хлеб is skipped, so the big
    // tiles come from киви and роза.
    const struct {
        int language;
        std::vector<std::string> standard, big;
    } cases[] = {
        {0, {"LI", "ON", "NO", "SE", "EG", "G"}, {"BR", "EA", "D", "KI"}},
        {2, {"ЛЕ", "В", "НО", "С", "ЯЙ", "ЦО"}, {"КИ", "ВИ", "РО", "ЗА"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        restart();
        SaveValue s;
        s.languageCount = c.language;
        openStart(s);
        for (const auto& [toggle, want] : {std::pair{"SmallTiles", c.standard}, std::pair{"BigTiles", c.big}}) {
            std::vector<std::string> shown;
            for (size_t i = 0; i < want.size(); ++i)
                shown.push_back(
                    view(std::string("SizeCard/Body/") + toggle + "/Preview/Tile" + std::to_string(i) + "/Text")
                        .get<eng::Label>()
                        ->text);
            EXPECT_EQ(shown, want) << toggle;
        }
    }
}

// With the shipped words, in every language: each preview tile shows a slice, the selected one
// included, and none of them is one that reads badly there.
TEST_F(StartScreenTest, NoPreviewShowsASliceThatReadsBadly) {
    for (int language = 0; language < GameCounts::kLanguages; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        restart();
        SaveValue s;
        s.languageCount = language;
        openStart(s);
        for (const auto& [toggle, tiles] : {std::pair{"SmallTiles", 6}, std::pair{"BigTiles", 4}}) {
            for (int i = 0; i < tiles; ++i) {
                const std::string slice =
                    view(std::string("SizeCard/Body/") + toggle + "/Preview/Tile" + std::to_string(i) + "/Text")
                        .get<eng::Label>()
                        ->text;
                // Checked first because an empty tile would give the next check nothing to judge.
                EXPECT_FALSE(slice.empty()) << toggle << " tile " << i;
                EXPECT_FALSE(PreviewSyllables::avoid(language, slice)) << toggle << " shows " << slice;
            }
        }
    }
}

// A link that nothing can open: the player reads one short line in their language, the game
// stays where it was, and the line goes after a few seconds.
TEST_F(StartScreenTest, ALinkThatCannotBeOpenedIsToldInOneLine) {
    struct Refusing : eng::LinkOpener {
        bool open(const std::string&) override { return false; }
    } refusing;
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        restart();
        SaveValue s;
        s.languageCount = language;
        openStart(s);
        // Has to come after restart(), since each new runner brings its own opener and would undo
        // an earlier setting.
        eng::Links::setOpener(&refusing);  // the runner restores its own when it goes
        player->tap("MoreGames");
        player->stepFrames(1);
        // The notice hangs under the overlay root and not among the screen's own views, so it is
        // searched for there.
        eng::View* line = runtime().overlayRoot().find("NoticeLine");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->find("Text")->get<eng::Label>()->text, MenuNoticeTexts::linkNotOpened[language]);
        EXPECT_EQ(screen(), ScreenIndex::Start);
        player->stepSeconds(4);
        // The line is removed, not just hidden, so it is looked up again; the earlier pointer must
        // not be used after the wait.
        EXPECT_EQ(runtime().overlayRoot().find("NoticeLine"), nullptr);
    }
}
