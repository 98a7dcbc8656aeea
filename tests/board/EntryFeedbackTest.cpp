#include "BoardFixture.h"
#include "board/EntryFeedback.h"
#include "engine/screen/ViewTransform.h"

// What the board answers to right and wrong entries, and the clear control.
class EntryFeedbackTest : public BoardFixture {
protected:
    void freshBoard() {
        eng::Random::seed(TestEnvironment::seed());
        SaveValue().ValueSave();
        writeLevel(0, kTenWords);
        openBoard(0);
        closeRules();
    }
    // Whether some of the tiles, kept in their order, spell one of the level's words.
    static bool spellAWord(const std::vector<PrefabComponentTiles*>& tiles) {
        const std::string words = std::string(",") + kTenWords + ",";
        for (unsigned mask = 1; mask < (1u << tiles.size()); ++mask) {
            std::string spelt;
            for (size_t i = 0; i < tiles.size(); ++i)
                if (mask & (1u << i)) spelt += label(*tiles[i]);
            if (words.find("," + spelt + ",") != std::string::npos) return true;
        }
        return false;
    }
    EntryFeedback& feedback() { return *runtime().root().find("Board")->get<EntryFeedback>(); }
    eng::Animator& fieldAnimator() { return *player->view("Board/FieldBox")->get<eng::Animator>(); }
    std::vector<bool> selection(const std::vector<PrefabComponentTiles*>& tiles) {
        std::vector<bool> out;
        for (auto* t : tiles) out.push_back(t->clickButton);
        return out;
    }
};

TEST_F(EntryFeedbackTest, AWrongEntryShakesTheFieldOnceItIsAsLongAsTheLongestWordAndKeepsTheTiles) {
    freshBoard();
    tapTile(*letterTiles(1)[0]);  // TR
    tapTile(*letterTiles(0)[1]);  // US
    player->stepFrames(1);
    EXPECT_EQ(feedback().wrongEntries(), 0) << "TRUS is shorter than HOUSE and APPLE";
    tapTile(*letterTiles(0)[2]);  // E
    player->stepSeconds(0.1f);
    EXPECT_EQ(field(), "TRUSE");
    EXPECT_EQ(feedback().wrongEntries(), 1);
    EXPECT_EQ(fieldAnimator().current(), EntryFeedback::kWrongClip);
    EXPECT_NE(player->view("Board/FieldBox")->clip.offsetX, 0) << "mid-shake";
    EXPECT_GT(player->view("Board/FieldBox/Body/Flash")->clip.alpha, 0);
    EXPECT_EQ(text().Tpreslice, (std::vector<std::string>{"TR", "US", "E"}));
    player->stepSeconds(0.4f);
    EXPECT_EQ(player->view("Board/FieldBox")->clip.offsetX, 0) << "the shake ends where it began";
    EXPECT_EQ(feedback().wrongEntries(), 1) << "once per entry";

    // The player undoes the E and spells a right word: no shake.
    tapTile(*letterTiles(0)[2]);
    player->tap("Board/FieldBox/Body/ClearButton");
    spell(0);
    player->stepFrames(1);
    EXPECT_EQ(progress(), "solved 1 of 10");
    EXPECT_EQ(feedback().wrongEntries(), 1);
}

TEST_F(EntryFeedbackTest, TheClearControlDoesWhatTappingEachSelectedTileAgainDoes) {
    // Selected in this order: an equal slice twice (a decoy may repeat it), so the by-value
    // removal of a tap is part of what must agree. The decoys are drawn anew for every seed:
    // one that would let a selection on the way spell a word (CA, then a decoy T) is passed
    // over, as that word would be solved.
    auto pick = [this] {
        std::vector<PrefabComponentTiles*> tiles{letterTiles(2)[0], letterTiles(0)[0], letterTiles(9)[0],
                                                 letterTiles(4)[0]};
        for (auto* d : decoys()) {
            if (tiles.size() == 6) break;
            tiles.push_back(d);
            if (spellAWord(tiles)) tiles.pop_back();
        }
        EXPECT_EQ(tiles.size(), 6u);
        for (auto* t : tiles) tapTile(*t);
        return tiles;
    };

    freshBoard();
    auto tiles = pick();
    ASSERT_FALSE(field().empty());
    EXPECT_TRUE(player->view("Board/FieldBox/Body/ClearButton")->activeInHierarchy());
    for (auto it = tiles.begin(); it != tiles.end(); ++it) tapTile(**it);
    player->stepFrames(1);
    const auto tappedField = field();
    const auto tappedSlices = text().Tpreslice;
    const auto tappedSelection = selection(board().TilesContainer);
    const auto tappedSave = saveBytes();

    freshBoard();
    tiles = pick();
    player->tap("Board/FieldBox/Body/ClearButton");
    player->stepFrames(1);
    EXPECT_EQ(field(), tappedField);
    EXPECT_EQ(text().Tpreslice, tappedSlices);
    EXPECT_EQ(selection(board().TilesContainer), tappedSelection);
    EXPECT_EQ(saveBytes(), tappedSave);
    EXPECT_FALSE(player->view("Board/FieldBox/Body/ClearButton")->activeInHierarchy()) << "nothing left to clear";
}

