#include "board/GetHints.h"
#include "BoardLookFixture.h"

// The board mid-shuffle, every tile turned, for a person to look at the edges.
namespace {

class TurnedTiles : public BoardLookFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TurnedTiles, MidShuffle) {
    start(1080);
    open(2, GetParam());
    board().get->ShuffleFree();
    steps(7);  // near the clip's widest turn
    PrefabComponentTiles& tile = *letterTiles().front();
    EXPECT_LT(tile.view().clip.rotation, -8);
    shoot("shuffle-size" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Board, TurnedTiles, ::testing::Values(0, 1),
                         [](const auto& info) { return "size" + std::to_string(info.param); });

}  // namespace
