#include <optional>

#include "BoardFixture.h"
#include "board/PendingMark.h"
#include "engine/text/TextPlacement.h"

// Spelling with the keyboard on the board.
class Keyboard : public BoardFixture {
protected:
    // A fresh player on level 0 with the rules window closed; the same seed every time, so
    // two runs get the same decoys and the same grid.
    void freshBoard(const char* words = kTenWords, int language = 0) {
        eng::Random::seed(TestEnvironment::seed());
        LangList::translate = language;
        SaveValue().ValueSave();
        writeLevel(0, words, TranslateVariableText::fileName[static_cast<size_t>(language)]);
        openBoard(0);
        closeRules();
    }
    std::vector<std::string> selected() { return text().Tpreslice; }

    // Where `shown` is drawn, visibly, inside the input field's box (a tile's slice is not).
    std::optional<eng::Rect> drawnInField(const std::string& shown) {
        const eng::Rect fieldBox = player->view("Board/FieldBox")->screenRect();
        for (const auto& item : runtime().buildDrawList().items) {
            if (item.kind != eng::DrawItem::Kind::Text || item.color.a < 0.05f) continue;
            if (item.lines != std::vector<std::string>{shown}) continue;
            // The glyphs' box, not the label's.
            const eng::Rect glyphs =
                eng::lineGlyphBox(item, 0, runtime().metrics().lineWidth(shown, item.fontSize), item.fontSize);
            const eng::Vec2 a = item.transform.apply({glyphs.x, glyphs.y});
            const eng::Vec2 b = item.transform.apply({glyphs.x + glyphs.w, glyphs.y + glyphs.h});
            const eng::Rect box{a.x, a.y, b.x - a.x, b.y - a.y};
            if (fieldBox.contains(box.centre())) return box;
        }
        return std::nullopt;
    }
    eng::Animator& markAnimator() {
        eng::View* mark = player->view("Board/FieldBox/Body/Pending");
        if (!mark || !mark->get<eng::Animator>()) throw std::runtime_error("the field has no pending mark");
        return *mark->get<eng::Animator>();
    }
};

inline const char* const kRussianWords = "ЛЕВ,НОС,ЯЙЦО,ХЛЕБ,КИВИ,РОЗА,ВОЛК,ЛУНА,ТАКСИ,КОТ";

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

// A typed letter that only begins a slice (Ц of ЦО) shows in the field, after the selected
// slices, until its partner comes or Backspace takes it away; a letter that continues no
// slice selects nothing and is answered: the waiting letter shakes, or the refused one
// flashes and fades. The field's text stays the selected slices throughout.
TEST_F(Keyboard, AWaitingLetterShowsInTheFieldAndOneThatContinuesNothingIsAnswered) {
    freshBoard(kRussianWords, 2);
    const std::string saved = saveBytes();
    player->type("ц");
    EXPECT_EQ(selected(), std::vector<std::string>{});
    EXPECT_EQ(field(), "");
    EXPECT_TRUE(drawnInField("Ц")) << "the key is not lost";
    player->pressBackspace();
    EXPECT_FALSE(drawnInField("Ц")) << "Backspace takes the waiting letter away";
    EXPECT_EQ(selected(), std::vector<std::string>{});

    player->type("цо");
    EXPECT_EQ(selected(), (std::vector<std::string>{"ЦО"}));
    EXPECT_FALSE(drawnInField("Ц"));
    player->type("л");  // begins ЛЕ, ЛУ and ЛК
    auto slices = drawnInField("ЦО"), waiting = drawnInField("Л");
    ASSERT_TRUE(slices && waiting);
    EXPECT_GE(waiting->x, slices->x + slices->w) << "after the selected slices";
    EXPECT_EQ(field(), "ЦО");

    player->type("ы");  // ЛЫ is no slice: Л keeps waiting, and shakes
    EXPECT_EQ(markAnimator().lastPlayed(), PendingMark::kShakeClip);
    EXPECT_EQ(selected(), (std::vector<std::string>{"ЦО"}));
    player->stepSeconds(1);
    EXPECT_TRUE(drawnInField("Л"));
    EXPECT_FALSE(drawnInField("Ы"));
    player->type("е");
    EXPECT_EQ(selected(), (std::vector<std::string>{"ЦО", "ЛЕ"}));
    EXPECT_FALSE(drawnInField("Л"));

    player->type("щ");  // no slice begins with Щ
    EXPECT_EQ(selected(), (std::vector<std::string>{"ЦО", "ЛЕ"}));
    EXPECT_EQ(markAnimator().lastPlayed(), PendingMark::kRefusedClip);
    EXPECT_TRUE(drawnInField("Щ")) << "the refused letter is shown";
    player->stepSeconds(0.5f);
    EXPECT_FALSE(drawnInField("Щ")) << "and goes by itself";
    EXPECT_EQ(saveBytes(), saved) << "waiting and refused letters are never saved";
    player->pressBackspace();
    EXPECT_EQ(selected(), (std::vector<std::string>{"ЦО"})) << "nothing waited, so a tile goes";

    // A tap in between starts afresh: the waiting letter goes with it.
    player->type("л");
    ASSERT_TRUE(drawnInField("Л"));
    tapTile(*letterTiles(1)[0]);  // НО
    EXPECT_FALSE(drawnInField("Л"));

    // The field's clear control takes a waiting letter with the selection, and is there for
    // a waiting letter alone.
    player->tap("Board/FieldBox/Body/ClearButton");
    EXPECT_EQ(selected(), std::vector<std::string>{});
    player->type("ц");
    player->tap("Board/FieldBox/Body/ClearButton");
    EXPECT_FALSE(drawnInField("Ц"));
    player->type("о");  // had Ц stayed, this would take ЦО
    EXPECT_EQ(selected(), std::vector<std::string>{});
}
