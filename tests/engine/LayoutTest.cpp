#include <gtest/gtest.h>

#include <cmath>

#include "engine/components/GridLayout.h"
#include "engine/components/ScrollArea.h"
#include "engine/screen/LayoutPass.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"
#include "platform/headless/Headless.h"

TEST(GridLayout, PlacesShownChildrenRowByRowCentredFromTheTop) {
    struct Case {
        int columns, children;
        float cell;
        std::vector<eng::Vec2> expected;  // top-left corners of the first, second and last child
    } cases[] = {
        // 6 of 160 with 10 between: 1010 wide, left edge at 35 in a 1080 view.
        {6, 8, 160, {{35, 0}, {205, 0}, {205, 170}}},
        // 4 of 240: 990 wide, left 45.
        {4, 9, 240, {{45, 0}, {295, 0}, {45, 500}}},
        // fewer children than columns: the one row is centred on its own width
        {6, 2, 160, {{375, 0}, {545, 0}, {545, 0}}},
    };
    for (auto& c : cases) {
        eng::Runtime rt;
        eng::View& grid = rt.root().addChild("Grid", {0, 300, 1080, 1200});
        auto& g = grid.add<eng::GridLayout>();
        g.columns = c.columns;
        g.cellSize = {c.cell, c.cell};
        eng::View& hidden = grid.addChild("Hidden", {1, 2, 3, 4});
        hidden.setActive(false);
        QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
        for (int i = 0; i < c.children; ++i) grid.addChild("T" + std::to_string(i));
        QUILLMERE_FALSE_RESTRICT_ON
        rt.layout();
        auto corner = [&](size_t i) { return eng::Vec2{grid.child(i).rect.x, grid.child(i).rect.y}; };
        EXPECT_EQ(corner(1), c.expected[0]) << c.columns << "x" << c.children;
        EXPECT_EQ(corner(2), c.expected[1]) << c.columns << "x" << c.children;
        EXPECT_EQ(corner(grid.childCount() - 1), c.expected[2]) << c.columns << "x" << c.children;
        EXPECT_EQ(grid.child(1).rect.w, c.cell);
        EXPECT_EQ(hidden.rect, (eng::Rect{1, 2, 3, 4})) << "an inactive child takes no cell";
    }
}

namespace {

// A grid of `count` children, three to a row of 100 with 10 between, gliding a quarter of a
// second; the test steps frames of 1/60 s. Nothing in it is drawn, so only the glide itself
// can keep the game awake.
struct GlideGrid {
    eng::HeadlessRunner runner;
    eng::Runtime& rt = runner.runtime();
    eng::View* grid = nullptr;
    explicit GlideGrid(int count) {
        grid = &rt.root().addChild("Grid", {0, 0, 320, 1000});
        auto& g = grid->add<eng::GridLayout>();
        g.columns = 3;
        g.cellSize = {100, 100};
        g.glideSeconds = 0.25f;
        QUILLMERE_FALSE_RESTRICT_OFF
        for (int i = 0; i < count; ++i) grid->addChild("T" + std::to_string(i));
        QUILLMERE_FALSE_RESTRICT_ON
        rt.step(1.0f / 60);
    }
    eng::View& at(size_t i) { return grid->child(i); }
    eng::Vec2 drawn(size_t i) { return at(i).screenRect().centre(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step(1.0f / 60);
    }
};

}  // namespace

TEST(GridLayout, ChildrenThatLoseTheirCellGlideThereFromWhereTheyAreDrawn) {
    GlideGrid g(6);
    const eng::Vec2 cell1 = g.drawn(1), cell2 = g.drawn(2), cell3 = g.drawn(3);
    g.at(0).setActive(false);
    g.rt.layout();
    // The layout's place is the new cell at once; the drawing starts from the old one.
    EXPECT_EQ(g.at(3).rect.x, 220);
    EXPECT_EQ(g.drawn(3), cell3);
    g.frames(5);
    const eng::Vec2 mid = g.drawn(3);
    EXPECT_GT(mid.y, cell2.y - 1e-3f);
    EXPECT_LT(mid.y, cell3.y);
    EXPECT_EQ(g.rt.restFor(), 0) << "a glide keeps the frames coming";

    // Another leaves mid-way: the glide turns from where the child is drawn, without a jump.
    g.at(1).setActive(false);
    g.rt.layout();
    EXPECT_EQ(g.drawn(3), mid);
    EXPECT_EQ(g.at(3).rect.x, 110);
    g.frames(15);
    EXPECT_EQ(g.drawn(3), cell1);
    EXPECT_FALSE(g.at(3).motion.gliding);
    g.frames(1);
    EXPECT_GT(g.rt.restFor(), 0) << "the game rests once the glide is over";
}

TEST(GridLayout, AReorderJumpsAndStopsAGlide) {
    GlideGrid g(6);
    g.at(0).setActive(false);
    g.frames(3);
    ASSERT_TRUE(g.at(4).motion.gliding);
    g.at(5).setSiblingIndex(1);
    g.rt.layout();
    for (size_t i = 0; i < g.grid->childCount(); ++i) {
        EXPECT_FALSE(g.at(i).motion.gliding) << i;
        EXPECT_EQ(g.at(i).screenRect(), g.at(i).rect) << i;
    }
}

TEST(GridLayout, WholeRowsRestTheScrollOnRowsAndEaseBackWhenRowsGo) {
    struct Case {
        float cell, height, top;  // the padding above (and below) the rows
    } cases[] = {{160, 1010, 0}, {240, 1010, 10}, {160, 1020, 5}, {240, 1000, 5}};
    for (const Case& c : cases) {
        eng::Runtime rt;
        eng::View& grid = rt.root().addChild("Grid", {0, 0, 1080, c.height});
        auto& area = grid.add<eng::ScrollArea>();
        auto& g = grid.add<eng::GridLayout>();
        g.cellSize = {c.cell, c.cell};
        g.columns = 4;
        g.wholeRows = true;
        QUILLMERE_FALSE_RESTRICT_OFF
        for (int i = 0; i < 40; ++i) grid.addChild("T" + std::to_string(i));
        QUILLMERE_FALSE_RESTRICT_ON
        rt.layout();
        const float pitch = c.cell + 10;
        EXPECT_FLOAT_EQ(grid.child(0).rect.y, c.top) << c.cell << " in " << c.height;
        EXPECT_FLOAT_EQ(area.restStep, pitch);
        EXPECT_FLOAT_EQ(area.clipInset, c.top) << "the band shown starts and ends with the rows";
        EXPECT_FLOAT_EQ(area.contentHeight, 10 * pitch - 10 + 2 * c.top);
        // At the end of the content the last row ends as far above the bottom as the first
        // starts below the top.
        eng::LayoutPass::wheel(grid, 1e6f);
        rt.layout();
        EXPECT_FLOAT_EQ(std::fmod(area.offset, pitch), 0) << c.cell << " in " << c.height;
        EXPECT_FLOAT_EQ(grid.child(39).screenRect().y + c.cell, c.height - c.top);

        // The last row goes: the content eases down to the new end instead of jumping.
        const float end = area.offset;
        for (int i = 36; i < 40; ++i) grid.child(static_cast<size_t>(i)).setActive(false);
        rt.step(1.0f / 60);
        rt.step(1.0f / 60);
        EXPECT_GT(area.offset, end - pitch);
        EXPECT_LT(area.offset, end);
        for (int i = 0; i < 20; ++i) rt.step(1.0f / 60);
        EXPECT_FLOAT_EQ(area.offset, end - pitch);
    }
}
