#include <gtest/gtest.h>

#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"

using eng::View;

namespace {

std::string order(const View& parent) {
    std::string s;
    for (auto& c : parent.children()) s += c->name();
    return s;
}

View& withChildren(View& parent, const std::string& names) {
    for (char c : names) parent.addChild(std::string(1, c));
    return parent;
}

}  // namespace

TEST(View, SetSiblingIndexShiftsTheOthersLikeRemoveAndInsert) {
    struct Case {
        int from, to;
        const char* expected;
    } cases[] = {
        {0, 3, "BCDAE"}, {3, 0, "DABCE"}, {2, 2, "ABCDE"}, {4, 0, "EABCD"},
        {0, 4, "BCDEA"}, {1, 99, "ACDEB"}, {3, -5, "DABCE"},
    };
    for (auto& c : cases) {
        View root("root");
        withChildren(root, "ABCDE");
        View& moved = root.child(static_cast<size_t>(c.from));
        moved.setSiblingIndex(c.to);
        EXPECT_EQ(order(root), c.expected) << c.from << " -> " << c.to;
        EXPECT_EQ(&moved, &root.child(static_cast<size_t>(moved.siblingIndex())));
    }
}

TEST(View, FindSearchesDepthFirstBelowAndIncludesInactiveViews) {
    View root("Board");
    View& grid = root.addChild("Grid");
    View& hidden = grid.addChild("Hidden");
    hidden.setActive(false);
    View& deep = hidden.addChild("Tile");
    root.addChild("Tile");  // a later sibling of Grid: depth first finds the deep one first
    hidden.add<eng::Label>("x");

    EXPECT_EQ(root.find("Tile"), &deep);
    EXPECT_EQ(root.find("Board"), nullptr) << "find looks below the view only";
    EXPECT_EQ(root.find("Nope"), nullptr);
    EXPECT_EQ(root.findPath("Grid/Hidden/Tile"), &deep);
    EXPECT_EQ(root.findPath("Grid/Tile"), nullptr) << "a path names direct children";
    EXPECT_EQ(deep.path(), "Grid/Hidden/Tile");

    EXPECT_EQ(root.getInChildren<eng::Label>(), hidden.get<eng::Label>());
    EXPECT_EQ(root.getInChildren<eng::Label>(true), nullptr);
    std::vector<eng::Label*> all;
    root.getAllInChildren(all, true);
    EXPECT_TRUE(all.empty());
    EXPECT_FALSE(deep.activeInHierarchy());
    EXPECT_TRUE(deep.activeSelf());
}

TEST(View, DestroyedComponentsAreNotFoundAndGoOnSweep) {
    View root("root");
    auto& b = root.add<eng::Button>();
    View& child = root.addChild("child");
    b.destroySelf();
    child.destroyLater();
    EXPECT_EQ(root.get<eng::Button>(), nullptr);
    EXPECT_EQ(root.childCount(), 1u);
    root.sweep();
    EXPECT_TRUE(root.components().empty());
    EXPECT_EQ(root.childCount(), 0u);
}

TEST(View, WorldPositionIsTheCentreInWorldUnitsAndCanBeSet) {
    View root("root", {0, 0, 1080, 1920});
    View& panel = root.addChild("Panel", {100, 200, 400, 400});
    View& tile = panel.addChild("Tile", {50, 60, 100, 80});
    EXPECT_EQ(tile.screenRect(), (eng::Rect{150, 260, 100, 80}));
    EXPECT_FLOAT_EQ(tile.worldPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(tile.worldPosition().y, 3.0f);
    tile.clip.offsetX = 100;
    EXPECT_FLOAT_EQ(tile.worldPosition().x, 3.0f);

    tile.setWorldPosition({5, 7});
    EXPECT_FLOAT_EQ(tile.worldPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(tile.worldPosition().y, 7.0f);
    EXPECT_FLOAT_EQ(tile.rect.w, 100.0f) << "moving keeps the size";
}

TEST(View, DetachHandsTheViewOver) {
    View root("root");
    withChildren(root, "ABC");
    auto b = root.child(1).detach();
    EXPECT_EQ(order(root), "AC");
    EXPECT_EQ(b->parent(), nullptr);
    root.addChild(std::move(b));
    EXPECT_EQ(order(root), "ACB");
}
