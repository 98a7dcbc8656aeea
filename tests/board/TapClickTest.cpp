#include <functional>
#include <string>

#include "BoardFixture.h"

// Every tap on a board tile clicks with sound on; with sound off it makes no sound and a
// click still playing from before is stopped.
class TapClicks : public BoardFixture {
public:
    using BoardFixture::decoys;
    using BoardFixture::letterTiles;
    using BoardFixture::photo;
    using BoardFixture::tapTile;

protected:
    int clicks() { return runner->sound().timesPlayed("click.wav"); }
    void openWithSound(bool on) {
        SaveValue s;
        s.sound = on;
        s.ValueSave();
        openBoard(12);
    }
};

namespace {

struct BoardTap {
    const char* name;
    std::function<void(TapClicks&)> tap;
};
void PrintTo(const BoardTap& t, std::ostream* os) { *os << t.name; }

const BoardTap kBoardTaps[] = {
    {"LetterTile", [](auto& t) { t.tapTile(*t.letterTiles(0)[0]); }},
    {"Decoy", [](auto& t) { t.tapTile(*t.decoys()[0]); }},
    {"Photo", [](auto& t) { t.tapTile(*t.photo(0)); }},
};

class BoardTapClicks : public TapClicks, public ::testing::WithParamInterface<BoardTap> {};

}  // namespace

TEST_P(BoardTapClicks, WithSoundOnAndStopsWithSoundOff) {
    writeLevel(12, kTenWords);
    openWithSound(true);
    int before = clicks();
    GetParam().tap(*this);
    EXPECT_EQ(clicks(), before + 1) << "sound on";

    // The player turns sound off elsewhere and comes back to the board.
    openWithSound(false);
    before = clicks();
    const int stops = runner->sound().stops;
    GetParam().tap(*this);
    EXPECT_EQ(clicks(), before) << "sound off";
    EXPECT_EQ(runner->sound().stops, stops + 1) << "the click from before is stopped";
}

INSTANTIATE_TEST_SUITE_P(Board, BoardTapClicks, ::testing::ValuesIn(kBoardTaps),
                         [](const auto& info) { return std::string(info.param.name); });