TEST_F(EntryFeedbackTest, ARightWordFliesIntoItsPhotoAndItsCoinsRiseToThePill) {
    freshBoard();
    // All but the last slice, then the last one brought into view and the grid left to
    // settle: the distances are measured where the flight starts, as the tiles may lie
    // anywhere in the grid and reaching them scrolls it.
    auto tiles = letterTiles(0);
    for (size_t i = 0; i + 1 < tiles.size(); ++i) tapTile(*tiles[i]);
    bringIntoView(*tiles.back());
    for (int i = 0; i < 60 && gridMoving(*board().scroll); ++i) player->stepFrames(1);
    const eng::Vec2 target = photo(0)->view().screenRect().centre();
    auto distance = [&](PrefabComponentTiles* t) {
        return (eng::ViewTransform::drawnCentre(t->view()) - target).length();
    };
    std::vector<float> start;
    for (auto* t : tiles) start.push_back(distance(t));
    player->tapView(tiles.back()->view());
    player->stepSeconds(0.2f);
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(label(*tiles[i]));
        EXPECT_LT(distance(tiles[i]), start[i]) << "on its way";
        EXPECT_GT(distance(tiles[i]), 1) << "not there yet";
    }
    EXPECT_GT(photo(0)->view().findPath("Found")->clip.alpha, 0.9f) << "the photo marks the word found";
    EXPECT_EQ(player->view("Board/Header/CoinsGain/Text")->get<eng::Label>()->text, "+3");
    EXPECT_GT(player->view("Board/Header/CoinsGain")->clip.alpha, 0.5f);

    player->stepSeconds(0.3f);
    for (auto* t : tiles) EXPECT_FALSE(t->view().activeSelf());
    EXPECT_FALSE(photo(0)->view().activeSelf());
    EXPECT_EQ(player->view("Board/Header/CoinsGain")->clip.alpha, 0) << "under half a second";
    EXPECT_EQ(coinsLabel(), "183");
}

TEST_F(EntryFeedbackTest, FlyingTilesLetTapsThroughToTheTilesTheyCross) {
    freshBoard();
    spell(0);
    player->stepSeconds(0.2f);
    // Every letter tile still in play and in view takes a tap while the word flies.
    const eng::Rect viewport = board().scroll->screenRect();
    int inView = 0;
    for (int w = 1; w < 10; ++w)
        for (auto* t : letterTiles(w)) {
            const eng::Vec2 c = eng::ViewTransform::drawnCentre(t->view());
            if (!viewport.contains(c)) continue;
            ++inView;
            EXPECT_EQ(runtime().hitTest(c), &t->view()) << label(*t);
        }
    EXPECT_GT(inView, 10);
}

TEST_F(EntryFeedbackTest, AHintThePlayerCannotPayIsRefusedWithALineInTheirLanguage) {
    const struct {
        int language;
        bool videoOnOffer;
        int offer;  // 0 a slice, 1 a word
        const char* line;
    } cases[] = {
        {0, false, 0, "Not enough coins"},
        {0, true, 1, "Not enough coins. Watch a video for 10 more!"},
        {2, false, 1, "Не хватает монет"},
        {2, true, 0, "Не хватает монет. Посмотрите видео и получите ещё 10!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LangList::translate = c.language;
        ads.readiness.clear();
        ads.setReady("rewardedVideo", c.videoOnOffer);
        SaveValue poor;
        poor.coins = 20;
        poor.ValueSave();
        writeLevel(1, kTenWords, TranslateVariableText::fileName[static_cast<size_t>(c.language)]);
        openBoard(1);
        player->stepSeconds(15.5f);  // the reward button's first look for a video
        ASSERT_EQ(player->view("Board/BottomBar/RewardButton")->activeInHierarchy(), c.videoOnOffer);
        const std::string before = saveBytes();
        takeOffer(c.offer);
        eng::View* notice = player->view("NoticeLine/Text");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->get<eng::Label>()->text, c.line);
        auto* nudge = player->view("Board/BottomBar/RewardButton")->get<eng::Animator>();
        EXPECT_EQ(nudge->playCount("RewardButtonNudge"), c.videoOnOffer ? 1 : 0);
        EXPECT_EQ(saveBytes(), before) << "nothing charged, nothing written";
        player->stepSeconds(4);
        EXPECT_EQ(player->view("NoticeLine"), nullptr) << "the line goes by itself";
    }
}
