/*
 * Brings boards to chosen moments with tile taps, typed keys and direct hint calls, then saves the
 * frame as a PNG, some frames also being held to layout and text-fit rules. Most cases write a
 * save, open the board on it and step the clock at 60 steps a second, so a step count picks the
 * point of an animation that gets drawn. Language, tile size and level travel in process-wide
 * statics, which is why they are set before the screen opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "board/KeyboardSpelling.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "level/LevelAssets.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/TextInk.h"
#include "data/TranslateVariableText.h"
#include "tests/support/TextFitCheck.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "ui/Click.h"
#include "BoardLookFixture.h"

// The board drawn offscreen in the real font, for a person to look at: both tile sizes,
// two languages, mid-level, with photos, the enlarged photo and the hints panel, on the
// shipped levels. The PNGs land in <build>/screenshots/board-*.png. A few assertions keep
// the layout honest.
class BoardShots : public BoardLookFixture {
protected:
    void SetUp() override {
        start(1080);
        PlayScene::sizeTiles = 0;
        // start() seeds with 5, so this has to come after it to take effect.
        eng::Random::seed(3);  // fixed draws: the same pictures every run
    }

    // Hides the base's two-argument open(). The save starts from defaults and is written before
    // the screen opens, so the board comes up with `solved` in the slot of `language` and enough
    // coins for a hint. The 40 steps, two thirds of a second, let the tiles appear.
    void open(int level, int language, int size, std::vector<int32_t> solved) {
        LangList::translate = language;
        PlayScene::sizeTiles = size;
        LevelBulding::indexT = level;
        LevelBulding::translateTextLevel = TranslateVariableText::m_level[language] + " " + std::to_string(level + 1);
        SaveValue s;
        s.coins = 1260;
        s.indexSolvedWords[static_cast<size_t>(language)] = std::move(solved);
        s.ValueSave();
        runtime->openScreen(ScreenIndex::Board);
        steps(40);
        // Level index 0 opens with the rules window, which would otherwise stay in the shots.
        if (auto* rules = runtime->root().findPath("Board/reglamentwindow")) rules->setActive(false);
    }
    // A word's letter tiles and its photo share the same indexbutton, so the view's name tells
    // them apart. Tiles come back in container order, which for letters is slice order.
    std::vector<PrefabComponentTiles*> tilesOf(int word, bool photos = false) {
        std::vector<PrefabComponentTiles*> out;
        for (auto* t : board().TilesContainer)
            if (t->indexbutton == word && (t->view().name().rfind("Photo", 0) == 0) == photos) out.push_back(t);
        return out;
    }
    // The base's tap() puts the grid back to its top first; this one scrolls to the tile instead.
    // It runs one step, not 30, so callers step on their own to let an animation finish.
    void tap(PrefabComponentTiles& tile) { tapInView(tile); }
    // Fails when the path is missing or nothing takes the tap, but does not check which view took
    // it. A failed assertion leaves this helper, not the test that called it.
    void tapView(const std::string& path) {
        runtime->layout();
        eng::View* v = runtime->root().findPath(path);
        ASSERT_NE(v, nullptr) << path;
        ASSERT_NE(runtime->tapAt(v->screenRect().centre()), nullptr) << path;
        steps(1);
    }
    // Tapping tiles may have scrolled the grid; this brings back its first rows for the shot.
    void scrollTop() {
        board().scroll->get<eng::ScrollArea>()->offset = 0;
        runtime->layout();
    }
    void shoot(const std::string& name) { shootAs("board-" + name); }
    // A settled frame: drawn, saved, and held to the text-fit rule.
    void shootChecked(const std::string& name) {
        shoot(name);
        expectTextsFit(runtime->buildDrawList(), canvas->ink(), name);
    }
    // Plays a board mid-level: some words solved earlier, one spelt now, a slice bought,
    // and two tiles selected.
    void midLevel(int level, int language, int size) {
        open(level, language, size, {1, 4});
        for (auto* t : tilesOf(6)) tap(*t);
        steps(40);
        board().get->ForBigHint(1);
        steps(30);
        // The second slice is tapped before the first, so the two stay selected without spelling
        // the word. Word 3 must have at least two slices, or word[1] is out of range.
        auto word = tilesOf(3);
        tap(*word[1]);
        tap(*word[0]);
        steps(30);
        scrollTop();
    }
    // Nothing of the board may reach into the grid or the banner's strip.
    void checkLayout() {
        eng::View& b = *runtime->root().find("Board");
        const eng::Rect grid = board().scroll->screenRect();
        for (const char* name : {"Header", "FieldBox", "BottomBar"}) {
            const eng::Rect r = b.find(name)->screenRect();
            // A bar passes when it lies wholly above or wholly below the grid; touching edges are
            // allowed.
            EXPECT_TRUE(r.y + r.h <= grid.y || r.y >= grid.y + grid.h) << name << " overlaps the grid";
            EXPECT_LE(r.y + r.h, eng::kDesignHeight - 140) << name << " reaches into the banner's strip";
        }
        EXPECT_LE(grid.y + grid.h, eng::kDesignHeight - 140);
        // The counters fit their boxes at a size a player reads without effort.
        for (eng::Label* l : {board().CoinsCount, board().lineProgress, board().LevelName}) {
            // Measured at 85% of the set font size: a label of size 40 is measured at 34 and must
            // fit its box at that.
            const float width = canvas->metrics().lineWidth(l->text, l->fontSize * 0.85f);
            EXPECT_LE(width, l->view().rect.w) << "\"" << l->text << "\" is squeezed";
        }
    }
};

// `level` counts from 0, so level47 is 46. `language` indexes the per-language lists (0 en, 2 ru)
// and `size` is 0 for standard tiles, 1 for big. `name` gives both the PNG and the test its name.
struct ShotCase {
    const char* name;
    int level, language, size;
};

class BoardMidLevel : public BoardShots, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BoardMidLevel, Shot) {
    const auto c = GetParam();
    midLevel(c.level, c.language, c.size);
    checkLayout();
    shootChecked(c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardMidLevel,
    ::testing::Values(ShotCase{"level1-standard-en", 0, 0, 0}, ShotCase{"level1-big-en", 0, 0, 1},
                      ShotCase{"level1-standard-ru", 0, 2, 0}, ShotCase{"level1-big-ru", 0, 2, 1},
                      ShotCase{"level3-standard-en", 2, 0, 0}, ShotCase{"level3-big-en", 2, 0, 1},
                      ShotCase{"level3-standard-ru", 2, 2, 0}, ShotCase{"level3-big-ru", 2, 2, 1},
                      // The longest titles and captions: level 47 in every other language.
                      ShotCase{"level47-standard-ru", 46, 2, 0}, ShotCase{"level47-big-fr", 46, 1, 1},
                      ShotCase{"level47-standard-sp", 46, 3, 0}, ShotCase{"level47-big-pt", 46, 4, 1},
                      ShotCase{"level47-standard-ge", 46, 5, 0}, ShotCase{"level47-big-it", 46, 6, 1},
                      ShotCase{"level47-big-ge", 46, 5, 1}, ShotCase{"level47-standard-it", 46, 6, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest takes no hyphens in parameter names: level1-big-en becomes level1_big_en. The
        // PNG keeps the hyphens, since this is a copy.
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

struct WindowCase {
    const char* name;
    int language;
};

class BoardWindows : public BoardShots, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BoardWindows, PhotoOpenAndHintsPanel) {
    const auto c = GetParam();
    midLevel(0, c.language, 0);
    // Word 8 is not among those midLevel() solves or selects (1, 4, 6 and 3).
    tap(*tilesOf(8, true)[0]);
    steps(3);
    shoot(std::string("photo-flying-") + c.name);
    // 90 steps are 1.5 seconds, enough for the picture to land, and below for it to fly back.
    steps(90);
    shootChecked(std::string("photo-open-") + c.name);
    tapView("Board/BIGImageWindow");
    steps(90);
    // A picture still open here would spoil the hints shot.
    EXPECT_FALSE(runtime->root().findPath("Board/BIGImageWindow")->activeSelf());
    tapView("Board/BottomBar/HintButton");
    steps(40);
    shootChecked(std::string("hints-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Board, BoardWindows,
                         ::testing::Values(WindowCase{"en", 0}, WindowCase{"fr", 1}, WindowCase{"ru", 2},
                                           WindowCase{"sp", 3}, WindowCase{"pt", 4}, WindowCase{"ge", 5},
                                           WindowCase{"it", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardShots, LevelComplete) {
    // Nine of the ten words are saved as solved, so spelling word 9 completes the level.
    open(0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    for (auto* t : tilesOf(9)) tap(*t);
    steps(50);
    shootChecked("complete-en");
}

// The moments the board answers the player, mid-animation, in English and Russian.
class FeedbackShots : public BoardShots, public ::testing::WithParamInterface<int> {
protected:
    std::string lang() const { return GetParam() == 2 ? "ru" : "en"; }
    void tapAnywhere(const std::string& name) {
        runtime->layout();
        eng::View* v = runtime->root().find(name);
        ASSERT_NE(v, nullptr) << name;
        ASSERT_NE(runtime->tapAt(v->screenRect().centre()), nullptr) << name;
        steps(1);
    }
};

TEST_P(FeedbackShots, RightWordMidFlight) {
    open(0, GetParam(), 0, {});
    for (auto* t : tilesOf(2)) tap(*t);
    // The last tap already ran one step, so this shot falls 12 steps, 0.2 seconds, after it, and
    // the next one 21 steps after it.
    steps(11);
    shoot("feedback-right-" + lang());
    steps(9);  // the coins have reached the pill, which pulses with the new balance
    shoot("feedback-coins-arrived-" + lang());
}

TEST_P(FeedbackShots, WrongEntryMidShake) {
    open(0, GetParam(), 0, {});
    // Slices of two words are mixed so that the entry spells neither.
    tap(*tilesOf(0)[0]);
    tap(*tilesOf(1)[0]);
    tap(*tilesOf(0).back());
    steps(3);
    // A zero offset would mean the box is not displaced and the shot misses the shake.
    EXPECT_NE(runtime->root().find("FieldBox")->clip.offsetX, 0);
    shoot("feedback-wrong-" + lang());
}

// Typed on the keyboard: a letter waiting for its partner after the selected slices, then a
// letter that continues nothing, mid-shake.
TEST_P(FeedbackShots, TypedLetters) {
    open(0, GetParam(), 0, {});
    auto& keys = *runtime->root().find("Board")->get<KeyboardSpelling>();
    const bool ru = GetParam() == 2;
    // Two letters make a slice, so the third is left waiting for its partner. The keys go straight
    // to the component with no steps in between.
    for (const char* key : ru ? std::vector<const char*>{"л", "е", "ц"} : std::vector<const char*>{"n", "o", "l"})
        keys.key(key);
    steps(2);
    shootChecked("feedback-typed-waiting-" + lang());
    keys.key(ru ? "ы" : "x");
    steps(4);
    shoot("feedback-typed-waiting-shakes-" + lang());
    // Backspace takes back the waiting letter, so the next key is refused on its own, not as a
    // partner.
    keys.key("\b");
    keys.key(ru ? "щ" : "q");
    steps(4);
    shoot("feedback-typed-refused-" + lang());
}

TEST_P(FeedbackShots, NotEnoughCoins) {
    open(1, GetParam(), 0, {});
    // open() saved 1260 coins, so the balance is lowered after it. Loading first keeps the rest of
    // the save.
    SaveValue poor;
    poor.LoadSave();
    poor.coins = 20;
    poor.ValueSave();
    // A rewarded video on offer, as the ad manager shows it once one is ready.
    runtime->root().findPath("Board/BottomBar/RewardButton")->setActive(true);
    board().get->ForBigHint(1);
    steps(12);
    shoot("feedback-coins-" + lang());
}

TEST_P(FeedbackShots, LevelListAfterNext) {
    // The fixture registers just the board; NextButton needs this screen to lead to.
    runtime->registerScreen(ScreenIndex::LevelSelection, buildLevelSelectionScreen);
    LangList::translate = GetParam();
    SaveValue s;
    s.rate = true;
    s.languageCount = GetParam();
    // With 46 levels ended, index 46 is the one now being played, and finishing it moves the
    // progress on.
    s.progress_ended_levels[static_cast<size_t>(GetParam())] = 46;
    s.ValueSave();
    PlayScene::sizeTiles = 0;
    LevelBulding::indexT = 46;
    LevelBulding::translateTextLevel = "level 47";
    runtime->openScreen(ScreenIndex::Board);
    steps(40);
    const size_t words = board().createText->Lname.size();
    for (size_t w = 0; w < words; ++w) {
        // Tiles are looked up when the word's turn comes, so no pointer is held while earlier
        // words are solved. The 40 steps let each solved word settle before the next tap.
        for (auto* t : tilesOf(static_cast<int>(w))) tap(*t);
        steps(40);
    }
    ASSERT_TRUE(board().finished());
    tapAnywhere("NextButton");
    steps(2);
    ASSERT_EQ(runtime->currentScreen(), ScreenIndex::LevelSelection);
    shoot("feedback-levels-after-next-" + lang());
}

INSTANTIATE_TEST_SUITE_P(Board, FeedbackShots, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param == 2 ? "Russian" : "English"; });
