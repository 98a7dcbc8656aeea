/*
 * Draws hand-built draw lists on an offscreen canvas and checks the resulting pixels. The tests
 * fill a DrawList through the small item builders, draw it, and then compare chosen pixels with a
 * probe table or measure the extent of dark text. Drawing has to come first, since the checks read
 * what the last draw left on the canvas. On a canvas of the default size an item's design
 * coordinates serve directly as pixel coordinates; the letterbox test picks another output size
 * and has to convert. Each test makes its own canvas, so they share constants and helpers but no
 * drawn state.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/platform/sdl/TestPicture.h"
#include "engine/log/Log.h"
#include "engine/text/FalseRestrictWarning.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlLibrary.h"

using eng::Affine;
using eng::Color;
using eng::DrawItem;
using eng::DrawList;
using eng::Rect;
using eng::sdl::OffscreenCanvas;
using eng::sdl::Pixel;

namespace {

const std::string kFont = OffscreenCanvas::fontIn(QUILLMERE_SOURCE_DIR "/assets");
// Ends in a slash because the tests append the bare file name. The directory macro must expand to
// a string literal, as it is joined to the literal beside it.
const std::string kShots = QUILLMERE_BINARY_DIR "/screenshots/";
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
// What kGrey becomes in 8 bits: 0.5 * 255 = 127.5, rounded up. The tolerance in near() also
// accepts 127.
constexpr Pixel kGreyPx{128, 128, 128, 255};

// Alpha is not compared, so the alpha given in an expected pixel has no effect. The tolerance
// applies to each channel separately and absorbs rounding in blends, such as 191.5 expected as
// 192.
bool near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string show(Pixel p) {
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
    QUILLMERE_FALSE_RESTRICT_ON
}

// A 64 x 32 picture, left half red, right half blue.
std::string halvesPicture() {
    // Declared before the surface is made, so SDL stays up until the surface has been saved and
    // freed.
    eng::sdl::SdlLibrary sdl;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::string path = saveTestPicture("halves.png", s);
    SDL_FreeSurface(s);
    return path;
}

// With a radius of 0 the corners are square, and with an outline of 0 the rectangle is filled; a
// positive outline leaves the middle hollow. Transform and clip keep their defaults until a test
// sets them on the returned item.
DrawItem rect(Rect r, Color c, float radius = 0, float outline = 0) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.rect = r;
    item.color = c;
    item.cornerRadius = radius;
    item.outline = outline;
    return item;
}

// Aspect is preserved here, so a test that wants the picture stretched to its box has to switch it
// off on the returned item. The tint multiplies the picture's colours, and white leaves them as
// they are.
DrawItem picture(const std::string& path, Rect r, Color tint = Color::white()) {
    DrawItem item;
    item.kind = DrawItem::Kind::Picture;
    item.picture = path;
    item.rect = r;
    item.color = tint;
    item.preserveAspect = true;
    return item;
}

// Black ink matters to inkBox(), which counts only dark pixels. Text faded to half over white
// comes out near 128 and would not be found by it.
DrawItem text(std::string line, Rect r, float size, eng::TextAlign align = eng::TextAlign::Centre) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = r;
    item.color = Color::black();
    item.lines = {std::move(line)};
    item.fontSize = size;
    item.align = align;
    return item;
}

// The rightmost factor acts first: the centre is moved to the origin, t is applied there, and the
// result is moved back. The centre therefore stays put under a rotation or a scale.
Affine around(eng::Vec2 centre, const Affine& t) {
    return Affine::translate(centre.x, centre.y) * t * Affine::translate(-centre.x, -centre.y);
}

// The bounding box of dark pixels (text ink) in a region, or w == 0 when there is none.
Rect inkBox(OffscreenCanvas& canvas, Rect region) {
    // The minima start above and the maxima below any pixel position, so the first dark pixel sets
    // all four. An x1 still at -1 afterwards means that none was found.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(region.y); y < region.y + region.h; ++y)
        for (int x = static_cast<int>(region.x); x < region.x + region.w; ++x) {
            Pixel p = canvas.pixel(x, y);
            // All three channels must be dark, so the pale pixels at a glyph's smoothed edge are
            // left out and the box can be slightly tighter than the drawn text.
            if (p.r < 80 && p.g < 80 && p.b < 80) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: a single dark pixel gives a box of 1 x 1, which the
    // callers can tell from the empty result.
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

// The position is in output pixels, not design units; the two differ when the canvas is scaled.
struct Probe {
    const char* what;
    int x, y;
    Pixel expected;
};

// A mismatch does not stop the loop, so one run reports all the wrong probes with their
// description, position and both colours.
void expectProbes(OffscreenCanvas& canvas, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        Pixel got = canvas.pixel(p.x, p.y);
        EXPECT_TRUE(near(got, p.expected)) << p.what << " at " << p.x << "," << p.y << ": got " << show(got)
                                           << ", expected " << show(p.expected);
    }
}

}  // namespace

TEST(SdlRenderer, RectanglesCornersOutlinesTransformsAndClips) {
    OffscreenCanvas canvas(kFont);
    DrawList frame;
    frame.background = kGrey;
    frame.items.push_back(rect({100, 100, 200, 200}, {1, 0, 0, 1}));
    frame.items.push_back(rect({400, 100, 200, 200}, {0, 1, 0, 1}, 50));
    // The outline lies inside the rectangle: with a width of 10 it covers x from 700 to 710, so
    // the probe at 704 is blue and the one at 715 shows the background.
    frame.items.push_back(rect({700, 100, 200, 200}, {0, 0, 1, 1}, 30, 10));
    frame.items.push_back(rect({100, 400, 200, 200}, {1, 1, 0, 1}, 0, 8));
    DrawItem turned = rect({400, 480, 200, 40}, {0, 1, 1, 1});
    // The bar covers x 400 to 600 and y 480 to 520. Turned about its centre it covers x 480 to 520
    // and y 400 to 600, so (500, 410) is now inside and (420, 500) is bare.
    turned.transform = around({500, 500}, Affine::rotate(90));
    frame.items.push_back(turned);
    frame.items.push_back(rect({700, 400, 200, 200}, {1, 1, 1, 0.5f}));
    DrawItem clipped = rect({100, 700, 400, 100}, {1, 0, 1, 1});
    clipped.hasClip = true;
    // The clip ends at x = 300 while the rectangle runs on to 500, so the probe at x = 400 tests
    // the clip and not the rectangle's own edge.
    clipped.clip = {100, 700, 200, 100};
    frame.items.push_back(clipped);
    DrawItem grown = rect({700, 700, 100, 100}, {0, 0, 0, 1}, 20);
    // Doubling about (750, 750) turns the span 700 to 800 into 650 to 850 and the radius 20 into
    // 40. The corner's circle is then centred on (690, 690), and (653, 653) lies about 52 from it,
    // outside the curve.
    grown.transform = around({750, 750}, Affine::scale(2));
    frame.items.push_back(grown);
    // Translucency shows whether any part is painted twice: white at half over 128 gives 192, and
    // a second coat would give about 224. The probes therefore look at the middle, a straight edge
    // and a point near the curve.
    frame.items.push_back(rect({100, 1000, 200, 200}, {1, 1, 1, 0.5f}, 30));
    canvas.draw(frame);
    // Saved before the probes run, so the picture is there to look at even when one of them fails.
    ASSERT_TRUE(canvas.savePng(kShots + "renderer-shapes.png"));

    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    expectProbes(canvas, {
        {"plain rectangle", 200, 200, red},
        {"plain rectangle's last pixel", 299, 299, red},
        {"past the plain rectangle", 300, 300, kGreyPx},
        {"rounded corner is cut", 402, 102, kGreyPx},
        {"rounded rectangle's straight edge is crisp", 400, 200, green},
        {"rounded rectangle inside", 500, 200, green},
        {"rounded outline's hollow centre", 800, 200, kGreyPx},
        {"rounded outline's left edge", 704, 200, blue},
        {"rounded outline's top edge", 800, 104, blue},
        {"just inside the rounded outline", 715, 200, kGreyPx},
        {"rounded outline's cut corner", 701, 101, kGreyPx},
        {"square outline's edge", 104, 500, yellow},
        {"square outline's hollow", 200, 500, kGreyPx},
        {"rotated bar, now upright", 500, 410, {0, 255, 255, 255}},
        {"where the bar lay before turning", 420, 500, kGreyPx},
        {"half-transparent white over grey", 800, 500, {192, 192, 192, 255}},
        {"clipped rectangle, inside the clip", 150, 750, {255, 0, 255, 255}},
        {"clipped rectangle, outside the clip", 400, 750, kGreyPx},
        {"scaled-up square reaches twice as far", 660, 750, {0, 0, 0, 255}},
        {"scaled-up square's corner is cut with the scaled radius", 653, 653, kGreyPx},
        {"half-transparent rounded rectangle inside", 200, 1100, {192, 192, 192, 255}},
        {"half-transparent rounded rectangle's straight edge", 100, 1100, {192, 192, 192, 255}},
        {"half-transparent rounded rectangle's corner, near the curve", 110, 1010, {192, 192, 192, 255}},
        {"half-transparent rounded rectangle's cut corner", 101, 1001, kGreyPx},
    });
}

TEST(SdlRenderer, PicturesFitTintRoundAndReportMissingFiles) {
    std::string halves = halvesPicture();
    OffscreenCanvas canvas(kFont);
    DrawList frame;
    frame.background = kGrey;
    // The 64 x 32 picture is scaled by 200 / 64 = 3.125 to 200 x 100 and centred, so it covers y
    // 150 to 250 and the probe at y = 130 sees the background.
    frame.items.push_back(picture(halves, {100, 100, 200, 200}));
    DrawItem stretched = picture(halves, {400, 100, 200, 200});
    stretched.preserveAspect = false;
    frame.items.push_back(stretched);
    frame.items.push_back(picture(halves, {700, 100, 200, 200}, {0.5f, 0.5f, 0.5f, 1}));
    DrawItem rounded = picture(halves, {100, 400, 200, 200});
    rounded.preserveAspect = false;
    rounded.cornerRadius = 40;
    frame.items.push_back(rounded);
    // The box has the picture's own 2:1 shape, so it is filled completely. After the half turn red
    // lies on the right, blended to (255 + 128) / 2, about 192, in red and 128 / 2 = 64 in the
    // other channels.
    DrawItem faded = picture(halves, {400, 400, 200, 100}, {1, 1, 1, 0.5f});
    faded.transform = around({500, 450}, Affine::rotate(180));
    frame.items.push_back(faded);
    // Must exist before the first draw, which is when the missing file is first asked for.
    eng::LogCapture log;
    std::string missing = QUILLMERE_BINARY_DIR "/test-pictures/no-such-picture.png";
    frame.items.push_back(picture(missing, {700, 400, 200, 200}));
    canvas.draw(frame);
    // The second draw is what gives the error count its meaning, as a report per frame would make
    // it 2. The probes then read this second frame, where the faded picture must again lie over
    // plain grey and not over its earlier self.
    canvas.draw(frame);
    ASSERT_TRUE(canvas.savePng(kShots + "renderer-pictures.png"));

    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    expectProbes(canvas, {
        {"fitted 2:1 picture leaves the top band", 200, 130, kGreyPx},
        {"fitted picture's left half", 150, 200, red},
        {"fitted picture's right half", 250, 200, blue},
        {"stretched picture fills the box", 450, 110, red},
        {"tinted half grey", 750, 200, {128, 0, 0, 255}},
        {"rounded picture's corner is cut", 102, 402, kGreyPx},
        {"rounded picture inside", 150, 500, red},
        {"turned half-transparent picture: red now on the right", 580, 450, {192, 64, 64, 255}},
        {"turned half-transparent picture: blue now on the left", 420, 450, {64, 64, 192, 255}},
        {"a missing picture draws nothing", 800, 500, kGreyPx},
    });
    int errors = 0;
    for (auto& line : log.lines())
        if (line.level == eng::LogLevel::Error && line.text.find(missing) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "a missing picture is reported once, naming the file";
}

TEST(SdlRenderer, TextIsAlignedAndCentredInItsBox) {
    OffscreenCanvas canvas(kFont);
    DrawList frame;
    frame.background = Color::white();
    const float size = 60;
    struct Case {
        eng::TextAlign align;
        Rect box;
    } cases[] = {
        {eng::TextAlign::Left, {100, 100, 800, 120}},
        {eng::TextAlign::Centre, {100, 300, 800, 120}},
        {eng::TextAlign::Right, {100, 500, 800, 120}},
    };
    for (auto& c : cases) frame.items.push_back(text("ЁЙ Ÿẞ Ñ¿¡ÃÕ", c.box, size, c.align));
    DrawItem faded = text("ПРИВЕТ", {100, 1500, 800, 100}, size);
    faded.color.a = 0.5f;
    frame.items.push_back(faded);
    DrawItem upright = text("ПРИВЕТ", {300, 1000, 400, 100}, size);
    upright.transform = around({500, 1050}, Affine::rotate(90));
    frame.items.push_back(upright);
    canvas.draw(frame);
    ASSERT_TRUE(canvas.savePng(kShots + "renderer-text.png"));

    float width = canvas.metrics().lineWidth("ЁЙ Ÿẞ Ñ¿¡ÃÕ", size);
    for (auto& c : cases) {
        // The region reaches 60 past the box above and below and spans the full width, so text
        // that spills out is caught. It stops short of the neighbouring boxes: for the first one
        // it ends at y = 280, and the next box begins at 300.
        Rect ink = inkBox(canvas, {0, c.box.y - 60, 1080, c.box.h + 120});
        ASSERT_GT(ink.w, 0) << "no text drawn";
        EXPECT_GE(ink.y, c.box.y) << "text stays inside its box";
        EXPECT_LE(ink.y + ink.h, c.box.y + c.box.h);
        EXPECT_NEAR(ink.w, width, width * 0.06f) << "drawn as wide as measured";
        float mid = c.box.y + c.box.h / 2, inkMid = ink.y + ink.h / 2;
        EXPECT_NEAR(inkMid, mid, size * 0.2f) << "centred vertically";
        // Left and right get a looser limit because a glyph's ink seldom starts exactly at its
        // advance edge; when centred, the gaps at the two ends largely cancel out.
        switch (c.align) {
            case eng::TextAlign::Left: EXPECT_NEAR(ink.x, c.box.x, 12); break;
            case eng::TextAlign::Right: EXPECT_NEAR(ink.x + ink.w, c.box.x + c.box.w, 12); break;
            case eng::TextAlign::Centre: EXPECT_NEAR(ink.x + ink.w / 2, c.box.x + c.box.w / 2, 6); break;
        }
    }
    // The minimum over the whole box finds fully covered pixels, where black at half over white
    // gives 127.5. Glyphs blended twice where they overlap would come out darker, near 64.
    int darkest = 255;
    for (int y = 1500; y < 1600; ++y)
        for (int x = 100; x < 900; ++x) darkest = std::min<int>(darkest, canvas.pixel(x, y).r);
    EXPECT_NEAR(darkest, 128, 3) << "half-transparent black text over white is mid grey at its darkest";
    // Turned about (500, 1050), the 400 x 100 box covers x 450 to 550 and y 850 to 1250. The
    // region holds all of that and no other label.
    Rect turned = inkBox(canvas, {0, 800, 1080, 500});
    EXPECT_GT(turned.h, 2 * turned.w) << "a turned label stands upright";
}

TEST(SdlRenderer, LetterboxesIntoAnOutputOfAnotherShape) {
    // The bars are (600 - 337.5) / 2 = 131.25 pixels wide, so design space runs from x = 131.25 to
    // 468.75. The probes at 100 and 500 fall in the bars, and the strip of 100 units is 31.25
    // pixels tall.
    OffscreenCanvas canvas(kFont, 600, 600);
    DrawList frame;
    frame.background = kGrey;
    frame.items.push_back(rect({0, 0, 1080, 100}, {1, 0, 0, 1}));
    canvas.draw(frame);
    // 1920 design units tall in 600 pixels: 0.3125 px per unit, 337.5 px wide, centred.
    expectProbes(canvas, {
        {"bar on the left, in the background's colour", 100, 300, kGreyPx},
        {"bar on the right", 500, 300, kGreyPx},
        {"design space", 300, 300, kGreyPx},
        {"top strip of the design space", 300, 10, {255, 0, 0, 255}},
    });
    // Unlike pixel(), pixelAt() takes design units: (540, 50) lands near (300, 15) in the output,
    // within the red strip.
    EXPECT_TRUE(near(canvas.pixelAt({540, 50}), {255, 0, 0, 255}));

    // Under an opaque full-screen item nothing is cleared, but the bars still are.
    frame.items = {rect({0, 0, 1080, 1920}, {0, 0, 1, 1})};
    // Only the items were replaced, so the bars must still show the grey background while blue
    // covers the whole design space.
    canvas.draw(frame);
    expectProbes(canvas, {
        {"bar under a full-screen item", 100, 300, kGreyPx},
        {"design space under it", 300, 300, {0, 0, 255, 255}},
    });
}
