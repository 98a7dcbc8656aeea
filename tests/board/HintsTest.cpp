/*
 * Checks what the board's three offers do to the screen, the log and the save: offer 0 shows a
 * word slice by slice, 1 shows it whole, 2 shuffles the grid. A typical test writes a level and a
 * save, opens the board, which reads both, then takes an offer and compares the results. In the
 * save, indexTakeHintSmall and iTHS run in parallel, a word beside its last slice shown, and
 * indexTakeHint lists words fully hinted. In memory, smalwhatWord and manySlice track the open
 * slice run, and the static imIndex holds the selected photo.
 */
#include <limits>

#include "BoardFixture.h"

using Hints = BoardFixture;

namespace {

int appearCount(const PrefabComponentTiles& t) {
    return t.view().get<eng::Animator>()->playCount(t.animListName[0]);
}

}  // namespace

// HOUSE has the slices HO, US, E and a photo tile: three small hints show it slice by
// slice, each charging 60 at level index 0.
TEST_F(Hints, SmallHintsRevealHouseSliceBySlice) {
    writeLevel(0, kTenWords);
    openBoard(0);
    closeRules();
    viewPhoto(0);
    const auto house = letterTiles(0);
    const int appearBefore = appearCount(*house[0]);

    struct Step {
        const char* label;
        int coins;
        std::vector<int32_t> iTHS;
        int shown;  // leading slices highlighted
    };
    // A new save starts with 180 coins, so three hints at 60 leave 120, 60 and 0. iTHS holds a
    // zero-based slice index: 1 means that HO and US are both shown.
    const Step steps[] = {{"HO", 120, {0}, 1}, {"HOUS", 60, {1}, 2}, {"HOUSE", 0, {2}, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        takeOffer(0);
        EXPECT_EQ(hintLabel(), step.label);
        EXPECT_EQ(hints().hintText->color, TranslateVariableText::borderColor[static_cast<size_t>(MAINCreatorTiles::colorIndex)]);
        const SaveValue s = saved();
        EXPECT_EQ(s.coins, step.coins);
        EXPECT_EQ(coinsLabel(), std::to_string(step.coins));
        // Later hints for the same word update its iTHS entry in place; a second entry for word 0
        // would fail here.
        EXPECT_EQ(s.indexTakeHintSmall[0], (std::vector<int32_t>{0}));
        EXPECT_EQ(s.iTHS[0], step.iTHS);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(highlighted(*house[static_cast<size_t>(i)]), i < step.shown) << i;
        EXPECT_TRUE(highlighted(*photo(0)));
        for (auto* t : board().TilesContainer) {
            if (t->indexbutton != 0) {
                EXPECT_TRUE(plain(*t)) << t->view().name();
            }
        }
    }
    // The first slice plays its appear clip on all three hints, not just the one that revealed it,
    // because each hint shows the leading slices again.
    EXPECT_EQ(appearCount(*house[0]), appearBefore + 3);
    EXPECT_EQ(saved().indexTakeHint[0], (std::vector<int32_t>{0}));
    // Showing the last slice closes the run and drops the photo selection, so a further hint has
    // to choose a word afresh.
    EXPECT_EQ(hints().smalwhatWord, -1);
    EXPECT_EQ(hints().manySlice, 0);
    EXPECT_EQ(CreateImageTile::imIndex, -1);

    // The run is over: the next small hint is refused for coins before anything else.
    takeOffer(0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Debug, "SMALL_ увы не хватает денег на покупку этих сраных монет"));
    EXPECT_EQ(hintLabel(), "");
}

// The slices shown of a word come from the save; a value out of range (up to the 32-bit
// limit, where adding one overflows) is taken as the nearest the word has: all of HOUSE's
// tiles, as a big hint leaves them, or its first slice.
TEST_F(Hints, ASavedSliceCountOutOfRangeIsTakenAsTheNearestOne) {
    struct Case {
        int32_t saved;
        const char* label;
        std::vector<int32_t> shownWhole;
    } cases[] = {{std::numeric_limits<int32_t>::max(), "HOUSE", {}}, {-5, "HO", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        writeLevel(0, kTenWords);
        SaveValue s;
        s.falseName[0] = {"XY"};
        s.indexTakeHintSmall[0] = {0};
        s.iTHS[0] = {c.saved};
        s.ValueSave();
        openBoard(0);
        closeRules();
        viewPhoto(0);
        EXPECT_EQ(hintLabel(), c.label);
        EXPECT_EQ(saved().indexTakeHint[0], c.shownWhole);
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Small hint: word 0 was saved with slice " +
                                                           std::to_string(c.saved) + " shown; it has 0 to 3"));
    }
}

