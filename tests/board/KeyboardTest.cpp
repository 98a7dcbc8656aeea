#include "BoardFixture.h"

// Spelling with the keyboard on the board.
class Keyboard : public BoardFixture {
protected:
    // A fresh player on level 0 with the rules window closed; the same seed every time, so
    // two runs get the same decoys and the same grid.
    void freshBoard(const char* words = kTenWords) {
        eng::Random::seed(TestEnvironment::seed());
        SaveValue().ValueSave();
        writeLevel(0, words);
        openBoard(0);
        closeRules();
    }
    std::vector<std::string> selected() { return text().Tpreslice; }
};

TEST_F(Keyboard, TypingHouseSelectsItsSlicesAndSolvesItAsTappingDoes) {
    freshBoard();
    player->type("HOUS");
    EXPECT_EQ(selected(), (std::vector<std::string>{"HO", "US"}));
    EXPECT_EQ(field(), "HOUS");
    player->type("E");
    player->stepFrames(1);
    EXPECT_EQ(progress(), "solved 1 of 10");
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{0}));
    const std::string typed = saveBytes();

    freshBoard();
    spell(0);
    player->stepFrames(1);
    EXPECT_EQ(saveBytes(), typed);
}

TEST_F(Keyboard, LettersMatchSliceBySliceWithTheGamesCaseMappingAndNoAccentFolding) {
    const struct {
        const char* typed;
        std::vector<std::string> selected;
        int solved;
    } cases[] = {
        {"ét", {"ÉT"}, 0},
        {"ÉT", {"ÉT"}, 0},
        {"et", {"E", "T"}, 0},  // the tiles E (of HOUSE) and T (of CAT), never ÉT
        {"été", {}, 1},
        {"q", {}, 0},  // continues no slice
        {"ho", {"HO"}, 0},
        // "T" (of CAT) is taken at once, then replaced by "TR" when the R comes.
        {"tr", {"TR"}, 0},
        {"tree", {}, 1},
        {"houseb", {}, 1},  // after a solved word the matching starts afresh: B waits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        freshBoard("ÉTÉ,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,HOUSE");
        player->type(c.typed);
        player->stepFrames(1);
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(board().AC, c.solved);
    }
}

TEST_F(Keyboard, BackspaceDeselectsTheLastSelectedTile) {
    freshBoard();
    player->type("HO");
    ASSERT_EQ(selected(), (std::vector<std::string>{"HO"}));
    auto tiles = text().selectedTiles();
    ASSERT_EQ(tiles.size(), 1u);
    player->pressBackspace();
    EXPECT_EQ(selected(), std::vector<std::string>{});
    EXPECT_EQ(field(), "");
    EXPECT_FALSE(tiles[0]->clickButton);
    EXPECT_EQ(runtime().currentScreen(), ScreenIndex::Board);

    // After taps too: the tile tapped last goes first.
    tapTile(*letterTiles(3)[0]);  // DO
    tapTile(*letterTiles(1)[0]);  // TR
    player->pressBackspace();
    EXPECT_EQ(selected(), (std::vector<std::string>{"DO"}));
    // A letter still waiting for its partner is dropped, not a tile.
    player->type("H");
    player->pressBackspace();
    EXPECT_EQ(selected(), (std::vector<std::string>{"DO"}));
    player->type("O");  // O waits for its partner; had the H been kept, this would take HO
    EXPECT_EQ(selected(), (std::vector<std::string>{"DO"}));
}

TEST_F(Keyboard, KeysDoNothingWhileAWindowCoversTheGridAndEnterDoesNothing) {
    writeLevel(0, kTenWords);
    openBoard(0);  // the rules window is up
    player->type("HO");
    EXPECT_EQ(selected(), std::vector<std::string>{});
    closeRules();
    player->type("HO\r\n");
    EXPECT_EQ(selected(), (std::vector<std::string>{"HO"}));
}
