#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ProgressBar.h"
#include "engine/components/ScrollArea.h"
#include "engine/text/TextFitter.h"
#include "platform/headless/Headless.h"

namespace {

// Every character is `em` wide: easy numbers for fitting.
struct FixedMetrics : eng::TextMetrics {
    float em = 0.5f;
    float lineWidth(std::string_view s, float size) override { return static_cast<float>(s.size()) * em * size; }
};

}  // namespace

TEST(TextFitter, ShrinksToFitTheBoxAndWrapsAtSpaces) {
    FixedMetrics m;
    struct Case {
        const char* text;
        bool wrap;
        float w, h;
        float size;
        std::vector<std::string> lines;
    } cases[] = {
        {"abcd", false, 200, 100, 60, {"abcd"}},                 // fits at full size
        {"abcdefghij", false, 200, 100, 40, {"abcdefghij"}},     // 10 chars * 0.5 * 40 = 200
        {"abc def", true, 120, 200, 60, {"abc", "def"}},         // wraps instead of shrinking
        // A line takes kLinePitch (1.25) em of height.
        {"abc def", true, 120, 100, 40, {"abc", "def"}},         // shrinks until two lines fit
        {"abc def", true, 300, 62.5f, 50, {"abc def"}},          // one line, shrunk to the height
        {"ab\ncd\nef", false, 500, 112.5f, 30, {"ab", "cd", "ef"}},  // height decides
        {"a very long caption indeed", false, 50, 100, 16, {"a very long caption indeed"}},  // floor
    };
    for (auto& c : cases) {
        eng::Label label(c.text, 60);
        label.wrap = c.wrap;
        label.minFontSize = 16;
        const eng::TextFit& fit = eng::TextFitter::fit(label, c.w, c.h, m);
        EXPECT_NEAR(fit.fontSize, c.size, 0.26f) << c.text;
        EXPECT_EQ(fit.lines, c.lines) << c.text;
        if (c.size > 16) {
            EXPECT_TRUE(eng::TextFitter::fits(fit.lines, fit.fontSize, c.w, c.h, m)) << c.text;
        }
    }
}

TEST(TextFitter, RefitsWhenTheTextOrBoxChanges) {
    FixedMetrics m;
    eng::Label label("ab", 60);
    EXPECT_FLOAT_EQ(eng::TextFitter::fit(label, 1000, 100, m).fontSize, 60);
    label.text = "abcdefghijklmnopqrst";  // 20 chars: 10 em
    EXPECT_NEAR(eng::TextFitter::fit(label, 400, 100, m).fontSize, 40, 0.26f);
    EXPECT_NEAR(eng::TextFitter::fit(label, 200, 100, m).fontSize, 20, 0.26f);
    label.shrinkToFit = false;
    EXPECT_FLOAT_EQ(eng::TextFitter::fit(label, 200, 100, m).fontSize, 60);
}

TEST(ApproximateTextMetrics, CountsCodePointsNotBytes) {
    eng::ApproximateTextMetrics m;
    EXPECT_FLOAT_EQ(m.lineWidth("aa", 100), 112);
    EXPECT_GT(m.lineWidth("ЖЖ", 100), m.lineWidth("aa", 100));
    EXPECT_LT(m.lineWidth("éé", 100), 2 * m.lineWidth("é", 100) + 1);
    EXPECT_FLOAT_EQ(m.lineWidth("é", 100), 56) << "one accented letter is one advance";
}

TEST(DrawList, CarriesTransformsAlphaAndClipsDownTheTree) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    eng::View& panel = rt.root().addChild("Panel", {100, 100, 200, 200});
    panel.add<eng::Image>(eng::Color{1, 0, 0, 1}, 12);
    panel.clip.alpha = 0.5f;
    panel.clip.scale = 2;
    eng::View& text = panel.addChild("Text", {0, 0, 200, 100});
    text.add<eng::Label>("Привет", 50);
    eng::View& bar = rt.root().addChild("Bar", {0, 1000, 400, 20});
    auto& pb = bar.add<eng::ProgressBar>();
    pb.maxValue = 10;
    pb.value = 3;
    eng::View& list = rt.root().addChild("List", {0, 1200, 1080, 300});
    list.add<eng::ScrollArea>();
    list.addChild("Row", {0, 0, 1080, 100}).add<eng::Image>();
    rt.root().addChild("Hidden").setActive(false);
    rt.root().find("Hidden")->add<eng::Image>();

    runner.stepFrames(1);
    const auto& items = runner.renderer().last.items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, eng::DrawItem::Kind::Rect);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 12);
    // Scaled by 2 around the panel's centre (200, 200).
    eng::Vec2 corner = items[0].transform.apply({100, 100});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    EXPECT_EQ(items[1].kind, eng::DrawItem::Kind::Text);
    EXPECT_EQ(items[1].lines, std::vector<std::string>{"Привет"});
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f) << "alpha multiplies down";
    EXPECT_EQ(items[1].rect, (eng::Rect{100, 100, 200, 100}));
    EXPECT_FLOAT_EQ(items[1].transform.apply({100, 100}).x, 0) << "the parent's transform applies";
    EXPECT_FLOAT_EQ(items[3].rect.w, 120) << "the fill is 3/10 of the bar";
    EXPECT_TRUE(items[4].hasClip);
    EXPECT_EQ(items[4].clip, (eng::Rect{0, 1200, 1080, 300}));
}