// The slice list may hold a word twice: the replay follows its later entry.
TEST_F(Hints, AReplayFollowsTheLastEntryOfAWordSavedTwice) {
    writeLevel(0, kTenWords);
    SaveValue s;
    s.falseName[0] = {"XY"};
    s.indexTakeHintSmall[0] = {0, 0};
    // The first entry alone would give HO; the second, with slice index 1, gives HOUS.
    s.iTHS[0] = {0, 1};
    s.ValueSave();
    openBoard(0);
    closeRules();
    viewPhoto(0);
    EXPECT_EQ(hintLabel(), "HOUS");
}

struct PriceCase {
    const char* name;
    int offer;
    int coins;
    const char* refusal;  // null: bought
};

class HintPrice : public BoardFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(HintPrice, BoughtWithExactlyThePriceRefusedBelowIt) {
    const auto c = GetParam();
    writeLevel(0, kTenWords);
    SaveValue s;
    s.coins = c.coins;
    s.ValueSave();
    openBoard(0);
    closeRules();
    // Stale text, so that an empty label after a refusal proves the refusal cleared it.
    hints().hintText->text = "OLD";
    // Taken after the board has opened, so anything that opening writes is not mistaken for a
    // change made by the offer.
    const std::string bytes = saveBytes();
    takeOffer(c.offer);
    EXPECT_EQ(coinsLabel(), std::to_string(saved().coins));
    if (c.refusal) {
        EXPECT_TRUE(log.contains(eng::LogLevel::Debug, c.refusal));
        EXPECT_EQ(saveBytes(), bytes);
        EXPECT_EQ(hintLabel(), "");
        for (auto* t : board().TilesContainer) EXPECT_TRUE(plain(*t));
    } else {
        EXPECT_EQ(saved().coins, 0);
        EXPECT_NE(hintLabel(), "");
        // Holds for both offers: a big hint enters its word in the small hint list too.
        EXPECT_EQ(saved().indexTakeHintSmall[0].size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, HintPrice,
    ::testing::Values(PriceCase{"SmallExact", 0, 60, nullptr}, PriceCase{"BigExact", 1, 180, nullptr},
                      PriceCase{"SmallShort", 0, 59, "SMALL_ увы не хватает денег на покупку этих сраных монет"},
                      PriceCase{"BigShort", 1, 179, "BIG_ увы не хватает денег на покупку этих сраных монет"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, NothingLeftToHintIsLoggedEvenWithAPhotoSelected) {
    writeLevel(12, kTenWords);
    SaveValue s;
    s.coins = 5000;
    s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Nine words are solved and the tenth is fully hinted, so no word is free. With 5000 coins,
    // price can't be the reason for the refusal.
    s.indexTakeHint[0] = {9};
    s.ValueSave();
    openBoard(12);
    viewPhoto(9);
    ASSERT_EQ(CreateImageTile::imIndex, 9);
    const std::string bytes = saveBytes();
    takeOffer(0);
    // Counted, not just looked for, so that the big hint below has to log its own line.
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "Подсказки использованы"), 1);
    takeOffer(1);
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "Подсказки использованы"), 2);
    EXPECT_EQ(saveBytes(), bytes);
    EXPECT_EQ(hintLabel(), "");
}

TEST_F(Hints, AnOpenSliceRunGoesOnWhenNoWordIsFree) {
    writeLevel(12, kTenWords);
    SaveValue s;
    s.coins = 1000;
    s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    s.indexTakeHintSmall[0] = {9};
    // Word 9 has only its first slice shown. That keeps it out of the small hint's free words, yet
    // its run can still be continued once the photo reopens it.
    s.iTHS[0] = {0};
    s.ValueSave();
    openBoard(12);
    viewPhoto(9);  // the replay reopens the run on APPLE
    ASSERT_EQ(hints().smalwhatWord, 9);
    takeOffer(0);
    EXPECT_FALSE(log.contains(eng::LogLevel::Debug, "Подсказки использованы"));
    EXPECT_EQ(hintLabel(), "APPL");
    EXPECT_EQ(saved().iTHS[0], (std::vector<int32_t>{1}));
    // A small hint costs 180 on this level, against 60 at level index 0.
    EXPECT_EQ(saved().coins, 1000 - 180);
}

