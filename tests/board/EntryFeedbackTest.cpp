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

// The drawn boxes of the frame's shown texts, by text: the coins' "+N" and the balance.
std::vector<std::pair<std::string, eng::Rect>> shownTexts(const eng::DrawList& frame) {
    std::vector<std::pair<std::string, eng::Rect>> out;
    for (const auto& item : frame.items) {
        if (item.kind != eng::DrawItem::Kind::Text || item.lines.size() != 1 || item.color.a < 0.02f) continue;
        const eng::Rect& r = item.rect;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (eng::Vec2 corner : {eng::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
            const eng::Vec2 p = item.transform.apply(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        out.push_back({item.lines[0], {x0, y0, x1 - x0, y1 - y0}});
    }
    return out;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Frame by frame (every 40 ms or so): the rising "+3" never covers the balance's box, and the
// pill shows the old balance until the coins arrive, the new one from then on.
TEST_F(EntryFeedbackTest, TheRisingCoinsNeverCoverTheBalanceWhichChangesWhenTheyArrive) {
    freshBoard();
    spell(0);  // solved in the last tap's frame
    bool gainSeen = false;
    for (float t = 1.0f / 60; t < 0.7f; t += 2.0f / 60) {
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        const auto texts = shownTexts(runtime().buildDrawList());
        std::vector<eng::Rect> gains, balances;
        std::vector<std::string> balanceShown;
        for (const auto& [text, box] : texts) {
            if (text == "+3") gains.push_back(box);
            if (text == "180" || text == "183") balances.push_back(box), balanceShown.push_back(text);
        }
        gainSeen = gainSeen || !gains.empty();
        ASSERT_EQ(balanceShown.size(), 1u) << "one balance at a time";
        if (t < EntryFeedback::kGainArrivalSeconds - 0.02f) EXPECT_EQ(balanceShown[0], "180");
        if (t > EntryFeedback::kGainArrivalSeconds + 0.02f) EXPECT_EQ(balanceShown[0], "183");
        for (const auto& g : gains) EXPECT_FALSE(overlap(g, balances[0])) << "+3 over " << balanceShown[0];
        player->stepFrames(2);
    }
    EXPECT_TRUE(gainSeen);
    EXPECT_EQ(coinsLabel(), "183") << "the controller's label has the balance from the start";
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
