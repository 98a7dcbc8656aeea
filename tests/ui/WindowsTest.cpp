/*
 * Opens the game's windows on a headless runtime and checks their texts, clips, buttons and
 * effects on the save file and outgoing links. The usual path is openScreen, which sets the
 * language and builds a hidden window, then show, then enough frames for the entrance, a tap, and
 * enough frames for the closing. Language and GameSettings are process-wide, so the order of
 * setting them and building the screen matters.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "data/GameSettings.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/links/Links.h"
#include "screens/Windows.h"
#include "ui/ExitWindows.h"
#include "ui/PleaseWaitAnim.h"
#include "ui/RateWindow.h"
#include "ui/WindowsPrefab.h"

namespace {

using T = TranslateVariableText;

// Adds window helpers to the UI fixture and keeps a copy of the global GameSettings, so that a
// test may change store addresses freely.
class WindowsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        settings_ = GameSettings::get();
    }
    void TearDown() override {
        // GameSettings outlives the runtime and the test, so the copy is put back here; otherwise
        // a changed storeBase would reach the next test in the same process.
        GameSettings::get() = settings_;
        UiFixture::TearDown();
    }

    // Opens a screen whose builder is `build`, in language `lang`.
    template <class F>
    void openScreen(F build, int lang = 0) {
        // Set before the screen opens, so that the builder and the components it adds already see
        // this language.
        LangList::translate = lang;
        // Screen 0 is registered again on each call, which lets a test loop over languages and get
        // a newly built window each time.
        runtime().registerScreen(0, [build](eng::View& root) { build(root); });
        runtime().openScreen(0);
        runner->stepFrames(1);
    }
    eng::View& view(const std::string& name) {
        eng::View* v = player->view(name);
        EXPECT_NE(v, nullptr) << name;
        return *v;
    }
    // Reads the label at a path below the window. A missing path is reported and gives an empty
    // string, so the caller's comparison fails too instead of following a null view.
    std::string text(eng::View& window, const std::string& path) {
        eng::View* v = window.findPath(path);
        EXPECT_NE(v, nullptr) << path;
        return v ? v->get<eng::Label>()->text : "";
    }
    // Pass an empty clip to show the window without an entrance animation. The single frame only
    // starts a clip; step further before tapping.
    void show(const std::string& name, const std::string& clip) {
        WindowsPrefab::ShowWindow(&view(name), clip);
        runner->stepFrames(1);
    }

private:
    GameSettings settings_;
};

}  // namespace

TEST(ShowWindow, PlaysTheClipOnTheFirstAnimatorOnOrBelowTheWindow) {
    eng::View window("w");
    window.setActive(false);
    auto& a = window.addChild("A");
    auto& deep = a.addChild("Deep").add<eng::Animator>();
    // B is a direct child while Deep is one level lower, so a search by levels would find B first.
    // Only a depth-first search picks Deep.
    auto& later = window.addChild("B").add<eng::Animator>();

    WindowsPrefab::ShowWindow(&window, "");
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(deep.playCount(""), 0);
    EXPECT_TRUE(deep.lastPlayed().empty()) << "an empty clip name plays nothing";

    WindowsPrefab::ShowWindow(&window, "x");
    EXPECT_EQ(deep.lastPlayed(), "x") << "depth first: A/Deep before B";
    EXPECT_TRUE(later.lastPlayed().empty());

    // Added last, after both children have animators, so its being chosen comes from its place in
    // the tree and not from the order of creation.
    auto& own = window.add<eng::Animator>();
    WindowsPrefab::ShowWindow(&window, "y");
    EXPECT_EQ(own.lastPlayed(), "y") << "the window's own animator comes first";
}

// Clip events carry an operation as text. A colon separates the name from its argument, as in
// ExitAnim:fade, and invoke returns false for a name it doesn't know.
TEST(ExitWindowsOps, ReachableByNameForClipEvents) {
    eng::View window("w");
    ExitWindows exit;
    exit.game = &window;
    EXPECT_TRUE(exit.invoke("Close"));
    EXPECT_FALSE(window.activeSelf());
    EXPECT_TRUE(exit.invoke("Show"));
    EXPECT_TRUE(window.activeSelf());
    EXPECT_TRUE(exit.invoke("ExitAnim:fade")) << "no animator: closes at once";
    EXPECT_FALSE(window.activeSelf());
    EXPECT_FALSE(exit.invoke("Explode"));
}

TEST_F(WindowsTest, RulesWindowShowsItsTextsAndClosesWithOk) {
    for (int lang : {0, 2, 5}) {
        SCOPED_TRACE("language " + std::to_string(lang));
        openScreen([](eng::View& root) { buildRulesWindow(root); }, lang);
        auto& window = view("reglamentwindow");
        EXPECT_FALSE(window.activeSelf()) << "hidden at design time";

        show("reglamentwindow", "reglamentwindow_anim");
        EXPECT_EQ(window.get<eng::Animator>()->lastPlayed(), "reglamentwindow_anim");
        // Lets the entrance clip play before the button is tapped.
        runner->stepSeconds(0.6f);
        EXPECT_EQ(text(window, "Card/Body/Header/Title"), T::m_rules[lang]);
        EXPECT_EQ(text(window, "Card/Body/Text"), T::m_helpText[lang]);

        player->tapLabel(T::m_ok[lang]);
        runner->stepSeconds(0.5f);
        EXPECT_FALSE(window.activeSelf());

        // With no clip, no entrance animation raises the alpha again, so a value of 1 here shows
        // that the closing fade's last value was not left on the window.
        show("reglamentwindow", "");
        EXPECT_EQ(window.clip.alpha, 1.0f) << "the closing fade must not leave it invisible";
        EXPECT_TRUE(window.activeInHierarchy());
    }
}

TEST_F(WindowsTest, RateWindowCaptionsAreUpperCasedInEveryLanguage) {
    for (int lang = 0; lang < T::kLanguages; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        openScreen([](eng::View& root) { buildRateWindow(root); }, lang);
        show("RateWindow", "ratewindow_anim");
        auto& window = view("RateWindow");
        EXPECT_EQ(text(window, "iwindow/Card/Body/Header/Title"), T::m_rate[lang]);
        EXPECT_EQ(text(window, "iwindow/Card/Body/Text"), T::m_rateInvitationStart2[lang]);
        EXPECT_EQ(text(window, "iwindow/Card/Body/RateButton/Text"), TextCase::upper(T::m_rate2[lang]));
        EXPECT_EQ(text(window, "iwindow/Card/Body/CloseButton/Text"), TextCase::upper(T::m_close2[lang]));
        // The animator sits on the child iwindow, not on RateWindow itself, so ShowWindow has to
        // search below the view it is given.
        EXPECT_EQ(view("iwindow").get<eng::Animator>()->lastPlayed(), "ratewindow_anim");
    }
    // The checks in the loop use TextCase::upper on the expected side as well, so an error in it
    // could cancel out. This literal pins the Cyrillic result independently.
    EXPECT_EQ(TextCase::upper(T::m_rate2[2]), "НЕТ ПАРУ МИНУТ НЕ ЖАЛКО");
}

// Reads the save file at the moment the link goes out.
class SaveCheckingOpener : public eng::LinkOpener {
public:
    // Loading the save inside the call is what tests the order: if the button saved after opening
    // the link, the flag would still be false here, though correct by the end of the test.
    bool open(const std::string& url) override {
        SaveValue s;
        s.LoadSave();
        rateWhenOpened = s.rate;
        this->url = url;
        return true;
    }
    bool rateWhenOpened = false;
    std::string url;
};

TEST_F(WindowsTest, RateButtonSavesTheFlagBeforeOpeningTheEncodedLink) {
    // This base ends in a slash, while the one in MoreGamesOpensTheDevelopersPage does not; both
    // must be joined to the path with exactly one slash.
    GameSettings::get().storeBase = "https://store.example/";
    // Holds characters that would break a query: the space becomes %20, & becomes %26, = becomes
    // %3D, / becomes %2F, and ü becomes its two UTF-8 bytes, %C3%BC. The dots stay as they are.
    GameSettings::get().openurl = "com.brenholt.quillmere beta&x=1/ü";
    SaveValue s;
    s.coins = 321;
    writeSave(s);
    SaveCheckingOpener opener;
    eng::Links::setOpener(&opener);

    openScreen([](eng::View& root) { buildRateWindow(root); });
    show("RateWindow", "ratewindow_anim");
    runner->stepSeconds(0.6f);
    player->tap("RateButton");
    runner->stepSeconds(0.5f);
    // The opener is a local object, so the runner's own one is put back before this test returns
    // and leaves the global pointing at a dead object.
    eng::Links::setOpener(&runner->links());

    EXPECT_TRUE(opener.rateWhenOpened);
    EXPECT_EQ(opener.url,
              "https://store.example/store/apps/details?id="
              "com.brenholt.quillmere%20beta%26x%3D1%2F%C3%BC");
    // The coins written earlier must survive, so the button has to load the record and change one
    // field rather than save a new one.
    s.rate = true;
    EXPECT_EQ(saved(), s) << "only the rate flag changes";
    EXPECT_FALSE(view("RateWindow").activeSelf());
}

TEST_F(WindowsTest, ClosingTheRateWindowLeavesTheFlagAndOpensNothing) {
    writeSave(SaveValue{});
    openScreen([](eng::View& root) { buildRateWindow(root); });
    show("RateWindow", "ratewindow_anim");
    runner->stepSeconds(0.6f);
    player->tap("CloseButton");
    runner->stepSeconds(0.5f);
    EXPECT_FALSE(view("RateWindow").activeSelf());
    EXPECT_FALSE(saved().rate);
    // No opener is installed in this test, so a link sent out would land in the runner's list.
    EXPECT_TRUE(runner->links().opened.empty());
}

TEST_F(WindowsTest, MoreGamesOpensTheDevelopersPage) {
    GameSettings::get().storeBase = "https://store.example";
    GameSettings::get().developerId = "Brenholt Games";
    openScreen([](eng::View& root) { addMoreGamesButton(root, {100, 100, 600, 150}); }, 6);
    EXPECT_EQ(text(runtime().root(), "MoreGames/Text"), T::moreGametext[6]);
    player->tap("MoreGames");
    ASSERT_EQ(runner->links().opened.size(), 1u);
    EXPECT_EQ(runner->links().opened[0], "https://store.example/store/apps/dev?id=Brenholt%20Games");
}

TEST_F(WindowsTest, VictoryWindowBindsItsTextsAndNextCallsOnNext) {
    int nexts = 0;
    openScreen([&nexts](eng::View& root) { buildVictoryWindow(root, [&nexts] { ++nexts; }); }, 3);
    show("winVictory", "");
    auto& window = view("winVictory");
    EXPECT_EQ(text(window, "Card/Body/NextButton/Text"), T::m_nxt[3]);
    const std::string praise = text(window, "Card/Body/Praise");
    // The praise is drawn at random, so any entry of this language's row is accepted.
    const auto& row = T::m_bravoText[3];
    EXPECT_NE(std::find(row.begin(), row.end(), praise), row.end()) << praise;
    player->tap("NextButton");
    EXPECT_EQ(nexts, 1);
}

TEST_F(WindowsTest, PleaseWaitSpeaksTheSavedLanguageOrFallsBack) {
    enum class File { None, Record, Damaged };
    struct Case {
        const char* what;
        File file;
        int savedLanguage;
        int translate;
        int expected;
    };
    // The fields are the description, file state, saved language, current language and expected
    // language. A saved 5 beats a current 0, while a saved -1 or 9 is no valid index, so the
    // current 2 or 4 decides.
    const Case cases[] = {
        {"saved language wins", File::Record, 5, 0, 5},
        {"no language chosen yet", File::Record, -1, 2, 2},
        {"language out of range in the file", File::Record, 9, 4, 4},
        {"no save file", File::None, 0, 3, 3},
        {"damaged save file", File::Damaged, 0, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed in each round, so that the record written by an earlier case can't supply the
        // language for the next one.
        std::filesystem::remove(SavesXMLLogic::savePath());
        if (c.file == File::Record) {
            SaveValue s;
            s.languageCount = c.savedLanguage;
            writeSave(s);
        } else if (c.file == File::Damaged) {
            std::ofstream(SavesXMLLogic::savePath(), std::ios::binary) << "\x00\x01not a save";
        }
        openScreen([](eng::View& root) { buildPleaseWaitPanel(root); }, c.translate);
        auto& panel = view("pleasewait");
        EXPECT_FALSE(panel.activeSelf());
        panel.get<PleaseWaitAnim>()->ShowPleaseWait();
        runner->stepFrames(1);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ(text(panel, "Card/Body/Text"), T::pleasewait[c.expected]);
    }
}

TEST_F(WindowsTest, PleaseWaitNeverIndexesOutsideTheLanguages) {
    std::filesystem::remove(SavesXMLLogic::savePath());
    // With no save the current language is the fallback, and here that is out of range as well,
    // once above and once below. The last resort is index 0.
    LangList::translate = 42;
    EXPECT_EQ(PleaseWaitAnim::language(), 0);
    LangList::translate = -1;
    EXPECT_EQ(PleaseWaitAnim::language(), 0);
}

TEST_F(WindowsTest, AnOpenWindowKeepsTapsOffTheBoardBeneath) {
    int boardTaps = 0;
    openScreen([&boardTaps](eng::View& root) {
        auto& tile = root.addChild("Tile", {60, 1700, 160, 160});  // under the dimmer only
        tile.add<eng::Button>().addHandler([&boardTaps] { ++boardTaps; });
        buildRulesWindow(root);
    });
    show("reglamentwindow", "reglamentwindow_anim");
    runner->stepSeconds(0.6f);
    // This is the centre of the tile, 60 + 80 and 1700 + 80. Tapping a point rather than a named
    // view leaves it to the runtime to decide which view receives it.
    runtime().tapAt({140, 1780});
    EXPECT_EQ(boardTaps, 0);

    player->tapLabel("ok");
    runner->stepSeconds(0.5f);
    // The same tile now takes the tap, which shows that its handler works and that the zero above
    // was due to the open window.
    player->tap("Tile");
    EXPECT_EQ(boardTaps, 1) << "closed, the board takes taps again";
}
