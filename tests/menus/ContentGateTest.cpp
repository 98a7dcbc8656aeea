#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeContentFetch.h"
#include "MenuFixture.h"
#include "data/MenuNoticeTexts.h"
#include "data/ScreenIndex.h"
#include "engine/components/ProgressBar.h"
#include "level/LevelAssets.h"
#include "menus/LevelContent.h"
#include "screens/ContentGateLook.h"

namespace {

class ContentGateTest : public MenuFixture {
protected:
    void openLevelList(int completed) {
        SaveValue s;
        s.languageCount = 3;
        s.progress_ended_levels[3] = completed;
        s.ValueSave();
        LangList::translate = 3;
        fetch->arrive(levelListPictures(), 50);
        open(ScreenIndex::LevelSelection);
    }
    eng::ProgressBar& bar() { return *view("pleasewait/Card/Body/Progress").get<eng::ProgressBar>(); }

    std::unique_ptr<FakeContentFetch> fetch = std::make_unique<FakeContentFetch>();
};

}  // namespace

// The board waits on the level list, behind the please-wait panel and its bar, until the
// level's pictures are in; then it opens, and the next level's are asked for.
TEST_F(ContentGateTest, TheBoardOpensOnceTheLevelsPicturesAreIn) {
    openLevelList(4);
    const auto pictures = LevelAssets::pictures(4);
    ASSERT_FALSE(pictures.empty());
    player->tapView(view("LContent").child(4));
    player->stepFrames(LevelBulding::kPleaseWaitFrames + 2);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_TRUE(fetch->asked(pictures));
    EXPECT_TRUE(shown("pleasewait"));
    EXPECT_TRUE(shown("pleasewait/Card/Body/Progress"));

    fetch->arrive(pictures, pictures.size() / 2);
    player->stepFrames(2);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_EQ(bar().value, static_cast<float>(pictures.size() / 2));
    EXPECT_EQ(bar().maxValue, static_cast<float>(pictures.size()));

    fetch->arrive(pictures, pictures.size());
    player->stepFrames(3);
    EXPECT_EQ(screen(), ScreenIndex::Board);
    EXPECT_EQ(LevelBulding::indexT, 4);
    EXPECT_TRUE(fetch->asked(LevelAssets::pictures(5))) << "the next level's, ahead of time";
}

// The level list asks for the pictures of the level in progress as it shows, the one a
// player most likely opens (and opens no board); with every level done, for none.
TEST_F(ContentGateTest, TheListAsksForTheLevelInProgressAsItShows) {
    openLevelList(4);
    EXPECT_TRUE(fetch->asked(LevelAssets::pictures(4)));
    EXPECT_FALSE(fetch->asked(LevelAssets::pictures(5)));
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);

    fetch->requested.clear();
    openLevelList(50);
    EXPECT_TRUE(fetch->requested.empty());
}

// Without a connection the level stays closed, the panel goes and the player is told.
TEST_F(ContentGateTest, PicturesThatCannotBeFetchedKeepTheLevelClosed) {
    openLevelList(0);
    const auto pictures = LevelAssets::pictures(0);
    player->tapView(view("LContent").child(0));
    player->stepFrames(LevelBulding::kPleaseWaitFrames + 2);
    fetch->arrive(pictures, 2);
    fetch->failing.insert(pictures.back());
    player->stepFrames(2);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_FALSE(shown("pleasewait"));
    eng::View* line = runtime().overlayRoot().find("NoticeLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->find("Text")->get<eng::Label>()->text, MenuNoticeTexts::contentNotFetched[3]);

    // A second tap tries again.
    player->tapView(view("LContent").child(0));
    player->stepFrames(LevelBulding::kPleaseWaitFrames + 2);
    EXPECT_FALSE(fetch->failed(pictures.back()));
    fetch->arrive(pictures, pictures.size());
    player->stepFrames(3);
    EXPECT_EQ(screen(), ScreenIndex::Board);
}

// The level list's pictures are asked for as soon as the start screen shows; Play waits
// for those still on their way.
TEST_F(ContentGateTest, TheLevelListWaitsForItsPictures) {
    SaveValue s;
    s.languageCount = 0;
    s.ValueSave();
    open(ScreenIndex::Start);
    const auto pictures = levelListPictures();
    ASSERT_EQ(pictures.size(), 50u);
    EXPECT_TRUE(fetch->asked(pictures));
    fetch->arrive(pictures, 30);
    player->tap("Play");
    player->stepFrames(2);
    EXPECT_EQ(screen(), ScreenIndex::Start);
    EXPECT_TRUE(shown("pleasewait"));
    fetch->arrive(pictures, 50);
    player->stepFrames(3);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
}

// Where nothing is fetched (the desktop) no gate is built and Play goes on at once.
TEST_F(ContentGateTest, NothingWaitsWhereEveryFileIsAtHand) {
    fetch.reset();
    SaveValue s;
    s.languageCount = 0;
    s.ValueSave();
    open(ScreenIndex::Start);
    EXPECT_EQ(player->view("ContentGate"), nullptr);
    EXPECT_EQ(player->view("pleasewait"), nullptr);
    player->tap("Play");
    player->stepFrames(2);
    EXPECT_EQ(screen(), ScreenIndex::LevelSelection);
    EXPECT_EQ(player->view("pleasewait/Card/Body/Progress"), nullptr);
}
