/*
 * Solves one word on a fresh board, stops a few steps into the glide that follows and saves a
 * picture of it, for each pairing of tile size and language listed at the end. The word's letter
 * tiles are tapped first, then the test waits for its photo to retire, which sets the other tiles
 * moving. A grid that stands still fails the test before a picture is taken.
 */
#include "BoardLookFixture.h"
#include "data/TranslateVariableText.h"
#include "engine/components/GridLayout.h"

// The grid mid-way through its glide after a word is solved, drawn offscreen for a person to
// look at: <build>/screenshots/board-glide-<size>-<language>.png.
namespace {

struct GlideCase {
    const char* name;
    int size, language;
};

}  // namespace

class GlideShot : public BoardLookFixture, public ::testing::WithParamInterface<GlideCase> {
protected:
    void SetUp() override { start(1080); }
    void TearDown() override {
        BoardLookFixture::TearDown();
        // The language is static and outlives the fixture, so it goes back to 0 for whatever test
        // runs next.
        LangList::translate = 0;
    }
};

TEST_P(GlideShot, MidGlide) {
    const GlideCase c = GetParam();
    LangList::translate = c.language;
    LevelBulding::translateTextLevel = TranslateVariableText::m_level[static_cast<size_t>(c.language)] + " 2";
    open(1, c.size);
    // The word whose tiles come first in the grid, so that most of the others move.
    auto& grid = *board().scroll;
    int word = -1;
    for (auto& v : grid.children())
        if (auto* t = v->get<PrefabComponentTiles>(); t && t->indexbutton != PrefabComponentTiles::kDecoyIndex) {
            word = t->indexbutton;
            break;
        }
    ASSERT_GE(word, 0);
    PrefabComponentTiles* photo = nullptr;
    for (auto* t : board().TilesContainer) {
        if (t->indexbutton != word) continue;
        if (t->view().name().rfind("Tile", 0) == 0)
            tapInView(*t);
        else
            photo = t;
    }
    ASSERT_NE(photo, nullptr);
    grid.get<eng::ScrollArea>()->offset = 0;
    // Stops at the first step that leaves the photo inactive; the cap of 90 keeps a photo that
    // stays from hanging the test.
    for (int i = 0; i < 90 && photo->view().activeSelf(); ++i) steps(1);
    steps(6);
    ASSERT_TRUE(gridMoving(grid)) << "nothing glides";
    shootAs(std::string("board-glide-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Board, GlideShot,
                         ::testing::Values(GlideCase{"standard-en", 0, 0}, GlideCase{"standard-ru", 0, 2},
                                           GlideCase{"big-en", 1, 0}, GlideCase{"big-ru", 1, 2}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest allows no hyphen in a test name: big-ru becomes big_ru
                             // here, while the picture keeps the hyphen.
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });
