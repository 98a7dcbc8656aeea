/*
 * Plays levels through the board: letter tiles are tapped to spell words, and the tests follow
 * each solved word into the progress text, the coins, the save and, after the last one, the
 * closing of the level. A test writes its level and any prepared save first, because the board
 * takes its state from them as it opens. Saved lists are indexed by language, 0 unless a test
 * changes LangList::translate, and solved words are kept as positions in the order of solving.
 * Where a visit is repeated, the test leaves with the back button and opens the same level again.
 */
#include <algorithm>

#include "BoardFixture.h"
#include "data/TranslateVariableText.h"

namespace {

// A view that was not found counts as hidden, and a visible one needs its parents active too.
bool shown(eng::View* v) { return v && v->activeInHierarchy(); }

// Keeps tile order, so the result can be compared directly with the saved decoy list.
std::vector<std::string> labels(const std::vector<PrefabComponentTiles*>& tiles) {
    std::vector<std::string> out;
    for (auto* t : tiles) out.push_back(t->tileText->text);
    return out;
}

}  // namespace

using PlayLevel = BoardFixture;

TEST_F(PlayLevel, LevelZeroFromTheFirstWordToTheVictoryWindow) {
    writeLevel(0, kTenWords);
    openBoard(0);
    EXPECT_TRUE(shown(player->view("Board/reglamentwindow")));
    // Level index 0 opens with the rules window over the board, so it is closed before a tile is
    // tapped.
    closeRules();
    EXPECT_EQ(progress(), "solved 0 of 10");
    EXPECT_EQ(coinsLabel(), "180");
    EXPECT_EQ(board().LevelName->text, "LEVEL 1");

    std::vector<int32_t> solved;
    for (int w = 0; w < 10; ++w) {
        SCOPED_TRACE("word " + std::to_string(w));
        spell(w);
        solved.push_back(w);
        EXPECT_EQ(progress(), "solved " + std::to_string(w + 1) + " of 10");
        // Three coins a word on top of the starting 180: 183 after the first word, 210 after the
        // tenth.
        EXPECT_EQ(coinsLabel(), std::to_string(180 + 3 * (w + 1)));
        EXPECT_EQ(field(), "");
        // The solved entry is overwritten in the word list, so the same word cannot match it
        // again.
        EXPECT_EQ(text().Lname[static_cast<size_t>(w)], MAINCreatorTiles::kSolvedMarker);
        // Solving the tenth word closes the level, which empties this list, so it is compared only
        // for the first nine.
        if (w < 9) {
            EXPECT_EQ(saved().indexSolvedWords[0], solved);
        }
        for (auto* t : letterTiles(w)) EXPECT_FALSE(t->view().get<eng::Button>()->enabled);
        EXPECT_FALSE(photo(w)->view().get<eng::Button>()->enabled);
        player->stepSeconds(0.6f);  // the retire clips hide the word's tiles
        for (auto* t : letterTiles(w)) EXPECT_FALSE(t->view().activeSelf());
        EXPECT_FALSE(photo(w)->view().activeSelf());
    }

    EXPECT_EQ(runner->sound().timesPlayed("complete.wav"), 1);
    EXPECT_TRUE(shown(player->view("Board/RateWindow")));
    EXPECT_TRUE(shown(player->view("Board/winVictory")));
    const SaveValue after = saved();
    EXPECT_EQ(after.progress_ended_levels[0], 1);
    EXPECT_EQ(after.coins, 210);
    EXPECT_TRUE(after.indexSolvedWords[0].empty());
    EXPECT_TRUE(after.falseName[0].empty());
    EXPECT_GE(ads.count("hideBanner"), 1);

    // The decoys are all that is left; a second after the last word they play the end clip.
    for (auto* d : decoys()) EXPECT_EQ(d->view().get<eng::Animator>()->playCount("TextTile4"), 0);
    // The loop already ran 0.6 s after the last word; another 0.5 s makes 1.1 s, past the
    // one-second delay.
    player->stepSeconds(0.5f);
    for (auto* d : decoys()) EXPECT_EQ(d->view().get<eng::Animator>()->playCount("TextTile4"), 1);
    for (int w = 0; w < 10; ++w) EXPECT_EQ(photo(w)->view().get<eng::Animator>()->playCount("TextTile4"), 0);
}

struct CompletionCase {
    // The two settings are independent, so all four combinations are run: sound decides the tune,
    // rated decides the window.
    bool sound, rated;
};