TEST_F(Hints, APartlyBoughtWordIsFreeForTheBigHintWhichCompletesItsEntry) {
    writeLevel(0, kTenWords);
    SaveValue s;
    s.indexSolvedWords[0] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    s.indexTakeHintSmall[0] = {0};
    s.iTHS[0] = {0};
    s.ValueSave();
    openBoard(0);
    closeRules();
    // No photo is selected, so the hint has to pick a word itself, and word 0 is the only one
    // unsolved. A partly shown word counts as free for the big hint, though not for a small one.
    takeOffer(1);
    EXPECT_EQ(hintLabel(), "HOUSE");
    for (auto* t : letterTiles(0)) EXPECT_TRUE(highlighted(*t));
    EXPECT_TRUE(highlighted(*photo(0)));
    const SaveValue after = saved();
    EXPECT_EQ(after.coins, 0);
    EXPECT_EQ(after.indexTakeHintSmall[0], (std::vector<int32_t>{0}));
    // A big hint stores the slice count, 3, where a run of small hints ends on the last index, 2.
    // The existing entry is raised from 0; no second one is added.
    EXPECT_EQ(after.iTHS[0], (std::vector<int32_t>{3}));
    EXPECT_EQ(after.indexTakeHint[0], (std::vector<int32_t>{0}));
    EXPECT_TRUE(image().usedHint);
    EXPECT_EQ(image().returnIndexButton, 0);
    EXPECT_EQ(CreateImageTile::imIndex, -1);
}

TEST_F(Hints, TheBigHintAimsAtTheSelectedPhoto) {
    writeLevel(12, kTenWords);
    SaveValue s;
    s.coins = 1000;
    s.ValueSave();
    openBoard(12);
    viewPhoto(6);
    takeOffer(1);
    EXPECT_EQ(hintLabel(), "STAR");
    EXPECT_EQ(saved().indexTakeHint[0], (std::vector<int32_t>{6}));
    // The word the hint showed is credited when it is spelt.
    spell(6);
    // The hint leaves the word unsolved; only spelling it adds it to the solved list.
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{6}));
}