TEST(DrawList, ARimGoesUnderLightTextOnlyAndSpacesShowOnlyWhereAsked) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    const eng::TextRim rim{0.08f, 0.05f, {0.2f, 0.1f, 0.3f, 1}, 0.5f};
    struct Case {
        const char* text;
        eng::Color color;
        bool rimmed, showSpaces;
        std::vector<std::string> lines;
        bool drawnWithRim;
    } cases[] = {
        {"E ", eng::Color::white(), true, true, {"E\u00B7"}, true},    // a selected tile
        {"E ", eng::Color::black(), true, true, {"E\u00B7"}, false},   // dark text: no rim
        {"A B", eng::Color::white(), false, false, {"A B"}, false},    // a plain label
        {"AB", eng::Color{0.95f, 0.82f, 0, 1}, true, false, {"AB"}, true},  // light, not white
        {"AB", eng::Color{0.2f, 0.16f, 0.3f, 1}, true, false, {"AB"}, false},  // ink a shade off the rim
        {"AB", eng::Color::white(), true, false, {"AB"}, false},  // white again, over a light rim (below)
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& label = rt.root().addChild("L" + std::to_string(i), {0, 100.0f * i, 500, 100}).add<eng::Label>(
            cases[i].text, 60, cases[i].color);
        if (cases[i].rimmed) label.rim = rim;
        if (i + 1 == std::size(cases)) label.rim.color = {0.9f, 0.9f, 0.85f, 1};
        label.showSpaces = cases[i].showSpaces;
    }
    runner.stepFrames(1);
    const auto& items = runner.renderer().last.items;
    ASSERT_EQ(items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(items[i].lines, cases[i].lines);
        EXPECT_EQ(items[i].rim == rim && i + 1 < std::size(cases), cases[i].drawnWithRim);
        EXPECT_EQ(items[i].rim.width > 0, cases[i].drawnWithRim);
        EXPECT_EQ(rt.root().find("L" + std::to_string(i))->get<eng::Label>()->text, cases[i].text)
            << "the label keeps its text";
    }
}

// A scroll area's frame leaves out the views that lie far outside it; one that draws near its
// rectangle is left out whole, while one close to the edge, or moved back into sight by its
// clip, is listed with all it holds.
TEST(DrawList, ATileFarOutsideItsScrollAreaIsLeftOutWithAllItHolds) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    eng::View& list = rt.root().addChild("List", {0, 600, 1080, 400});
    list.add<eng::ScrollArea>();
    auto tile = [&](const char* name, float y, float offsetY) -> eng::View& {
        eng::View& t = list.addChild(name, {100, y, 160, 160});
        t.drawsNearRect = true;
        t.clip.offsetY = offsetY;
        t.add<eng::Image>(eng::Color{0.9f, 0.6f, 0.2f, 1}, 24);
        t.addChild("Face", {8, 8, 144, 144}).add<eng::Image>();
        t.addChild("Text", {0, 0, 160, 160}).add<eng::Label>("ab", 70);
        return t;
    };
    tile("InSight", 100, 0);
    tile("JustBelow", 420, 0);       // within its own size of the area: still listed
    tile("FarBelow", 2000, 0);       // left out whole
    tile("FlownBack", 2000, -1700);  // far below, but its clip brings it into sight

    runner.stepFrames(1);
    int rects = 0, texts = 0;
    for (const auto& item : runner.renderer().last.items) {
        rects += item.kind == eng::DrawItem::Kind::Rect;
        texts += item.kind == eng::DrawItem::Kind::Text;
    }
    EXPECT_EQ(rects, 6) << "two rectangles for each of three tiles";
    EXPECT_EQ(texts, 3);
}