class LevelCompletion : public BoardFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(LevelCompletion, SoundOnlyWithSoundOnRateWindowOnlyWhenNeverRated) {
    const auto c = GetParam();
    writeLevel(0, kTenWords);
    SaveValue s;
    s.sound = c.sound;
    s.rate = c.rated;
    s.progress_ended_levels[1] = 4;  // another language's progress stays
    // Nine words are already solved, so a single spelling closes the level; the hint and decoy
    // records below give the closing something to clear.
    s.indexSolvedWords[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    s.indexTakeHintSmall[0] = {9};
    s.iTHS[0] = {0};
    s.falseName[0] = {"HO", "CA", "TR", "SU", "DO"};
    s.ValueSave();
    openBoard(0);
    closeRules();
    EXPECT_EQ(progress(), "solved 9 of 10");

    spell(9);
    EXPECT_EQ(runner->sound().timesPlayed("complete.wav"), c.sound ? 1 : 0);
    EXPECT_EQ(shown(player->view("Board/RateWindow")), !c.rated);
    EXPECT_TRUE(shown(player->view("Board/winVictory")));
    const SaveValue after = saved();
    EXPECT_EQ(after.progress_ended_levels[0], 1);
    EXPECT_EQ(after.progress_ended_levels[1], 4);
    for (const auto* list : {&after.indexSolvedWords, &after.indexTakeHintSmall, &after.iTHS})
        EXPECT_TRUE((*list)[0].empty());
    EXPECT_TRUE(after.falseName[0].empty());
    EXPECT_EQ(ads.count("hideBanner"), 1);
}

INSTANTIATE_TEST_SUITE_P(Board, LevelCompletion,
                         ::testing::Values(CompletionCase{true, false}, CompletionCase{true, true},
                                           CompletionCase{false, false}, CompletionCase{false, true}),
                         [](const auto& info) {
                             return std::string(info.param.sound ? "SoundOn" : "SoundOff") +
                                    (info.param.rated ? "_Rated" : "_NeverRated");
                         });

TEST_F(PlayLevel, VictoryNextGoesToTheLevelScreen) {
    openLevelOneWordShort();
    spell(9);
    player->stepSeconds(0.6f);
    player->tap("Board/winVictory/Card/Body/NextButton");
    EXPECT_EQ(runtime().currentScreen(), ScreenIndex::LevelSelection);
}

struct CoinCase {
    int level, perWord;
};

class CoinsPerWord : public BoardFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinsPerWord, ASolvedWordCreditsTheLevelsReward) {
    const auto c = GetParam();
    writeLevel(c.level, kTenWords);
    SaveValue s;
    // A start of 50 rather than the default 180 shows that the credit is added to the saved sum:
    // 53 on level index 0, 57 on index 12.
    s.coins = 50;
    s.ValueSave();
    openBoard(c.level);
    if (c.level == 0) closeRules();
    spell(3);
    EXPECT_EQ(saved().coins, 50 + c.perWord);
    EXPECT_EQ(coinsLabel(), std::to_string(50 + c.perWord));
}

INSTANTIATE_TEST_SUITE_P(Board, CoinsPerWord, ::testing::Values(CoinCase{0, 3}, CoinCase{12, 7}),
                         [](const auto& info) { return "LevelIndex" + std::to_string(info.param.level); });

TEST_F(PlayLevel, VideosAfterTheFourthEighthTwelfthAndSixteenthWordCountedOverVisits) {
    std::string words;
    // Builds twenty different words, WARD, WBRD and so on to WTRD. Starting from a std::string
    // makes each plus join text.
    for (int i = 0; i < 20; ++i) words += std::string(i ? "," : "") + "W" + static_cast<char>('A' + i) + "RD";
    writeLevel(2, words);
    ads.setReady("video", true);
    openBoard(2);

    std::vector<int> requestedAfter;
    // Records the solved count only when this word raised the number of video requests, so the
    // list names the words that triggered one.
    auto solve = [&](int w) {
        const int before = ads.count("show", "video");
        spell(w);
        if (ads.count("show", "video") > before) requestedAfter.push_back(board().AC);
    };
    for (int w = 0; w < 6; ++w) solve(w);
    // Leave and come back: the count goes on from the saved words.
    player->tap("Board/Header/BackButton");
    ASSERT_EQ(runtime().currentScreen(), ScreenIndex::LevelSelection);
    openBoard(2);
    // Six words were solved before leaving; a count restarted at 0 would ask for videos after
    // words 10, 14 and 18 instead of 8, 12 and 16.
    EXPECT_EQ(board().AC, 6);
    for (int w = 6; w < 20; ++w) solve(w);

    // The twentieth word would fit the rhythm of four, but it ends the level and asks for none.
    EXPECT_EQ(requestedAfter, (std::vector<int>{4, 8, 12, 16}));
    EXPECT_TRUE(shown(player->view("Board/winVictory")));
}

