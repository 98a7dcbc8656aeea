#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/EntryFeedback.h"
#include "board/GetHints.h"
#include "board/MAINCreatorTiles.h"
#include "data/ScreenIndex.h"
#include "engine/components/Animator.h"
#include "engine/components/ScrollArea.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "menus/LevelBulding.h"
#include "menus/PlayScene.h"
#include "platform/headless/HeadlessBackends.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "save/SaveValue.h"
#include "screens/Screens.h"
#include "tests/support/TestEnvironment.h"
#include "tools/autoplay/BoardSolver.h"
#include "ui/WindowsPrefab.h"

// The real board in motion, drawn frame after frame on one canvas, which draws again only
// where a frame changed; each frame must equal the same frame drawn whole on a fresh canvas.
// Tiles scaled, turned or faded are drawn from their pictures, kept on the one canvas and
// made anew on the fresh one.
namespace {

using eng::sdl::OffscreenCanvas;

const std::string kAssets = QUILLMERE_SOURCE_DIR "/assets";
constexpr int kW = 360, kH = 640;  // a third of the design space: every item still drawn

struct Game {
    OffscreenCanvas canvas{OffscreenCanvas::fontIn(kAssets), kW, kH};
    eng::ScriptedInput input;
    eng::Runtime runtime{eng::Backends{&canvas.renderer(), &input, &canvas.metrics(), nullptr}};

    MAINCreatorTiles& board() { return *BoardSolver::board(runtime); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) runtime.step(1.0f / 60);
    }
    void openBoard() {
        runtime.openScreen(ScreenIndex::Board);
        steps(40);
        if (auto* rules = runtime.root().findPath("Board/reglamentwindow")) rules->setActive(false);
        steps(2);
    }
    // Taps the solver's moves until one more word is solved: its tiles start their flight.
    void solveOneWord() {
        const int before = board().AC;
        for (int i = 0; i < 600 && board().AC == before; ++i) {
            BoardSolver::Move move = BoardSolver::next(runtime);
            if (move.kind != BoardSolver::Move::Kind::None) input.queue.push_back(move.event);
            steps(1);
        }
        ASSERT_NE(board().AC, before) << "no word solved";
    }
    void playFeedback() {
        auto* feedback = board().view().get<EntryFeedback>();
        ASSERT_TRUE(feedback && feedback->fieldAnimator && feedback->gainAnimator);
        feedback->fieldAnimator->play(EntryFeedback::kWrongClip);
        feedback->gainAnimator->play(EntryFeedback::kGainClip);
    }
};

struct Case {
    const char* name;
    int frames;
    bool turnsOrFadesTiles;  // tiles drawn as layers from their pictures
    std::function<void(Game&)> start;                    // what sets the board moving
    std::function<void(Game&, int)> each = nullptr;      // done before each frame
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// How many pixels of two canvases `same` does not match, and where the first is.
struct Differing {
    int count = 0, x = -1, y = -1;
};
template <class Same>
Differing differing(OffscreenCanvas& a, OffscreenCanvas& b, Same same) {
    Differing d;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!same(a.pixel(x, y), b.pixel(x, y)) && d.count++ == 0) d.x = x, d.y = y;
    return d;
}
bool equal(const eng::sdl::Pixel& p, const eng::sdl::Pixel& q) { return p == q; }

// Opens the board, sets it moving as the case says and calls visit(k) after each frame k.
template <class Visit>
void play(const Case& c, Game& game, Visit visit) {
    registerScreens(game.runtime);
    game.openBoard();
    c.start(game);
    for (int k = 0; k < c.frames; ++k) {
        if (c.each) c.each(game, k);
        game.steps(1);
        visit(k);
        if (::testing::Test::HasFatalFailure()) return;  // a wrong pixel is carried on to the frames after
    }
}

const Case kCases[] = {
    {"EveryTileAppears", 28, true, [](Game& g) { g.board().StartAnimationTile(); }},
    {"TheGridShufflesWithTurnedTiles", 26, true, [](Game& g) { g.board().get->ShuffleFree(); }},
    {"TilesAppearUnderTheRulesWindowOpening", 28, true,
     [](Game& g) {
         WindowsPrefab::ShowWindow(g.board().windowsPrefab->reglamentwindow, "reglamentwindow_anim");
         g.board().StartAnimationTile();
     }},
    {"AWordFliesToItsPhoto", 34, true, [](Game& g) { g.solveOneWord(); }},
    {"TheFieldShakesAndCoinsRise", 40, false, [](Game& g) { g.playFeedback(); }},
    {"AllAtOnce", 34, true,
     [](Game& g) {
         g.solveOneWord();
         g.playFeedback();
         g.board().get->ShuffleFree();
     }},
    {"TheGridScrolls", 16, false, [](Game&) {},
     [](Game& g, int k) { g.board().scroll->get<eng::ScrollArea>()->offset = 23.0f * k; }},
    {"TheScreenChangesAndItsListScrolls", 30, false, [](Game& g) { g.runtime.openScreen(ScreenIndex::LevelSelection); },
     [](Game& g, int k) {
         if (k >= 6 && k < 12) g.input.queue.push_back({eng::InputEvent::Kind::Wheel, {540, 1200}, 60});
     }},
};

