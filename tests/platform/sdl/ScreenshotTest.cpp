/*
 * Builds a small screen of nested views, runs the engine for one step and checks the frame it
 * draws on an offscreen canvas. A generated flag picture is written to disk first, because the
 * screen refers to it by path. The runtime gets its renderer and font metrics from the canvas, so
 * opening the screen and stepping once puts the pixels where the test can read them. Colours are
 * then probed at chosen points, and the labels' ink is measured against the same metrics that the
 * layout used.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/sdl/TestPicture.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

using eng::Color;
using eng::Rect;
using eng::View;
using eng::sdl::OffscreenCanvas;
using eng::sdl::Pixel;

namespace {

// A 40 x 40 picture: green with a yellow top half.
std::string flagPicture() {
    // Has to outlive the surface, which is freed before this goes out of scope.
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect top{0, 0, 40, 20}, bottom{0, 20, 40, 20};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 220, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 160, 0, 255));
    std::string path = saveTestPicture("flag.png", s);
    SDL_FreeSurface(s);
    return path;
}

// Alpha is ignored, and 3 steps per channel allow for rounding, as in the badge's blend, where
// green comes to 89.5.
bool near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Pixel p) {
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
    QUILLMERE_FALSE_RESTRICT_ON
}

// The box around the near-white pixels of a region (the labels' ink on the blue card).
Rect whiteInk(OffscreenCanvas& canvas, Rect region) {
    // Works on inclusive pixel bounds: the minima start huge and the maxima at -1, so x1 stays
    // negative when nothing is found and the empty box is returned.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = int(region.y); y < region.y + region.h; ++y)
        for (int x = int(region.x); x < region.x + region.w; ++x)
            if (Pixel p = canvas.pixel(x, y); p.r > 240 && p.g > 240 && p.b > 240) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

}  // namespace

// A small screen through the whole path: views and components, the engine's layout and
// draw list, the canvas's font metrics and the software renderer.
TEST(Screenshot, ASmallScreenDrawsLikeItsTree) {
    std::string flag = flagPicture();
    OffscreenCanvas canvas(OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets"));
    // The runtime is handed pointers into the canvas, so the canvas is declared first and is
    // destroyed last.
    eng::Runtime runtime({&canvas.renderer(), nullptr, &canvas.metrics(), nullptr});
    // The builder captures by reference, so flag must stay alive until it has run. Child boxes are
    // relative to their parent: the badge at (300, 330) in a card at (140, 300) lands at (440,
    // 630).
    runtime.registerScreen(0, [&](View& root) {
        View& card = root.addChild("Card", {140, 300, 800, 700});
        card.add<eng::Image>(Color{0.2f, 0.5f, 0.9f, 1}, 40);
        card.addChild("Title", {0, 30, 800, 120}).add<eng::Label>("Привет, Ёжик!", 80, Color::white());
        card.addChild("Accents", {0, 150, 800, 100}).add<eng::Label>("Élève à l'Opéra ÑÇÜ", 64, Color::white());
        View& badge = card.addChild("Badge", {300, 330, 200, 200});
        badge.add<eng::Image>(Color{1, 0.2f, 0.2f, 1});
        // The turn is about the badge's centre, (540, 730). Half the diagonal of a 200 square is
        // about 141, so the upper tip reaches y = 589, above the unturned top at 630, while the
        // old corner near (448, 638) is left bare.
        badge.clip.rotation = 45;
        badge.clip.alpha = 0.5f;
        auto& photo = card.addChild("Flag", {40, 560, 200, 100}).add<eng::Image>();
        photo.picture = flag;
        // The square flag is fitted into 200 x 100 as 100 x 100 and centred, covering x 230 to 330
        // and y 860 to 960. Yellow meets green at y = 910, and x = 200 shows the card.
        photo.preserveAspect = true;
    });
    runtime.openScreen(0);
    runtime.step(1.0f / 60);
    ASSERT_EQ(canvas.framesDrawn(), 1) << "the runtime draws its frame on the canvas";
    ASSERT_TRUE(canvas.savePng(QUILLMERE_BINARY_DIR "/screenshots/small-screen.png"));

    const Pixel background{252, 245, 230, 255}, card{51, 128, 230, 255};
    // Each channel is the mean of the badge's (255, 51, 51) and the card's (51, 128, 230), which
    // gives 153, 89.5 and 140.5.
    const Pixel badgeOverCard{153, 89, 140, 255};  // half red over the card
    struct Probe {
        const char* what;
        int x, y;
        Pixel expected;
    } probes[] = {
        {"above the card", 540, 200, background},
        {"the card's rounded corner is cut", 142, 302, background},
        {"the card", 200, 900, card},
        {"the badge's centre, half transparent", 540, 730, badgeOverCard},
        {"the badge's tip, turned 45 degrees, beyond its unturned square", 540, 600, badgeOverCard},
        {"the badge's unturned corner, now empty", 448, 638, card},
        {"the flag's yellow half, fitted into its box", 280, 880, {255, 220, 0, 255}},
        {"the flag's green half", 280, 940, {0, 160, 0, 255}},
        {"beside the fitted flag", 200, 880, card},
    };
    for (auto& p : probes) {
        Pixel got = canvas.pixel(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected)) << p.what << " at " << p.x << "," << p.y << ": " << show(got) << ", expected "
                                           << show(p.expected);
    }

    // Both labels draw inside their boxes, as wide as the font measures them.
    struct LabelBox {
        const char* text;
        Rect box;
        float size;
    } labels[] = {{"Привет, Ёжик!", {140, 330, 800, 120}, 80}, {"Élève à l'Opéra ÑÇÜ", {140, 450, 800, 100}, 64}};
    for (auto& l : labels) {
        // The scan is limited to the label's box, so ink beyond it is not seen directly. Text that
        // spills over would touch the box's first or last row, which is why the two checks below
        // are strict.
        Rect ink = whiteInk(canvas, l.box);
        ASSERT_GT(ink.w, 0) << l.text << " is not drawn";
        EXPECT_GT(ink.y, l.box.y) << l.text << " reaches past its box's top";
        EXPECT_LT(ink.y + ink.h, l.box.y + l.box.h) << l.text << " reaches past its box's bottom";
        float width = canvas.metrics().lineWidth(l.text, l.size);
        EXPECT_NEAR(ink.w, width, width * 0.06f) << l.text;
        // 540 is the middle of both boxes: 140 + 800 / 2.
        EXPECT_NEAR(ink.x + ink.w / 2, 540, 8) << l.text << " is centred";
    }
}