TEST_F(PlayLevel, LeavingAndComingBackRestoresDecoysHiddenTilesAndProgress) {
    writeLevel(0, kTenWords);
    openBoard(0);
    closeRules();
    // The decoys are chosen and saved at the first opening; the second must read them back instead
    // of choosing anew.
    const auto decoysFirst = saved().falseName[0];
    ASSERT_GE(decoysFirst.size(), 5u);
    EXPECT_EQ(labels(decoys()), decoysFirst);
    // Out of board order, so the check at the end can tell the order of solving from a sorted
    // list.
    for (int w : {4, 1, 7}) spell(w);
    player->stepSeconds(0.6f);
    player->tap("Board/Header/BackButton");
    const std::string bytes = saveBytes();

    openBoard(0);
    EXPECT_EQ(saveBytes(), bytes) << "reopening a level must not rewrite the save file";
    EXPECT_EQ(progress(), "solved 3 of 10");
    EXPECT_EQ(board().AC, 3);
    EXPECT_EQ(labels(decoys()), decoysFirst);
    for (int w = 0; w < 10; ++w) {
        const bool solved = w == 4 || w == 1 || w == 7;
        for (auto* t : letterTiles(w)) EXPECT_EQ(t->view().activeSelf(), !solved) << "word " << w;
        EXPECT_EQ(photo(w)->view().activeSelf(), !solved) << "word " << w;
        EXPECT_EQ(text().Lname[static_cast<size_t>(w)] == MAINCreatorTiles::kSolvedMarker, solved);
    }
    closeRules();
    spell(0);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{4, 1, 7, 0}));
}

// A process ended between the last word's save and the closing save leaves a record with
// every word solved and the level still open.
TEST_F(PlayLevel, ABoardSavedWithEveryWordSolvedClosesTheLevelOnceWithoutCreditingAgain) {
    writeLevel(0, kTenWords);
    writeLevel(1, kTenWords);
    SaveValue s;
    // Starts from the record on disk; 210 is the starting 180 with ten words at 3 coins already
    // paid, so another credit would show.
    s.LoadSave();
    s.coins = 210;
    for (int w = 0; w < 10; ++w) s.indexSolvedWords[0].push_back(w);
    s.ValueSave();

    openBoard(0);
    EXPECT_TRUE(board().finished());
    EXPECT_TRUE(shown(player->view("Board/winVictory")));
    SaveValue after = saved();
    EXPECT_EQ(after.progress_ended_levels[0], 1);
    EXPECT_EQ(after.coins, 210);
    EXPECT_TRUE(after.indexSolvedWords[0].empty());
    player->stepSeconds(2.0f);
    EXPECT_EQ(saved().progress_ended_levels[0], 1) << "closed once, not on every frame";
    EXPECT_EQ(saved().coins, 210);
}

TEST_F(PlayLevel, EachLanguageKeepsItsOwnDecoys) {
    writeLevel(12, kTenWords);
    writeLevel(12, "ДОМ,ЁЖИК,КОТ,ПЁС,ЛУНА,РЫБА,ДУБ,СОК,ЛЕС,МОРЕ", "ru");
    openBoard(12);
    const auto english = saved().falseName[0];
    player->tap("Board/Header/BackButton");
    // Language 2 selects the Russian level and slot 2 of the saved lists; slot 0 must come through
    // untouched.
    LangList::translate = 2;
    openBoard(12);
    const auto russian = saved().falseName[2];
    EXPECT_EQ(saved().falseName[0], english);
    ASSERT_GE(russian.size(), 5u);
    EXPECT_EQ(labels(decoys()), russian);
    EXPECT_EQ(progress(), "найдено 0 из 10");
    EXPECT_EQ(board().LevelName->text, "LEVEL 13");
}

TEST_F(PlayLevel, TheFieldShowsSlicesInSelectionOrderAndDeselectsByValue) {
    writeLevel(12, "HOUSE,ANT,BAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
    SaveValue s;
    // The first decoy repeats the slice AN that opens ANT, which sets up the case of equal slices
    // below.
    s.falseName[0] = {"AN", "OX", "UM", "PE", "LI"};
    s.ValueSave();
    openBoard(12);
    const auto house = letterTiles(0);
    ASSERT_EQ(labels(house), (std::vector<std::string>{"HO", "US", "E"}));
    const eng::Color highlight = TranslateVariableText::color[static_cast<size_t>(MAINCreatorTiles::colorIndex)];

    tapTile(*house[1]);
    tapTile(*house[0]);
    tapTile(*house[2]);
    EXPECT_EQ(field(), "USHOE");
    EXPECT_TRUE(house[0]->clickButton);
    EXPECT_EQ(house[0]->image->color, highlight);
    EXPECT_EQ(house[0]->tileText->color, eng::Color::white());
    tapTile(*house[0]);
    EXPECT_EQ(field(), "USE");
    EXPECT_FALSE(house[0]->clickButton);
    EXPECT_EQ(house[0]->image->color, eng::Color::white());
    EXPECT_EQ(house[0]->tileText->color, eng::Color::black());
    for (auto* t : {house[1], house[2]}) tapTile(*t);
    EXPECT_EQ(field(), "");

    // Equal slices: deselecting the decoy "AN" removes the first "AN", the word's.
    auto* decoyAN = decoys()[0];
    ASSERT_EQ(label(*decoyAN), "AN");
    // ANT gives AN, BAT gives BA and the decoy gives AN. Removing the decoy's own slice would
    // leave ANBA; removing the first match leaves BAAN.
    tapTile(*letterTiles(1)[0]);
    tapTile(*letterTiles(2)[0]);
    tapTile(*decoyAN);
    EXPECT_EQ(field(), "ANBAAN");
    tapTile(*decoyAN);
    EXPECT_EQ(field(), "BAAN");
    EXPECT_EQ(board().AC, 0);
}

TEST_F(PlayLevel, EveryTapClicksWithSoundOn) {
    writeLevel(12, kTenWords);
    openBoard(12);
    const int before = runner->sound().timesPlayed("click.wav");
    tapTile(*letterTiles(0)[0]);
    tapTile(*letterTiles(0)[0]);
    EXPECT_EQ(runner->sound().timesPlayed("click.wav"), before + 2);
    EXPECT_EQ(letterTiles(0)[0]->view().get<eng::Animator>()->playCount("TextTile1"), 2);
}

TEST_F(PlayLevel, AnEmptyEntryIsSolvedOnTheFirstFrame) {
    writeLevel(12, "HOUSE,,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
    openBoard(12);
    // Position 1 is empty and so is the field, so they match without a tap; the word still pays 7
    // coins, 180 + 7 = 187.
    EXPECT_EQ(progress(), "solved 1 of 10");
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{1}));
    EXPECT_EQ(saved().coins, 187);
}

TEST_F(PlayLevel, AWordListedTwiceIsSolvedOnePositionAtATime) {
    writeLevel(12, "CAT,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
    openBoard(12);
    spell(2);  // the second CAT's tiles spell the first position
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{0}));
    EXPECT_EQ(text().Lname[2], "CAT");
    // Position 0 took the credit, so position 2's tiles are still in play and can be tapped a
    // second time.
    spell(2);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{0, 2}));
}

TEST_F(PlayLevel, BigTilesLayFourColumnsOf240) {
    writeLevel(12, kTenWords);
    // The size must be set before the board opens, since tiles and grid are built from it then.
    PlayScene::sizeTiles = 1;
    openBoard(12);
    auto* grid = board().scroll->get<eng::GridLayout>();
    EXPECT_EQ(grid->columns, 4);
    EXPECT_EQ(grid->cellSize, (eng::Vec2{240, 240}));
    EXPECT_EQ(letterTiles(0)[0]->view().rect.w, 240);
    EXPECT_EQ(photo(0)->view().rect.w, 240);
    spell(5);
    EXPECT_EQ(progress(), "solved 1 of 10");
}

// A tapped photo with bought slices (or a big hint) names the word to credit; it takes the
// credit only when the field spells that word.
using Crediting = BoardFixture;

TEST_F(Crediting, AnotherWordSpeltAfterAPhotoWithBoughtSlicesIsCreditedToItself) {
    openWithOneSliceBought(0);
    ASSERT_TRUE(image().usedHint);
    ASSERT_EQ(image().returnIndexButton, 0);

    // The photo names HOUSE, but the field spells TREE, so the credit goes by the field and
    // usedHint is cleared.
    spell(1);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{1}));
    EXPECT_EQ(text().Lname[0], "HOUSE");
    EXPECT_EQ(text().Lname[1], MAINCreatorTiles::kSolvedMarker);
    for (auto* t : letterTiles(0)) EXPECT_TRUE(t->view().get<eng::Button>()->enabled);
    for (auto* t : letterTiles(1)) EXPECT_FALSE(t->view().get<eng::Button>()->enabled);
    EXPECT_FALSE(image().usedHint);
    spell(0);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{1, 0}));
}

TEST_F(Crediting, AWordListedTwiceGoesToTheEntryThePhotoRevealed) {
    openWithOneSliceBought(2, "CAT,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE");
    // The first CAT's tiles are tapped, yet entry 2 is credited and its own tiles are retired,
    // because the photo named that entry; without it the first CAT would win.
    spell(0);
    EXPECT_EQ(saved().indexSolvedWords[0], (std::vector<int32_t>{2}));
    EXPECT_EQ(text().Lname[0], "CAT");
    for (auto* t : letterTiles(0)) EXPECT_TRUE(t->view().get<eng::Button>()->enabled);
    for (auto* t : letterTiles(2)) EXPECT_FALSE(t->view().get<eng::Button>()->enabled);
    EXPECT_FALSE(photo(2)->view().get<eng::Button>()->enabled);
}

TEST_F(PlayLevel, TheGridScrollsByWheelAndDragEvenBetweenTiles) {
    writeLevel(2, "HOUSE,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE,BREAD,CHAIR,CLOUD,FLOWER,HORSE,LEMON,"
                  "PIANO,ROBOT,TIGER,WATCH");
    openBoard(2);
    eng::View& grid = *board().scroll;
    auto& area = *grid.get<eng::ScrollArea>();
    runtime().layout();
    // Without content taller than the grid there would be nothing to scroll and the offsets below
    // would stay at 0.
    ASSERT_GT(area.contentHeight, grid.rect.h);
    // A point in the gap between the first two columns.
    const eng::Rect g = grid.screenRect();
    const eng::Vec2 gap{g.x + letterTiles(0)[0]->view().rect.w + 20 + 5, g.y + 300};
    // Events are only queued here; the next stepped frame handles them.
    auto send = [&](eng::InputEvent::Kind kind, eng::Vec2 at, float amount = 0) {
        eng::InputEvent e;
        e.kind = kind;
        e.position = at;
        e.amount = amount;
        runner->input().queue.push_back(e);
    };
    // A notch of the wheel moves one row of 160 + 10.
    send(eng::InputEvent::Kind::Wheel, gap, 120);
    player->stepFrames(1);
    EXPECT_FLOAT_EQ(area.offset, 170);
    // A drag follows the pointer, and on release the grid settles on the nearest row.
    send(eng::InputEvent::Kind::DragStart, {g.x + 500, g.y + 700});
    send(eng::InputEvent::Kind::Drag, {g.x + 500, g.y + 500});
    player->stepFrames(1);
    // The pointer went up by 200, from 700 to 500, so the offset grows from 170 to 370.
    EXPECT_FLOAT_EQ(area.offset, 370);
    send(eng::InputEvent::Kind::DragEnd, {g.x + 500, g.y + 500});
    player->stepSeconds(0.3f);
    // Rows start at multiples of 170: 340 is 30 away from 370 and 510 is 140 away, so it settles
    // back.
    EXPECT_FLOAT_EQ(area.offset, 340);
}

// Each tile starts its appear clip once as the board opens, the tiles of words solved on an
// earlier visit too (hidden at once), and a tap selects the slice that tile shows.
TEST_F(PlayLevel, EveryTileAppearsOnceAndATapSelectsItsOwnSlice) {
    openLevelOneWordShort();
    ASSERT_FALSE(board().TilesContainer.empty());
    for (auto* t : board().TilesContainer) {
        SCOPED_TRACE(t->view().name());
        ASSERT_FALSE(t->animListName[0].empty());
        EXPECT_EQ(t->view().get<eng::Animator>()->playCount(t->animListName[0]), 1);
    }
    for (auto* t : letterTiles(0)) EXPECT_FALSE(t->view().activeSelf());

    const auto last = letterTiles(9);
    ASSERT_GE(last.size(), 2u);
    // The second tile is tapped first, so the field shows the order of taps and not that of the
    // tiles.
    ASSERT_TRUE(CreateTextTile::tapTile(*last[1]));
    EXPECT_EQ(field(), last[1]->tileText->text);
    ASSERT_TRUE(CreateTextTile::tapTile(*last[0]));
    EXPECT_EQ(field(), last[1]->tileText->text + last[0]->tileText->text);
    ASSERT_TRUE(CreateTextTile::tapTile(*last[1]));
    EXPECT_EQ(field(), last[0]->tileText->text);
}