TEST_F(Hints, AOneSliceWordIsCompleteAfterOneSmallHint) {
    writeLevel(0, "OX,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
    openBoard(0);
    closeRules();
    viewPhoto(0);
    takeOffer(0);
    EXPECT_EQ(hintLabel(), "OX");
    EXPECT_TRUE(highlighted(*letterTiles(0)[0]));
    EXPECT_TRUE(highlighted(*photo(0)));
    const SaveValue s = saved();
    EXPECT_EQ(s.coins, 120);
    EXPECT_EQ(s.indexTakeHintSmall[0], (std::vector<int32_t>{0}));
    // The only slice has index 0, so the first small hint is also the last: the word enters both
    // hint lists and the run closes at once.
    EXPECT_EQ(s.iTHS[0], (std::vector<int32_t>{0}));
    EXPECT_EQ(s.indexTakeHint[0], (std::vector<int32_t>{0}));
    EXPECT_EQ(hints().smalwhatWord, -1);
    EXPECT_EQ(CreateImageTile::imIndex, -1);
}

TEST_F(Hints, WithoutASelectedPhotoTheSmallHintPicksAFreeWord) {
    writeLevel(12, kTenWords);
    SaveValue s;
    // At 180 a hint, 400 runs cost 72,000, so the coins outlast the loop.
    s.coins = 100000;
    s.indexSolvedWords[0] = {0, 2};
    s.indexTakeHintSmall[0] = {4};
    s.iTHS[0] = {0};
    s.indexTakeHint[0] = {6};
    s.ValueSave();
    // Of the ten words, 0 and 2 are solved, 4 is partly shown and 6 fully hinted, which leaves
    // six.
    openBoard(12);
    // Every pick is a free word, and in enough runs each free word comes up: runs go on
    // until all have (about fifteen on average; 400 misses one with odds far below any
    // seed's chance).
    const std::set<int> free{1, 3, 5, 7, 8, 9};
    std::set<int> picked;
    for (int run = 0; run < 400 && picked.size() < free.size(); ++run) {
        takeOffer(0);
        EXPECT_TRUE(free.count(hints().smalwhatWord)) << hints().smalwhatWord;
        picked.insert(hints().smalwhatWord);
        hints().smalwhatWord = -1;  // as a photo tap would: the next hint starts a new run
        hints().manySlice = 0;
        // Puts the hint lists back to word 4 alone. Otherwise each picked word would stop being
        // free, and the set of candidates would shrink from run to run. The coins already spent
        // stay spent.
        SaveValue again = saved();
        again.indexTakeHintSmall[0] = {4};
        again.iTHS[0] = {0};
        again.ValueSave();
    }
    EXPECT_EQ(picked, free);
}

TEST_F(Hints, TheFreeShuffleChargesNothingAndKeepsTheSliceRun) {
    writeLevel(12, kTenWords);
    SaveValue s;
    s.coins = 1000;
    s.ValueSave();
    openBoard(12);
    viewPhoto(5);
    takeOffer(0);
    ASSERT_EQ(hintLabel(), "MO");
    std::vector<eng::View*> before;
    // Pointers are compared in child order, so the check sees tiles changing places even where two
    // carry the same slice.
    for (const auto& c : board().scroll->children()) before.push_back(c.get());
    const std::string bytes = saveBytes();
    takeOffer(2);
    std::vector<eng::View*> after;
    for (const auto& c : board().scroll->children()) after.push_back(c.get());
    EXPECT_NE(after, before);
    EXPECT_EQ(saveBytes(), bytes);
    EXPECT_EQ(hints().smalwhatWord, 5);
    EXPECT_EQ(hintLabel(), "MO");
    // The run resumes at the second slice of word 5; had the shuffle closed it, the hint would
    // start again from a first slice.
    takeOffer(0);
    EXPECT_EQ(hintLabel(), "MOON");
}

// imIndex outlives its board: the next board's first hint aims at it only when that
// level has such an unsolved word.
struct CarriedCase {
    const char* name;
    int photo;
    std::vector<int32_t> solvedOnNext;
    bool aimed;
};

class CarriedPhoto : public BoardFixture, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(CarriedPhoto, TheNextBoardsFirstHint) {
    const auto c = GetParam();
    std::string twenty;
    // Builds twenty different words, WARD, WBRD and on to WTRD, so that photo 15 exists on this
    // board but not on the ten-word one opened next.
    for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + "W" + static_cast<char>('A' + i) + "RD";
    writeLevel(2, twenty);
    writeLevel(12, kTenWords);
    SaveValue s;
    s.coins = 1000;
    s.ValueSave();
    openBoard(2);
    viewPhoto(c.photo);
    player->tap("Board/Header/BackButton");
    // Leaving the board must keep the selection, or the cases below would have nothing carried
    // over to test.
    ASSERT_EQ(CreateImageTile::imIndex, c.photo);

    // Written between the two boards, so the second one opens with the carried word already solved
    // where the case asks for it.
    SaveValue next = saved();
    next.indexSolvedWords[0] = c.solvedOnNext;
    next.ValueSave();
    openBoard(12);
    takeOffer(0);
    const int word = hints().smalwhatWord;
    if (c.aimed) {
        EXPECT_EQ(word, c.photo);
    } else {
        // A solved word or an index past the end is passed over, and the hint falls back to some
        // word from 0 to 9.
        EXPECT_NE(word, c.photo);
        EXPECT_GE(word, 0);
        EXPECT_LT(word, 10);
    }
    EXPECT_EQ(saved().indexTakeHintSmall[0], (std::vector<int32_t>{word}));
}

INSTANTIATE_TEST_SUITE_P(Board, CarriedPhoto,
                         ::testing::Values(CarriedCase{"UnsolvedWord", 3, {}, true},
                                           CarriedCase{"SolvedWord", 3, {3}, false},
                                           CarriedCase{"NoSuchWord", 15, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });
