/*
 * Plays whole levels from the shipped assets: each case saves a new record, opens the board,
 * spells every word in turn, then checks the victory window, the saved progress and coins, and
 * that no error was logged. The asset root is set after the base setup. The language index has to
 * be set before the board opens, and it is also the progress slot read at the end.
 */
#include "BoardFixture.h"

// The shipped levels, played through to the victory window in several languages.
struct RealCase {
    const char* name;
    int level, language;
};

class RealLevels : public BoardFixture, public ::testing::WithParamInterface<RealCase> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        eng::Resources::setRoot(QUILLMERE_SOURCE_DIR "/assets");
    }
};

TEST_P(RealLevels, EveryWordSpeltFromItsTilesCompletesTheLevel) {
    const auto c = GetParam();
    LangList::translate = c.language;
    SaveValue s;
    s.rate = true;
    s.ValueSave();
    openBoard(c.level);
    if (c.level == 0) closeRules();
    const int words = TranslateVariableText::wordsInLevel[static_cast<size_t>(c.level)];
    ASSERT_EQ(text().Lname.size(), static_cast<size_t>(words));
    ASSERT_EQ(image().oneColorforImTile.size(), static_cast<size_t>(words));
    for (int w = 0; w < words; ++w) {
        EXPECT_EQ(photo(w)->view().findPath("ImageInside/countWords")->get<eng::Label>()->text,
                  std::to_string(TextCase::length(text().Lname[static_cast<size_t>(w)])));
        spell(w);
    }
    EXPECT_TRUE(board().finished());
    EXPECT_TRUE(player->view("Board/winVictory")->activeInHierarchy());
    // Progress starts from a new record, so one finished level gives 1 whatever its index: the
    // Spanish case plays index 49 and still expects 1.
    EXPECT_EQ(saved().progress_ended_levels[static_cast<size_t>(c.language)], 1);
    const int perWord = TranslateVariableText::getCoinc[static_cast<size_t>(c.level)];
    // The new record starts with 180 coins, and each solved word adds the level's own rate.
    EXPECT_EQ(saved().coins, 180 + words * perWord);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Board, RealLevels,
                         ::testing::Values(RealCase{"Level1English", 0, 0}, RealCase{"Level1Russian", 0, 2},
                                           RealCase{"Level3German", 2, 5}, RealCase{"Level48French", 47, 1},
                                           RealCase{"Level50Spanish", 49, 3}),
                         [](const auto& info) { return std::string(info.param.name); });