// A tile lying well inside its scroll area has nothing far outside it, but a scroll area of
// its own still leaves out what lies far outside that.
TEST(DrawList, AScrollAreaWithinATileInSightLeavesOutWhatLiesFarOutsideIt) {
    eng::HeadlessRunner runner;
    eng::View& list = runner.runtime().root().addChild("List", {0, 0, 1080, 1920});
    list.add<eng::ScrollArea>();
    eng::View& tile = list.addChild("Tile", {400, 800, 160, 160});
    tile.drawsNearRect = true;
    tile.add<eng::Image>();
    eng::View& strip = tile.addChild("Strip", {0, 0, 160, 40});
    strip.add<eng::ScrollArea>();
    strip.addChild("Near", {0, 0, 20, 20}).add<eng::Image>();
    strip.addChild("Far", {0, 200, 20, 20}).add<eng::Image>();  // within the tile's reach
    runner.stepFrames(1);
    const auto& items = runner.renderer().last.items;
    ASSERT_EQ(items.size(), 2u) << "the tile and the near square";
    EXPECT_EQ(items[1].rect, (eng::Rect{400, 800, 20, 20}));
}

// A view drawn as one layer: a Layer item counting what its subtree draws, then those items
// exactly as without the layer, each also in its form inside the layer (the transform and
// alpha below the layer's own), which is what a picture of the layer at rest is drawn from.
TEST(DrawList, AViewDrawnAsOneLayerListsItsItemsWithTheirFormInsideIt) {
    auto build = [](bool asLayer) {
        auto runner = std::make_unique<eng::HeadlessRunner>();
        auto& rt = runner->runtime();
        eng::View& list = rt.root().addChild("List", {0, 600, 1080, 400});
        list.add<eng::ScrollArea>();
        eng::View& tile = list.addChild("Tile", {100, 100, 160, 160});
        tile.drawsAsOneLayer = asLayer;
        tile.clip.scale = 0.5f;
        tile.clip.rotation = 12;
        tile.clip.offsetX = 30;
        tile.clip.alpha = 0.5f;
        tile.add<eng::Image>(eng::Color{0, 0, 0, 0.2f}, 24);
        eng::View& found = tile.addChild("Found", {8, 8, 144, 144});
        found.clip.alpha = 0.5f;
        found.clip.rotation = 45;
        found.add<eng::Image>(eng::Color{0.1f, 0.6f, 0.3f, 0.8f}, 20);
        // Starts no layer of its own inside the tile's.
        eng::View& inner = found.addChild("Inner", {20, 20, 40, 40});
        inner.drawsAsOneLayer = asLayer;
        inner.clip.scale = 2;
        inner.add<eng::Image>();
        tile.addChild("Empty", {0, 0, 160, 160}).add<eng::Label>("", 40);
        tile.addChild("Far", {0, 3000, 20, 20}).add<eng::Image>();  // culled: far below the list
        tile.addChild("Text", {0, 0, 160, 160}).add<eng::Label>("ab", 70);
        // A layer with nothing shown in it is no layer.
        eng::View& bare = list.addChild("Bare", {300, 100, 160, 160});
        bare.drawsAsOneLayer = asLayer;
        bare.addChild("Empty", {0, 0, 160, 160}).add<eng::Label>("", 40);
        runner->stepFrames(1);
        return runner->renderer().last.items;
    };
    const std::vector<eng::DrawItem> plain = build(false), layered = build(true);
    ASSERT_EQ(plain.size(), 4u) << "the tile's rectangle, the found disc, the inner square and the text";
    ASSERT_EQ(layered.size(), plain.size() + 1);
    const eng::DrawItem& layer = layered[0];
    EXPECT_EQ(layer.kind, eng::DrawItem::Kind::Layer);
    EXPECT_EQ(layer.layerItems, 4);
    EXPECT_EQ(layer.rect, (eng::Rect{100, 700, 160, 160}));
    EXPECT_EQ(layer.transform, plain[0].transform) << "the tile's full transform";
    EXPECT_FLOAT_EQ(layer.color.a, 0.5f);
    EXPECT_TRUE(layer.hasClip);
    EXPECT_EQ(layer.clip, plain[0].clip);

    const float alphaInLayer[] = {0.2f, 0.4f, 0.5f, 1};
    for (size_t i = 0; i < plain.size(); ++i) {
        const eng::DrawItem& it = layered[i + 1];
        // As drawn without the layer, field by field.
        eng::DrawItem same = it;
        same.inLayer = {};
        same.alphaInLayer = 1;
        EXPECT_EQ(same, plain[i]) << "item " << i;
        EXPECT_EQ(it.layerItems, 0);
        EXPECT_NEAR(it.alphaInLayer, alphaInLayer[i], 1e-5f) << "item " << i;
        EXPECT_NEAR(it.color.a, layer.color.a * it.alphaInLayer, 1e-5f) << "item " << i;
        const eng::Affine whole = layer.transform * it.inLayer;
        for (eng::Vec2 p : {eng::Vec2{100, 700}, eng::Vec2{260, 860}}) {
            EXPECT_NEAR(whole.apply(p).x, it.transform.apply(p).x, 1e-3f) << "item " << i;
            EXPECT_NEAR(whole.apply(p).y, it.transform.apply(p).y, 1e-3f) << "item " << i;
        }
    }
    EXPECT_EQ(layered[1].inLayer, eng::Affine{}) << "the tile's own rectangle is the layer at rest";
    // The found disc turns about its centre inside the tile; the inner square is also doubled.
    const eng::Vec2 centre{180, 780};
    EXPECT_NEAR(layered[2].inLayer.apply(centre).x, centre.x, 1e-3f);
    EXPECT_NEAR(std::fabs(layered[2].inLayer.apply({252, 780}).y - 780), 72 * std::sin(45 * 3.14159265f / 180), 1e-2f);
    EXPECT_NEAR(layered[3].inLayer.a * layered[3].inLayer.d - layered[3].inLayer.b * layered[3].inLayer.c, 4, 1e-4f);
}