class DamagedFrames : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        eng::Resources::setRoot(kAssets);
        eng::Random::seed(5);
        SaveValue save;
        save.languageCount = 0;
        save.progress_ended_levels[0] = 2;
        save.ValueSave();
        PlayScene::sizeTiles = 0;
        LevelBulding::indexT = 2;
        LevelBulding::translateTextLevel = "level 3";
    }
    TestEnvironment env;
};

TEST_P(DamagedFrames, EqualFramesDrawnWholeOnAFreshCanvas) {
    const Case& c = GetParam();
    Game game;
    registerScreens(game.runtime);
    game.openBoard();
    c.start(game);
    int partial = 0, layered = 0;
    for (int k = 0; k < c.frames; ++k) {
        if (c.each) c.each(game, k);
        const long before = game.canvas.framesDrawn();
        game.steps(1);
        if (game.canvas.framesDrawn() == before) continue;  // nothing changed, nothing drawn
        const auto& damage = game.canvas.lastDamage();
        if (!(damage.size() == 1 && damage[0].w == kW && damage[0].h == kH)) ++partial;
        for (const eng::DrawItem& item : game.runtime.lastFrame().items) {
            const eng::Affine& m = item.transform;
            if (item.kind == eng::DrawItem::Kind::Layer && (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || item.color.a < 1)) {
                ++layered;
                break;
            }
        }
        // A fresh canvas costs the decoding of every picture: every third frame, and the
        // kept canvas carries any wrong pixel on to the frames after.
        if (k % 3 != 2 && k != c.frames - 1) continue;
        OffscreenCanvas fresh(OffscreenCanvas::fontIn(kAssets), kW, kH);
        fresh.draw(game.runtime.lastFrame());
        const Differing d = differing(game.canvas, fresh, equal);
        ASSERT_EQ(d.count, 0) << "frame " << k << ": " << d.count << " pixels differ, the first at " << d.x << "," << d.y;
    }
    EXPECT_GT(partial, 0) << "no frame was drawn in part: the case shows nothing";
    if (c.turnsOrFadesTiles) EXPECT_GT(layered, 0) << "no tile was scaled, turned or faded";
}

// The browser's canvas takes its pixels as R, G, B, A bytes, and the frame is drawn so with
// red and blue swapped in every colour and picture: the same motion must then give the same
// pixels with those two channels exchanged, text, rims, pictures and turned tiles alike.
TEST_P(DamagedFrames, DrawnWithRedAndBlueSwappedGiveTheSamePixels) {
    const Case& c = GetParam();
    Game game;
    OffscreenCanvas swapped(OffscreenCanvas::fontIn(kAssets), kW, kH);
    swapped.swapRedAndBlue(true);
    play(c, game, [&](int k) {
        swapped.draw(game.runtime.lastFrame());
        const Differing d = differing(game.canvas, swapped, [](const eng::sdl::Pixel& p, const eng::sdl::Pixel& q) {
            return p.r == q.b && p.g == q.g && p.b == q.r;
        });
        ASSERT_EQ(d.count, 0) << "frame " << k << ": " << d.count << " pixels differ, the first at " << d.x << "," << d.y;
    });
}

// On the desktop a frame drawn in part is drawn in row bands, each on a thread of its own:
// every pixel must be as one band draws it, where a band's edge cuts through a tile, its
// rounded corners, a glyph or a stretched photo. Band counts that put the edges at many rows.
TEST_P(DamagedFrames, DrawnInRowBandsGiveTheSamePixelsAsInOne) {
    const Case& c = GetParam();
    Game game;
    game.canvas.setBands(1);
    std::vector<std::unique_ptr<OffscreenCanvas>> banded;
    for (int bands : {2, 3, 5}) {
        banded.push_back(std::make_unique<OffscreenCanvas>(OffscreenCanvas::fontIn(kAssets), kW, kH));
        banded.back()->setBands(bands);
    }
    play(c, game, [&](int k) {
        for (size_t b = 0; b < banded.size(); ++b) {
            banded[b]->draw(game.runtime.lastFrame());
            const Differing d = differing(game.canvas, *banded[b], equal);
            ASSERT_EQ(d.count, 0) << "frame " << k << ", band count #" << b << ": " << d.count
                                  << " pixels differ, the first at " << d.x << "," << d.y;
        }
    });
    EXPECT_EQ(game.canvas.framesInBands(), 0);
    for (const auto& other : banded) EXPECT_GT(other->framesInBands(), 0) << "no frame was drawn in bands";
}

INSTANTIATE_TEST_SUITE_P(Board, DamagedFrames, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
