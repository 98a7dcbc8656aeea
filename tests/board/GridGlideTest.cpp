#include <cmath>
#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/EntryFeedback.h"
#include "engine/screen/ViewTransform.h"

// The grid when a word's tiles retire: the others glide into the gaps and end where a
// jumping grid puts them, a tile is tapped where it is seen mid-way, and the grid's window
// shows whole rows at both tile sizes, also after the player scrolls it or types a tile that
// was out of view.
namespace {

constexpr const char* kTwentyWords =
    "HOUSE,TREE,CAT,DOG,SUN,MOON,STAR,FISH,BIRD,APPLE,BREAD,CHAIR,CLOUD,FLOWER,HORSE,LEMON,PIANO,ROBOT,TIGER,"
    "WATCH";
constexpr float kFrame = 1.0f / 60;
constexpr float kGlide = 0.25f;

struct Size {
    const char* name;
    int sizeTiles;
    float pitch;  // cell and spacing
    int rowsShown;
};
const Size kSizes[] = {{"Standard", 0, 170, 6}, {"Big", 1, 250, 4}};

struct Placed {
    bool active;
    eng::Rect drawn;
    bool operator==(const Placed&) const = default;
};

}  // namespace

class GridGlide : public BoardFixture, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        PlayScene::sizeTiles = GetParam().sizeTiles;
        writeLevel(2, kTwentyWords);
    }
    eng::View& grid() { return *board().scroll; }
    eng::ScrollArea& area() { return *grid().get<eng::ScrollArea>(); }
    // Every tile of the grid by name: shown or not, and where it is drawn.
    std::map<std::string, Placed> places() {
        runtime().layout();
        std::map<std::string, Placed> out;
        for (auto& t : grid().children()) out[t->name()] = {t->activeSelf(), t->screenRect()};
        return out;
    }
    // Solves two words on a fresh board and lets everything settle.
    void solveTwo() {
        spell(0);
        player->stepSeconds(0.1f);
        spell(7);
        player->stepSeconds(1.5f);
    }
    eng::View* firstGliding() {
        for (auto& t : grid().children())
            if (t->activeSelf() && t->motion.gliding) return t.get();
        return nullptr;
    }
    // Where the grid shows the view's cell.
    eng::Vec2 cellCentre(const eng::View& t) {
        const eng::Rect g = grid().screenRect();
        return {g.x + t.rect.x + t.rect.w / 2, g.y + t.rect.y + t.rect.h / 2 - area().offset};
    }
    // A point on the screen in the grid's content, which the glide moves tiles through: the
    // grid itself may scroll meanwhile (it snaps to whole rows after the player's scrolling).
    eng::Vec2 inContent(eng::Vec2 onScreen) { return {onScreen.x, onScreen.y + area().offset}; }
    struct Way {
        eng::Vec2 from, to;  // in the grid's content
    };
    // The gliding letter tiles that set off and land in view, with their ways.
    std::map<eng::View*, Way> glidingLettersInView() {
        const eng::Rect g = grid().screenRect();
        std::map<eng::View*, Way> out;
        for (auto& t : grid().children()) {
            const eng::Vec2 from = t->screenRect().centre(), to = cellCentre(*t);
            if (t->activeSelf() && t->motion.gliding && t->name().rfind("Tile", 0) == 0 && g.contains(from) &&
                g.contains(to) && (to - from).length() > 20)
                out[t.get()] = {inContent(from), inContent(to)};
        }
        return out;
    }
};

TEST_P(GridGlide, TilesEndWhereAJumpingGridPutsThem) {
    openBoard(2);
    solveTwo();
    const auto gliding = places();
    const eng::DrawList drawn = runner->renderer().last;

    // The same board and taps again, with a grid that jumps.
    SaveValue().ValueSave();
    eng::Random::seed(TestEnvironment::seed());
    openBoard(2);
    grid().get<eng::GridLayout>()->glideSeconds = 0;
    solveTwo();
    EXPECT_EQ(places(), gliding);
    EXPECT_TRUE(runner->renderer().last == drawn) << "the settled frames differ";
}

