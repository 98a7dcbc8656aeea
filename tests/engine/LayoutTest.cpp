#include <gtest/gtest.h>

#include "engine/components/GridLayout.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"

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
