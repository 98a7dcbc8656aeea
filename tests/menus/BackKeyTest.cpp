#include <string>

#include "MenuFixture.h"
#include "ads/sdk/ScriptedAdvertisingSdk.h"
#include "data/ScreenIndex.h"

namespace {

class BackKeyTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        AdvertisingSdk::setCurrent(&sdk);
        SaveValue s;
        s.languageCount = 1;
        writeSave(s);
        LangList::translate = 1;
    }
    void TearDown() override {
        AdvertisingSdk::setCurrent(nullptr);
        MenuFixture::TearDown();
    }
    ScriptedAdvertisingSdk sdk;
};

}  // namespace

TEST_F(BackKeyTest, GoesOneScreenDownOrQuits) {
    const struct {
        int from;
        int to;  // -1: quits
        bool hidesBanner;
        bool backspace = false;  // Backspace instead of the back key
    } cases[] = {
        {ScreenIndex::Start, -1, false},
        {ScreenIndex::Board, ScreenIndex::LevelSelection, true},
        {ScreenIndex::WordListBuilder, ScreenIndex::Start, true},
        // The level screen goes back to the language screen, which moves on to the start
        // screen as the language is chosen.
        {ScreenIndex::LevelSelection, ScreenIndex::Start, true},
        // Backspace is the back key except on the board, where it unspells.
        {ScreenIndex::Start, -1, false, true},
        {ScreenIndex::LevelSelection, ScreenIndex::Start, true, true},
        {ScreenIndex::Board, ScreenIndex::Board, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from screen " + std::to_string(c.from) + (c.backspace ? " with Backspace" : ""));
        boot();
        sdk.calls.clear();
        open(c.from);
        const std::string before = saveBytes();
        if (c.backspace)
            player->pressBackspace();
        else
            player->pressBack();
        runner->stepFrames(3);
        EXPECT_EQ(runtime().quitRequested(), c.to < 0);
        if (c.to >= 0) {
            EXPECT_EQ(screen(), c.to);
        }
        EXPECT_EQ(sdk.count("hideBanner"), c.hidesBanner ? 1 : 0);
        EXPECT_EQ(saveBytes(), before) << "going back writes nothing";
    }
}

TEST_F(BackKeyTest, QuitsFromTheLanguageWindow) {
    writeSave(SaveValue{});
    open(ScreenIndex::Language);
    ASSERT_EQ(screen(), ScreenIndex::Language);
    player->pressBack();
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_EQ(saved().languageCount, -1);
}

TEST_F(BackKeyTest, OnePressActsOnce) {
    open(ScreenIndex::Board);
    player->pressBack();
    runner->stepSeconds(1);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection) << "the level screen did not see the press too";
    EXPECT_FALSE(runtime().quitRequested());
    EXPECT_EQ(sdk.count("hideBanner"), 1);
}

TEST_F(BackKeyTest, IgnoredWhileTheScreenIsAlreadyLeaving) {
    // The language screen moves on to the start screen in its first frame; a press in that
    // very frame belongs to nobody rather than quitting the game.
    runtime().openScreen(ScreenIndex::Language);
    runner->queueBack();
    runner->stepFrames(1);
    EXPECT_EQ(screen(), ScreenIndex::Start);
    EXPECT_FALSE(runtime().quitRequested());
}
