/*
 * Checks how words become letter tiles, how decoys are drawn and saved, and how the grid is
 * shuffled, on components wired together by hand. The builder, the controller and the hints share
 * one grid: the builder puts its tiles there and the tests read them back through the controller's
 * container. Slicing also fills the pool that decoys are drawn from, and drawn decoys go into the
 * save, so a later view shows the same ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "engine/components/Animator.h"
#include "engine/components/Label.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/text/FalseRestrictWarning.h"
#include "save/SaveValue.h"
#include "screens/BoardTiles.h"
#include "tests/support/TestEnvironment.h"

// The tile rules on a bare board view, without a screen: slicing, decoys, the shuffles.
class TileRules : public ::testing::Test {
protected:
    // The default record is written before any view is built, so each test starts without the
    // decoys of another.
    void SetUp() override {
        SaveValue().ValueSave();
        fresh();
    }
    // A new board view: the builder, the controller and an empty grid.
    void fresh() {
        // Replacing the holder destroys the previous view, so all the pointers below are set
        // again, and a tile pointer taken before this call must not be used after it.
        holder = std::make_unique<eng::View>("Board");
        text = &holder->add<CreateTextTile>();
        main = &holder->add<MAINCreatorTiles>();
        hints = &holder->add<GetHints>();
        grid = &holder->addChild("Grid");
        text->creatorTiles = main;
        text->ParentTextTransform = grid;
        text->TileText = BoardTiles::letterTile(BoardTiles::kStandard);
        main->scroll = grid;
        hints->transformChild = grid;
    }
    // Labels in container order, as displayed. The label pointer is used unchecked, so this suits
    // letter tiles and decoys only.
    std::vector<std::string> tileLabels() const {
        std::vector<std::string> out;
        for (auto* t : main->TilesContainer) out.push_back(t->tileText->text);
        return out;
    }
    // Reads the raw file, so a comparison covers every saved byte and not just selected fields.
    std::string saveBytes() const {
        std::ifstream in(env.data() / "quillmere.brenholt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Declared before the view, so it is destroyed after it.
    TestEnvironment env;
    std::unique_ptr<eng::View> holder;
    // These four point into the view owned by the holder and own nothing.
    CreateTextTile* text = nullptr;
    MAINCreatorTiles* main = nullptr;
    GetHints* hints = nullptr;
    eng::View* grid = nullptr;
};

// One list serves as the expected slices, labels and pool, so each word must already be in the
// case its tiles display.
struct SliceCase {
    const char* name;
    const char* word;
    std::vector<std::string> slices;
};

class Slicing : public TileRules, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(Slicing, PairsOfCodePointsWithAOneLetterEnd) {
    const auto& c = GetParam();
    // The 3 is the word's index, which every tile must carry. Cuts count code points, not bytes:
    // the four Cyrillic letters take eight bytes but give two slices.
    EXPECT_EQ(text->Preslice(c.word, 3, false), c.slices);
    EXPECT_EQ(tileLabels(), c.slices);
    EXPECT_EQ(text->falseNames, c.slices);
    for (auto* t : main->TilesContainer) EXPECT_EQ(t->indexbutton, 3);
    EXPECT_EQ(grid->childCount(), c.slices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Board, Slicing,
    ::testing::Values(SliceCase{"OddLength", "HOUSE", {"HO", "US", "E"}},
                      SliceCase{"EvenLength", "TREE", {"TR", "EE"}}, SliceCase{"OneLetter", "A", {"A"}},
                      SliceCase{"Empty", "", {}}, SliceCase{"Cyrillic", "ЁЖИК", {"ЁЖ", "ИК"}},
                      SliceCase{"AccentedFirstLetter", "ÉCOLE", {"ÉC", "OL", "E"}},
                      SliceCase{"LeadingSpace", " DOG", {" D", "OG"}},
                      SliceCase{"SharpS", "STRAßE", {"ST", "RA", "ßE"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileRules, TilesShowUpperCaseWhileTheDecoyPoolKeepsTheWordsCase) {
    EXPECT_EQ(text->Preslice("straße", 0, false), (std::vector<std::string>{"st", "ra", "ße"}));
    // Simple case mapping keeps ß: a slice never grows.
    EXPECT_EQ(tileLabels(), (std::vector<std::string>{"ST", "RA", "ßE"}));
    EXPECT_EQ(text->falseNames, (std::vector<std::string>{"st", "ra", "ße"}));
    // With the last argument true the word is cut into single letters instead of pairs.
    EXPECT_EQ(text->Preslice("ёжик", 1, true), (std::vector<std::string>{"ё", "ж", "и", "к"}));
}

// The number of decoys drawn lies in 5..10 with the probabilities of a fresh bound from
// 5..10 before every decoy: 1/6, 5/18, 5/18, 5/27, 25/324, 5/324.
TEST_F(TileRules, DecoyCountsFollowTheFreshBoundRule) {
    // Five slices for up to ten decoys, so the same slice can be drawn more than once.
    const std::vector<std::string> pool{"HO", "US", "E", "TR", "EE"};
    // Drawing stops once the count reaches the latest bound. Stopping at 5 needs a bound of 5, so
    // 1/6; stopping at 6 needs a first bound above 5 and then one of 5 or 6, so 5/6 * 2/6 = 5/18.
    const std::array<double, 6> p{1.0 / 6, 5.0 / 18, 5.0 / 18, 5.0 / 27, 25.0 / 324, 5.0 / 324};
    constexpr int kDraws = 20000;
    std::array<int, 6> seen{};
    // A fixed seed repeats the same draws on every run, so the verdict does not change by chance.
    eng::Random::seed(20190);
    for (int i = 0; i < kDraws; ++i) {
        const size_t n = CreateTextTile::drawDecoys(pool).size();
        // These two must stop the test, because a count outside 5..10 would index past the array
        // below.
        ASSERT_GE(n, 5u);
        ASSERT_LE(n, 10u);
        ++seen[n - 5];
    }
    double chi2 = 0;
    for (size_t k = 0; k < 6; ++k) {
        // Even the rarest count, 10, is expected about 309 times (20000 * 5/324), enough for the
        // chi-square approximation to hold.
        const double expected = kDraws * p[k];
        chi2 += (seen[k] - expected) * (seen[k] - expected) / expected;
    }
    // 20.5 is the 0.1% point of chi-square with 5 degrees of freedom. One bound drawn for
    // the whole list (uniform 5..10) scores far above 1000 here.
    EXPECT_LT(chi2, 20.5) << "counts 5..10: " << seen[0] << " " << seen[1] << " " << seen[2] << " "
                          << seen[3] << " " << seen[4] << " " << seen[5];
}

TEST_F(TileRules, DecoysAreDrawnFromThePoolOnceAndReusedWithoutWriting) {
    text->falseNames = {"HO", "US", "E", "TR", "EE", "HO"};
    text->FalseText();
    SaveValue first;
    first.LoadSave();
    const auto drawn = first.falseName[0];
    for (const auto& d : drawn)
        EXPECT_NE(std::find(text->falseNames.begin(), text->falseNames.end(), d), text->falseNames.end()) << d;
    for (auto* t : main->TilesContainer) EXPECT_EQ(t->indexbutton, PrefabComponentTiles::kDecoyIndex);

    const std::string bytes = saveBytes();
    fresh();
    // Neither slice is in the first pool, so labels equal to the first draw can only come from the
    // save.
    text->falseNames = {"CA", "T"};
    text->FalseText();
    EXPECT_EQ(tileLabels(), drawn);
    EXPECT_EQ(saveBytes(), bytes);
}

// The minimum of five decoys does not apply to an empty pool: no tile is made and the saved list
// stays empty.
TEST_F(TileRules, ALevelWithoutSlicesGetsNoDecoys) {
    text->FalseText();
    EXPECT_TRUE(main->TilesContainer.empty());
    SaveValue s;
    s.LoadSave();
    EXPECT_TRUE(s.falseName[0].empty());
}

// Both shuffles move the child at each position in turn to a position drawn from 0..n-2.
struct ShuffleCase {
    const char* name;
    // Takes both components so that one signature fits either shuffle; each case uses just one of
    // them.
    void (*shuffle)(MAINCreatorTiles&, GetHints&);
};

class Shuffles : public TileRules, public ::testing::WithParamInterface<ShuffleCase> {
protected:
    // Empties the grid, then adds n children named by their starting position, which lets the
    // order be read back after a shuffle.
    void fill(int n) {
        while (grid->childCount()) grid->child(0).detach();
        for (int i = 0; i < n; ++i) {
            QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
            auto& v = grid->addChild("C" + std::to_string(i));
            QUILLMERE_FALSE_RESTRICT_ON
            v.add<eng::Animator>();
            // The free shuffle plays the third name, so the list needs all three entries.
            v.add<PrefabComponentTiles>().animListName = {"a", "r", "s"};
        }
    }
    // Starting positions in their present order: "10" means the two children have swapped.
    // Readable for up to ten children, whose numbers are single digits.
    std::string order() const {
        std::string s;
        for (const auto& c : grid->children()) s += c->name().substr(1);
        return s;
    }
};

TEST_P(Shuffles, OneChildStaysTwoAlwaysSwapAndTheLastNeverEndsLast) {
    auto shuffle = GetParam().shuffle;
    fill(1);
    shuffle(*main, *hints);
    EXPECT_EQ(order(), "0");
    // With two children the only target is position 0. The first step leaves the first child
    // there, and the second moves the other child in front of it, so the swap is certain and not a
    // matter of luck.
    for (int run = 0; run < 20; ++run) {
        fill(2);
        shuffle(*main, *hints);
        EXPECT_EQ(order(), "10");
    }
    // The child that starts last is moved only by the last step, and never to the end.
    std::array<int, 5> endsAt{};
    for (int run = 0; run < 400; ++run) {
        fill(5);
        shuffle(*main, *hints);
        ++endsAt[static_cast<size_t>(grid->find("C4")->siblingIndex())];
    }
    EXPECT_EQ(endsAt[4], 0);
    // The last step picks one of four positions, so each is expected about 100 times in 400 runs;
    // a floor of 50 leaves wide room for chance.
    for (int pos = 0; pos < 4; ++pos) EXPECT_GT(endsAt[static_cast<size_t>(pos)], 50) << pos;
}

INSTANTIATE_TEST_SUITE_P(
    Board, Shuffles,
    ::testing::Values(ShuffleCase{"ContentShuffle", [](MAINCreatorTiles& m, GetHints&) { m.ContentShuffle(); }},
                      ShuffleCase{"ShuffleFree", [](MAINCreatorTiles&, GetHints& h) { h.ShuffleFree(); }}),
    [](const auto& info) { return std::string(info.param.name); });

QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
TEST_F(TileRules, TheFreeShufflePlaysEveryTilesShuffleClip) {
    for (int i = 0; i < 3; ++i) {
        auto& v = grid->addChild("C" + std::to_string(i));
        v.add<eng::Animator>();
        // Each tile gets a different third clip, so playing another tile's clip would be noticed.
        v.add<PrefabComponentTiles>().animListName = {"a", "r", "s" + std::to_string(i)};
    }
    hints->ShuffleFree();
    for (const auto& c : grid->children()) {
        // The shuffle has changed the order, so the expected clip is read from the tile itself and
        // not worked out from its position.
        const std::string own = c->get<PrefabComponentTiles>()->animListName[2];
        EXPECT_EQ(c->get<eng::Animator>()->playCount(own), 1) << c->name();
    }
}
QUILLMERE_FALSE_RESTRICT_ON