TEST_P(GridGlide, MidGlideATileIsDrawnOnItsWayAndTakesTheTap) {
    openBoard(2);
    std::map<std::string, eng::Rect> cells;
    for (auto& t : grid().children()) cells[t->name()] = t->rect;
    spell(0);
    // The word's tiles retire, then the rest move up: the last of the word to go (its photo)
    // starts the glide that the test follows.
    for (int i = 0; i < 120 && photo(0)->view().activeSelf(); ++i) player->stepFrames(1);
    ASSERT_FALSE(photo(0)->view().activeSelf());
    const auto ways = glidingLettersInView();
    ASSERT_FALSE(ways.empty()) << "nothing in view glides after the word retired";

    // About half-way through its quarter second a tile is drawn on the line between, well
    // on; the player taps one that nothing passing covers. Where the tiles lie is drawn anew
    // for every seed: when a passing tile covers every one in view, a frame or two later.
    player->stepFrames(6);
    int frames = 6;
    eng::View* tile = nullptr;
    while (!tile && frames < 11) {
        player->stepFrames(1);
        ++frames;
        for (auto& [t, way] : ways)
            if (runtime().hitTest(eng::ViewTransform::drawnCentre(*t)) == t) tile = t;
    }
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->motion.gliding);
    const auto [from, to] = ways.at(tile);
    const eng::Vec2 at = inContent(eng::ViewTransform::drawnCentre(*tile));
    const eng::Vec2 path = to - from;
    const float along = ((at - from).x * path.x + (at - from).y * path.y) / (path.x * path.x + path.y * path.y);
    EXPECT_GT(along, 0.3f);
    EXPECT_LT(along, 0.95f);
    const eng::Vec2 onLine = from + path * along;
    EXPECT_LT((at - onLine).length(), 1.0f) << "off the straight way";
    // Tiles before the first that moved keep their places all along.
    for (auto& t : grid().children()) {
        if (t.get() == firstGliding()) break;
        if (!t->activeSelf()) continue;
        EXPECT_EQ(t->rect, cells.at(t->name())) << t->name();
        EXPECT_EQ(t->motion.shift, eng::Vec2{}) << t->name();
    }

    // The player taps the tile where it is drawn: it is the one selected.
    auto* comp = tile->get<PrefabComponentTiles>();
    player->tapView(*tile);
    EXPECT_TRUE(comp->clickButton);
    EXPECT_EQ(field(), label(*comp));

    // It lands a quarter of a second after it set off, and the game can rest again.
    const int sofar = frames + 1;
    int more = 0;
    while (tile->motion.gliding && more < 60) {
        player->stepFrames(1);
        ++more;
    }
    EXPECT_NEAR((sofar + more) * kFrame, kGlide, 2 * kFrame);
    EXPECT_LT((inContent(tile->screenRect().centre()) - to).length(), 1e-3f);
    player->stepSeconds(1);
    EXPECT_GT(runtime().restFor(), 0);
}

