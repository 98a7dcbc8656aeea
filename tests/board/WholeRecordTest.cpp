#include <functional>
#include <string>

#include "BoardFixture.h"
#include "tests/save/RecordDiff.h"

// Every board action that writes the save, started from a player well into the game: the
// file afterwards is the starting record with exactly that action's change, so a write
// that rebuilds the record from defaults, or from a stale copy, loses a field and fails.
// Level index 12 in English: a word pays 7 coins, a slice costs 180, a word 540.
class WholeRecordOnTheBoard : public BoardFixture {
public:
    using BoardFixture::ads;
    using BoardFixture::player;
    using BoardFixture::spell;
    using BoardFixture::takeOffer;
    using BoardFixture::viewPhoto;
};

namespace {

struct BoardWrite {
    const char* name;
    std::function<void(WholeRecordOnTheBoard&)> act;
    std::function<void(SaveValue&)> change;  // the documented change, written out by hand
};
// Test names and failure messages show the case by its name.
void PrintTo(const BoardWrite& w, std::ostream* os) { *os << w.name; }

const BoardWrite kBoardWrites[] = {
    {"SolvedWord", [](auto& t) { t.spell(3); },  // DOG
     [](SaveValue& s) {
         s.indexSolvedWords[0] = {0, 5, 3};
         s.coins = 4321 + 7;
     }},
    {"SmallHint",
     [](auto& t) {
         t.viewPhoto(3);  // aims the hint at DOG
         t.takeOffer(0);
     },
     [](SaveValue& s) {
         s.indexTakeHintSmall[0] = {2, 1, 3};
         s.iTHS[0] = {0, 1, 0};
         s.coins = 4321 - 180;
     }},
    {"BigHintOnAFreshWord",
     [](auto& t) {
         t.viewPhoto(4);  // SUN: SU, N and its photo, three tiles
         t.takeOffer(1);
     },
     [](SaveValue& s) {
         s.indexTakeHintSmall[0] = {2, 1, 4};
         s.iTHS[0] = {0, 1, 2};
         s.indexTakeHint[0] = {1, 4};
         s.coins = 4321 - 540;
     }},
    {"BigHintOnAWordWithABoughtSlice",
     [](auto& t) {
         t.viewPhoto(2);  // CAT: CA, T and its photo; its entry is completed, not repeated
         t.takeOffer(1);
     },
     [](SaveValue& s) {
         s.iTHS[0] = {2, 1};
         s.indexTakeHint[0] = {1, 2};
         s.coins = 4321 - 540;
     }},
    {"RewardedVideo",
     [](auto& t) {
         t.ads.setReady("rewardedVideo", true);
         t.player->stepSeconds(15);
         t.player->tap("Board/BottomBar/RewardButton");
     },
     [](SaveValue& s) { s.coins = 4321 + 10; }},
    {"FinishingTheLevel",
     [](auto& t) {
         for (int word : {1, 2, 3, 4, 6, 7, 8, 9}) t.spell(word);
     },
     [](SaveValue& s) {
         s.progress_ended_levels[0] = 13;
         s.indexSolvedWords[0].clear();
         s.indexTakeHintSmall[0].clear();
         s.iTHS[0].clear();
         s.indexTakeHint[0].clear();
         s.falseName[0].clear();
         s.coins = 4321 + 8 * 7;
     }},
};

class BoardWrites : public WholeRecordOnTheBoard, public ::testing::WithParamInterface<BoardWrite> {};

}  // namespace

TEST_P(BoardWrites, ChangeOnlyWhatTheActionDocuments) {
    writeLevel(12, kTenWords);
    const SaveValue start = richRecord();
    start.ValueSave();
    openBoard(12);
    ASSERT_TRUE(sameRecord(start, saved())) << "opening the board changed the record";
    ASSERT_EQ(progress(), "solved 2 of 10");

    GetParam().act(*this);
    SaveValue want = start;
    GetParam().change(want);
    EXPECT_TRUE(sameRecord(want, saved()));
}

INSTANTIATE_TEST_SUITE_P(Board, BoardWrites, ::testing::ValuesIn(kBoardWrites),
                         [](const auto& info) { return std::string(info.param.name); });