// Frames are compared item by item to tell whether anything changed: every field counts,
// a zero equals a negative zero, and the bytes between fields do not count.
TEST(DrawItem, EqualsAnotherExactlyWhenEveryFieldDoes) {
    eng::DrawItem base;
    base.kind = eng::DrawItem::Kind::Text;
    base.rect = {1, 2, 3, 4};
    base.transform = {1, 0, 0, 1, 5, 6};
    base.color = {0.1f, 0.2f, 0.3f, 0.4f};
    base.picture = "a.png";
    base.lines = {"AB", "CD"};
    base.fontSize = 40;
    base.rim.width = 0.1f;
    base.hasClip = true;
    base.clip = {0, 0, 100, 100};
    base.alphaInLayer = 0.5f;
    struct Case {
        const char* field;
        std::function<void(eng::DrawItem&)> change;
    };
    const Case cases[] = {
        {"kind", [](eng::DrawItem& it) { it.kind = eng::DrawItem::Kind::Picture; }},
        {"rect", [](eng::DrawItem& it) { it.rect.h = 5; }},
        {"transform", [](eng::DrawItem& it) { it.transform.ty = 7; }},
        {"color", [](eng::DrawItem& it) { it.color.a = 1; }},
        {"cornerRadius", [](eng::DrawItem& it) { it.cornerRadius = 2; }},
        {"outline", [](eng::DrawItem& it) { it.outline = 2; }},
        {"picture", [](eng::DrawItem& it) { it.picture = "b.png"; }},
        {"preserveAspect", [](eng::DrawItem& it) { it.preserveAspect = true; }},
        {"lines", [](eng::DrawItem& it) { it.lines.back() = "CE"; }},
        {"fontSize", [](eng::DrawItem& it) { it.fontSize = 41; }},
        {"align", [](eng::DrawItem& it) { it.align = eng::TextAlign::Left; }},
        {"rim", [](eng::DrawItem& it) { it.rim.dropAlpha = 0.6f; }},
        {"hasClip", [](eng::DrawItem& it) { it.hasClip = false; }},
        {"clip", [](eng::DrawItem& it) { it.clip.x = 1; }},
        {"layerItems", [](eng::DrawItem& it) { it.layerItems = 3; }},
        {"inLayer", [](eng::DrawItem& it) { it.inLayer.tx = 1; }},
        {"alphaInLayer", [](eng::DrawItem& it) { it.alphaInLayer = 0.25f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        eng::DrawItem other = base;
        EXPECT_EQ(other, base);
        c.change(other);
        EXPECT_NE(other, base);
        EXPECT_NE(base, other);
    }

    eng::DrawItem signedZero = base;
    signedZero.transform.b = -0.0f;
    EXPECT_EQ(signedZero, base);

    // The same fields in objects made over different bytes: what lies between them differs.
    alignas(eng::DrawItem) unsigned char zeros[sizeof(eng::DrawItem)], ones[sizeof(eng::DrawItem)];
    std::memset(zeros, 0, sizeof zeros);
    std::memset(ones, 0xff, sizeof ones);
    auto* a = new (zeros) eng::DrawItem;
    auto* b = new (ones) eng::DrawItem;
    *a = base;
    *b = base;
    EXPECT_EQ(*a, *b);
    a->~DrawItem();
    b->~DrawItem();
}