TEST_P(GridGlide, AWordSpeltMidGlideFliesIntoItsPhoto) {
    // Fixed draws: only some grids have a word whose tiles all glide, in view and uncovered,
    // just after the first word retires; the environment's own seed gives one at both sizes.
    eng::Random::seed(TestEnvironment::kSeed);
    openBoard(2);
    spell(0);
    for (int i = 0; i < 120 && photo(0)->view().activeSelf(); ++i) player->stepFrames(1);
    ASSERT_TRUE(firstGliding());
    // A quick player spells a word whose tiles are still on their way.
    auto reachable = [&](int word) {
        bool moving = false;
        for (auto* t : letterTiles(word)) {
            if (runtime().hitTest(eng::ViewTransform::drawnCentre(t->view())) != &t->view()) return false;
            moving |= t->view().motion.gliding;
        }
        return moving && photo(word)->view().activeSelf();
    };
    int word = 1;
    while (word < 20 && !reachable(word)) ++word;
    ASSERT_LT(word, 20) << "no word to spell mid-glide";
    for (auto* t : letterTiles(word)) player->tapView(t->view());
    ASSERT_TRUE(letterTiles(word)[0]->view().motion.gliding);
    ASSERT_EQ(saved().indexSolvedWords[0].back(), word);

    // As the flight ends the letters are drawn over the photo, wherever the glide took both.
    player->stepSeconds(EntryFeedback::kFlightSeconds);
    const eng::Vec2 at = eng::ViewTransform::drawnCentre(photo(word)->view());
    for (auto* t : letterTiles(word)) {
        ASSERT_TRUE(t->view().activeSelf());
        EXPECT_LT((eng::ViewTransform::drawnCentre(t->view()) - at).length(), 2.0f) << label(*t);
    }
}

TEST_P(GridGlide, AShuffleMovesTilesByItsOwnClipOnly) {
    openBoard(2);
    player->tap("Board/BottomBar/HintButton");
    player->stepSeconds(0.5f);
    player->tap("Board/HintsPanel/Card/Body/Offer2");
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(firstGliding(), nullptr) << "frame " << i;
        player->stepFrames(1);
    }
}

TEST_P(GridGlide, TheGridShowsWholeRowsAtRest) {
    openBoard(2);
    const Size size = GetParam();
    auto expectWholeRows = [&](const char* after) {
        runtime().layout();
        const eng::Rect view = area().shownBand(grid().screenRect());
        EXPECT_FLOAT_EQ(std::fmod(area().offset, size.pitch), 0) << after;
        std::set<float> rows;
        for (auto& t : grid().children()) {
            if (!t->activeSelf()) continue;
            const eng::Rect r = t->screenRect();
            const float shade = t->find("Shade")->rect.y;  // the shadow below the tile
            const bool inside = r.y >= view.y && r.y + r.h <= view.y + view.h;
            const bool outside = r.y + r.h + shade <= view.y || r.y >= view.y + view.h;
            EXPECT_TRUE(inside || outside) << after << ": " << t->name() << " is cut at y " << r.y;
            if (inside) rows.insert(r.y);
        }
        EXPECT_EQ(static_cast<int>(rows.size()), size.rowsShown) << after;
    };
    auto send = [&](eng::InputEvent::Kind kind, float y, float amount = 0) {
        const eng::Rect g = grid().screenRect();
        runner->input().queue.push_back({kind, {g.x + g.w / 2, g.y + y}, amount});
    };
    ASSERT_GT(area().contentHeight, grid().rect.h + 2 * size.pitch);
    expectWholeRows("opening");

    send(eng::InputEvent::Kind::Wheel, 500, 120);
    player->stepFrames(1);
    EXPECT_FLOAT_EQ(area().offset, size.pitch) << "a notch moves a row";
    expectWholeRows("a notch of the wheel");

    // A touchpad's small steps add up to a row.
    send(eng::InputEvent::Kind::Wheel, 500, -40);
    player->stepFrames(1);
    EXPECT_FLOAT_EQ(area().offset, size.pitch);
    send(eng::InputEvent::Kind::Wheel, 500, -40);
    player->stepFrames(1);
    EXPECT_FLOAT_EQ(area().offset, 0);

    for (float by : {size.pitch * 1.4f, size.pitch * 0.6f}) {
        send(eng::InputEvent::Kind::DragStart, 800);
        send(eng::InputEvent::Kind::Drag, 800 - by);
        player->stepFrames(1);
        send(eng::InputEvent::Kind::DragEnd, 800 - by);
        player->stepSeconds(0.25f);
        expectWholeRows("a drag");
    }
    EXPECT_FLOAT_EQ(area().offset, 2 * size.pitch) << "1.4 rows, then 0.6 more: each rests on the nearest row";

    // A flick, 60 units a frame, carries on past where the pointer let go, to a row.
    send(eng::InputEvent::Kind::DragStart, 800);
    for (float y : {740.0f, 680.0f}) {
        send(eng::InputEvent::Kind::Drag, y);
        player->stepFrames(1);
    }
    const float released = area().offset;
    send(eng::InputEvent::Kind::DragEnd, 680);
    player->stepFrames(2);
    EXPECT_GT(area().offset, released) << "a flick keeps going";
    player->stepSeconds(0.5f);
    EXPECT_GE(area().offset, released + size.pitch);
    expectWholeRows("a flick");
    EXPECT_GT(runtime().restFor(), 0) << "at rest after the flick";

    send(eng::InputEvent::Kind::Wheel, 500, 9000);
    player->stepFrames(1);
    EXPECT_FLOAT_EQ(area().offset, area().contentHeight - grid().rect.h);
    expectWholeRows("the wheel to the end");
}

TEST_P(GridGlide, ATypedTileOutOfViewIsScrolledIntoIt) {
    openBoard(2);
    const Size size = GetParam();
    // The slice of each shown letter tile in grid order, and whether an earlier one has it
    // too (typing takes the first in grid order). `last`: the last such tile out of view,
    // else the first.
    auto firstWithItsSlice = [&](auto outOfView, bool last = false) -> eng::View* {
        runtime().layout();
        const eng::Rect band = area().shownBand(grid().screenRect());
        std::set<std::string> seen;
        eng::View* found = nullptr;
        for (auto& t : grid().children()) {
            auto* tile = t->get<PrefabComponentTiles>();
            if (!t->activeSelf() || !tile || !tile->tileText || tile->tileText->text.empty()) continue;
            const std::string slice = tile->tileText->text;
            const bool first = seen.insert(slice).second;
            const eng::Rect r = t->screenRect();
            // One-letter slices might be replaced by a pair when the next key comes.
            if (first && slice.size() == 2 && outOfView(r, band)) {
                found = t.get();
                if (!last) break;
            }
        }
        return found;
    };
    auto shown = [&](eng::View& t) {
        runtime().layout();
        const eng::Rect band = area().shownBand(grid().screenRect());
        const eng::Rect r = t.screenRect();
        return r.y >= band.y && r.y + r.h <= band.y + band.h;
    };
    auto below = [](const eng::Rect& r, const eng::Rect& band) { return r.y >= band.y + band.h; };
    // The lowest such tile: where the tiles lie is drawn anew for every seed, and scrolling
    // down the furthest leaves the most tiles above the view for the second half.
    eng::View* low = firstWithItsSlice(below, true);
    ASSERT_NE(low, nullptr) << "no letter tile below the grid's view to type";
    player->type(low->get<PrefabComponentTiles>()->tileText->text);
    EXPECT_TRUE(low->get<PrefabComponentTiles>()->clickButton) << "the typed tile is selected";
    player->stepSeconds(eng::ScrollArea::kSettleSeconds + 2 * kFrame);
    EXPECT_TRUE(shown(*low)) << "the typed tile is in view";
    EXPECT_FLOAT_EQ(std::fmod(area().offset, size.pitch), 0) << "and the grid rests on a row";

    // Backspace leaves the grid where it is; a tile above the view is brought down again.
    const float offset = area().offset;
    player->pressBackspace();
    player->stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(area().offset, offset);
    auto above = [](const eng::Rect& r, const eng::Rect& band) { return r.y + r.h <= band.y; };
    eng::View* high = firstWithItsSlice(above);
    ASSERT_NE(high, nullptr);
    player->type(high->get<PrefabComponentTiles>()->tileText->text);
    player->stepSeconds(eng::ScrollArea::kSettleSeconds + 2 * kFrame);
    EXPECT_TRUE(shown(*high));
    EXPECT_FLOAT_EQ(std::fmod(area().offset, size.pitch), 0);
}

INSTANTIATE_TEST_SUITE_P(Board, GridGlide, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });
