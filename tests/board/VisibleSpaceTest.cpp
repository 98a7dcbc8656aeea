#include <filesystem>
#include <fstream>

#include "board/CreateTextTile.h"
#include "engine/components/Image.h"
#include "level/LevelAssets.h"
#include "BoardLookFixture.h"

// A space cut into a slice is part of the word: its tile must not look like the tile of
// the letter alone. The tile's text and the saved state keep the slice as cut; the word
// field shows the space as a plain gap.
namespace {

class VisibleSpace : public BoardLookFixture {
protected:
    void SetUp() override {
        const auto assets = env.assets();
        auto folder = assets / LevelAssets::levelFolder(0);
        std::filesystem::create_directories(folder / "text");
        std::filesystem::create_directories(folder / "image");
        // ICE CREAM is cut into IC, "E ", CR, EA, M; HOUSE ends in a plain E.
        std::ofstream(folder / "text" / "en.txt") << "ICE CREAM,HOUSE";
        start(1080, assets.string());
        open(0, 0);
    }
    PrefabComponentTiles& tile(const std::string& slice) {
        for (auto* t : letterTiles())
            if (t->tileText->text == slice && t->indexbutton != PrefabComponentTiles::kDecoyIndex) return *t;
        ADD_FAILURE() << "no tile \"" << slice << "\"";
        return *letterTiles().front();
    }
    // Dark pixels inside a view's box, as drawn now.
    int ink(const eng::View& v) {
        canvas->draw(*runtime);
        int n = 0;
        for (auto p : grab(pixelsOf(v.screenRect())))
            if (p.r + p.g + p.b < 3 * 128) ++n;
        return n;
    }
    // The widest run of columns without ink inside the text's own span.
    int widestGap(const eng::View& v) {
        canvas->draw(*runtime);
        const Box b = pixelsOf(v.screenRect());
        std::vector<bool> inked;
        for (int x = b.x0; x < b.x1; ++x) {
            bool any = false;
            for (int y = b.y0; y < b.y1 && !any; ++y) {
                auto p = canvas->pixel(x, y);
                any = p.r + p.g + p.b < 3 * 128;
            }
            inked.push_back(any);
        }
        const auto first = std::find(inked.begin(), inked.end(), true);
        const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
        int widest = 0, run = 0;
        for (auto it = first; it < last; ++it) {
            run = *it ? 0 : run + 1;
            widest = std::max(widest, run);
        }
        return widest;
    }
};

TEST_F(VisibleSpace, ASliceWithASpaceShowsAMarkTheLetterAloneDoesNot) {
    PrefabComponentTiles& spaced = tile("E ");
    PrefabComponentTiles& plain = tile("E");
    EXPECT_EQ(spaced.tileText->text, "E ");  // the slice stays as cut
    const int withSpace = ink(spaced.tileText->view());
    const int alone = ink(plain.tileText->view());
    // The mark is a dot of a few percent of the letter's size.
    EXPECT_GT(withSpace, alone + 60) << "\"E \" " << withSpace << " dark pixels, \"E\" " << alone;

    tap(spaced);  // selected: the mark follows the label's white, with the rim
    ASSERT_TRUE(spaced.clickButton);
    shoot("space-tile");
    EXPECT_EQ(spaced.tileText->text, "E ");
    tap(spaced);
}

TEST_F(VisibleSpace, TheWordFieldShowsTheSpaceAsAGap) {
    CreateTextTile& text = *board().createText;
    for (const char* slice : {"IC", "E ", "CR"}) tap(tile(slice));
    EXPECT_EQ(text.field->text, "ICE CR");
    const eng::View& field = text.field->view();
    const int inkSpaced = ink(field), gapSpaced = widestGap(field);
    shoot("space-field");
    text.field->text = "ICECR";
    const int inkJoined = ink(field), gapJoined = widestGap(field);
    // The same letters and nothing between them but room: a fifth of an em more at least.
    EXPECT_NEAR(inkSpaced, inkJoined, inkJoined * 0.03);
    EXPECT_GE(gapSpaced, gapJoined + static_cast<int>(text.field->fontSize * 0.2f));
}

}  // namespace
