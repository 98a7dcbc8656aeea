#include <array>
#include <cstdlib>

#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Image.h"
#include "screens/Style.h"
#include "BoardLookFixture.h"

// Light text on the coloured faces (a selected tile on each highlight colour, the hint
// button, every button colour) must stand out from the pixels right around its strokes by
// at least 4.5:1, judged on the drawn pixels. The labels keep their own colours (a selected
// tile's label is white); the contrast comes from how the text is drawn.
namespace {

using T = TranslateVariableText;
using eng::sdl::Pixel;

float luminance(Pixel p) { return eng::relativeLuminance(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f); }

bool near(Pixel p, eng::Color c) {
    auto close = [](uint8_t v, float want) { return std::abs(v - want * 255) <= 16; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

struct Contrast {
    float ratio = 0;
    size_t glyphPixels = 0;
};

class FaceContrast : public BoardLookFixture {
protected:
    // Draws the frame with and without the label's text. Glyph pixels are those the text
    // changed that show the label's own colour; the surround is every pixel two or three
    // pixels from a glyph pixel (past the anti-aliased edge) that is not one itself.
    Contrast measure(eng::Label& label) {
        const Box b = pixelsOf(label.view().screenRect(), 30);
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        canvas->draw(*runtime);
        const auto with = grab(b);
        const std::string text = label.text;
        label.text.clear();
        canvas->draw(*runtime);
        const auto without = grab(b);
        label.text = text;

        std::vector<int> distance(with.size(), 99);
        for (size_t i = 0; i < with.size(); ++i)
            if (!(with[i] == without[i]) && near(with[i], label.color)) distance[i] = 0;
        for (int step = 1; step <= 3; ++step)  // Chebyshev distance, as far as 3
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int& d = distance[static_cast<size_t>(y * w + x)];
                    if (d < step) continue;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            if (nx >= 0 && ny >= 0 && nx < w && ny < h &&
                                distance[static_cast<size_t>(ny * w + nx)] == step - 1)
                                d = step;
                        }
                }
        double glyph = 0, around = 0;
        size_t nGlyph = 0, nAround = 0;
        for (size_t i = 0; i < with.size(); ++i) {
            if (distance[i] == 0) glyph += luminance(with[i]), ++nGlyph;
            if (distance[i] == 2 || distance[i] == 3) around += luminance(with[i]), ++nAround;
        }
        if (nGlyph == 0 || nAround == 0) return {};
        return {eng::contrastRatio(static_cast<float>(glyph / nGlyph), static_cast<float>(around / nAround)), nGlyph};
    }
};

struct LookCase {
    int canvasWidth;
    int tileSize;
};

class TileContrast : public FaceContrast, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TileContrast, SelectedTilesAndHintButtonOnEveryHighlightColour) {
    start(GetParam().canvasWidth);
    open(0, GetParam().tileSize);
    const std::vector<std::string>& words = board().createText->Lname;
    eng::Label& hint = *runtime->root().findPath("Board/BottomBar/HintButton/Text")->get<eng::Label>();
    ASSERT_FALSE(hint.text.empty());

    // Eight two-letter tiles, each tapped while the board's colour is another of the eight,
    // so each keeps its own; none may complete a word on the way.
    std::vector<PrefabComponentTiles*> picked;
    std::string field;
    runtime->layout();
    const float shown = board().scroll->rect.h;  // the grid at the top, unscrolled
    for (auto* t : letterTiles()) {
        const std::string& slice = t->tileText->text;
        if (picked.size() == 8 || slice.size() != 2 || t->view().rect.y + t->view().rect.h > shown) continue;
        if (std::find(words.begin(), words.end(), field + slice) != words.end()) continue;
        MAINCreatorTiles::colorIndex = static_cast<int>(picked.size());
        tap(*t);
        ASSERT_TRUE(t->clickButton);
        field += slice;
        picked.push_back(t);
    }
    ASSERT_EQ(picked.size(), 8u);

    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE("colour " + std::to_string(c));
        PrefabComponentTiles& tile = *picked[static_cast<size_t>(c)];
        ASSERT_EQ(tile.image->color, T::color[static_cast<size_t>(c)]);
        EXPECT_EQ(tile.tileText->color, eng::Color::white());  // the view tree keeps its colour
        const Contrast onTile = measure(*tile.tileText);
        EXPECT_GT(onTile.glyphPixels, 50u);
        EXPECT_GE(onTile.ratio, 4.5f) << "\"" << tile.tileText->text << "\" on the tile";

        board().get->butHint->color = T::color[static_cast<size_t>(c)];  // as the board paints it
        const Contrast onButton = measure(hint);
        EXPECT_GT(onButton.glyphPixels, 50u);
        EXPECT_GE(onButton.ratio, 4.5f) << "\"" << hint.text << "\" on the hint button";
    }
    // The progress line sits on a light pill over the header's band.
    const Contrast progress = measure(*board().lineProgress);
    EXPECT_GT(progress.glyphPixels, 50u);
    EXPECT_GE(progress.ratio, 4.5f) << "\"" << board().lineProgress->text << "\" in the header";
    shoot("eight-colours-" + std::to_string(GetParam().canvasWidth) + "-size" + std::to_string(GetParam().tileSize));
}

INSTANTIATE_TEST_SUITE_P(Board, TileContrast,
                         ::testing::Values(LookCase{1080, 0}, LookCase{1080, 1}, LookCase{540, 0}, LookCase{540, 1}),
                         [](const auto& info) {
                             return "canvas" + std::to_string(info.param.canvasWidth) + "_size" +
                                    std::to_string(info.param.tileSize);
                         });

// The faces that buttons are drawn in across the screens, each with its white caption.
class ButtonContrast : public FaceContrast, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonContrast, WhiteCaptionOnEveryButtonFace) {
    std::vector<eng::Color> faces{Style::primary, Style::secondary, Style::positive, Style::quiet, Style::coin};
    faces.insert(faces.end(), T::color.begin(), T::color.end());
    start(GetParam());
    runtime->registerScreen(0, [&faces](eng::View& root) {
        root.addChild("Paper", {0, 0, eng::kDesignWidth, eng::kDesignHeight}).add<eng::Image>(Style::background);
        for (size_t i = 0; i < faces.size(); ++i)
            Style::addButton(root, "Button" + std::to_string(i),
                             {90.0f + (i % 2) * 460, 60.0f + (i / 2) * 250, 420, 170}, "PLAY 12", faces[i]);
    });
    runtime->openScreen(0);
    steps(2);
    for (size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        auto& caption = *runtime->root().findPath("Button" + std::to_string(i) + "/Text")->get<eng::Label>();
        const Contrast c = measure(caption);
        EXPECT_GT(c.glyphPixels, 50u);
        EXPECT_GE(c.ratio, 4.5f);
    }
    shoot("button-faces-" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Style, ButtonContrast, ::testing::Values(1080, 540),
                         [](const auto& info) { return "canvas" + std::to_string(info.param); });

}  // namespace
