/*
 * Checks the view tree: the order and ownership of children, searches for views and components,
 * delayed destruction, and world positions. Each test builds its own small tree from a root on the
 * stack, changes it through View's methods and reads the result back through the same public
 * interface. Destruction runs in two steps, a mark first and then sweep() on the root, so the
 * tests look at the tree on both sides of that call. Order tests reduce the children to one string
 * of names, so a wrong order shows whole in the failure message.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/view/Template.h"
#include "engine/view/View.h"

using eng::View;

namespace {

// Joins the names without a separator, which stays unambiguous only while each name is a single
// letter, as withChildren gives them.
std::string order(const View& parent) {
    std::string s;
    for (auto& c : parent.children()) s += c->name();
    return s;
}

// A game type under an engine kind, and one with no kind of its own.
struct Caption : eng::Cloneable<Caption, eng::Label> {};
// Two steps away from Label, so a lookup by base type has to climb more than one level to match
// it.
struct Headline : eng::Cloneable<Headline, Caption> {};
struct Marker : eng::Cloneable<Marker> {};

View& withChildren(View& parent, const std::string& names) {
    for (char c : names) parent.addChild(std::string(1, c));
    return parent;
}

}  // namespace

// The target counts positions after the view has been taken out. For {0, 3}, removing A leaves
// BCDE, and inserting at 3 gives BCDAE. Targets past either end clamp: 99 puts B last, -5 puts D
// first.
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
        // The reference is kept across the move: reordering must shift the same object, not
        // replace it, and its siblingIndex() must lead back to it.
        View& moved = root.child(static_cast<size_t>(c.from));
        moved.setSiblingIndex(c.to);
        EXPECT_EQ(order(root), c.expected) << c.from << " -> " << c.to;
        EXPECT_EQ(&moved, &root.child(static_cast<size_t>(moved.siblingIndex())));
    }
}

// The board's shuffle: every child in turn moved to a drawn position. The batch must end in
// the order the single moves give, whatever the targets (out of range ones clamp).
TEST(View, MoveChildrenEndsInTheOrderOfTheSameMovesOneAtATime) {
    // A fixed seed, so a failing order comes back on the next run.
    std::mt19937 rng(7);
    struct Case {
        const char* what;
        int children;
        int lowest, highest;  // targets drawn from this range
    } cases[] = {
        {"none", 0, 0, 0},          {"one", 1, -3, 3},        {"two", 2, 0, 1},
        {"a board", 79, 0, 78},     {"out of range", 40, -10, 60},
        {"a big board", 3000, 0, 2999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uniform_int_distribution<int> pick(c.lowest, c.highest);
        std::vector<int> targets;
        // One target for each child, in index order, as moveChildren takes them.
        for (int i = 0; i < c.children; ++i) targets.push_back(pick(rng));
        View one("one"), batch("batch");
        for (int i = 0; i < c.children; ++i) {
            one.addChild(std::to_string(i));
            batch.addChild(std::to_string(i));
        }
        // Index i is looked up in the order the earlier moves left, not in the starting order.
        // With two children and targets 1, 0, the first move gives "10"; the second then takes the
        // view now at 1, which is "0" again, and puts it back in front, ending in "01". The batch
        // has to reproduce this.
        for (int i = 0; i < c.children; ++i) one.child(static_cast<size_t>(i)).setSiblingIndex(targets[static_cast<size_t>(i)]);
        batch.moveChildren(targets);
        // A differing count must stop the test here, since the loop below indexes both views by
        // the count of one.
        ASSERT_EQ(batch.childCount(), one.childCount());
        for (size_t i = 0; i < one.childCount(); ++i) {
            ASSERT_EQ(batch.child(i).name(), one.child(i).name()) << "at " << i;
            EXPECT_EQ(batch.child(i).parent(), &batch);
        }
    }
}

// A numbered name replaces the whole name, whatever it held.
TEST(View, ANumberedNameIsThePrefixAndTheNumberAlone) {
    // The old name is set first, so leftovers of it would show in the result. The long one covers
    // a string that has outgrown its inline storage, and the last case an empty prefix with a
    // negative number.
    const struct {
        const char* before;
        const char* prefix;
        long long number;
        const char* after;
    } cases[] = {
        {"TextTile", "Tile", 0, "Tile0"},
        {"ImageTile", "Photo", 4006, "Photo4006"},
        {"A name longer than a short string keeps in place", "Tile", 12, "Tile12"},
        {"", "", -3, "-3"},
    };
    for (const auto& c : cases) {
        View v(c.before);
        v.setName(c.prefix, c.number);
        EXPECT_EQ(v.name(), c.after);
    }
}

// The tree is Board > Grid > Hidden > Tile, with a second Tile directly under Board. Hidden is
// inactive and carries the only label, so one tree serves for name search, paths and component
// search.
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
    // The path leaves out the root's own name, so handing it to root.findPath() leads back to the
    // same view.
    EXPECT_EQ(deep.path(), "Grid/Hidden/Tile");

    EXPECT_EQ(root.getInChildren<eng::Label>(), hidden.get<eng::Label>());
    // With true the search passes over inactive views, and Hidden holds the only label.
    EXPECT_EQ(root.getInChildren<eng::Label>(true), nullptr);
    std::vector<eng::Label*> all;
    root.getAllInChildren(all, true);
    EXPECT_TRUE(all.empty());
    // The tile's own flag is still on; it is inactive only through Hidden above it.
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
    // A child marked by destroyLater() still counts until the sweep, while a destroyed component
    // is already gone for get().
    EXPECT_EQ(root.childCount(), 1u);
    root.sweep();
    EXPECT_TRUE(root.components().empty());
    EXPECT_EQ(root.childCount(), 0u);
}

// A view remembers which kinds it holds, to pass over those without; every way a component
// comes or goes must keep that right, or searches miss what is there.
TEST(View, ComponentsAreFoundHoweverTheyCameAndAfterOthersGo) {
    // Button and Caption sit on the template's top view and Marker on a child, so the copy must
    // know its kinds at both levels without add() having been called on it.
    auto templ = eng::makeTemplate("T");
    templ->add<eng::Button>();
    templ->add<Caption>();
    templ->addChild("Inner").add<Marker>();
    View root("root");
    View& copy = eng::instantiate(templ, root);
    EXPECT_NE(copy.get<eng::Button>(), nullptr);
    EXPECT_NE(copy.get<Caption>(), nullptr);
    EXPECT_NE(copy.get<eng::Label>(), nullptr);
    EXPECT_NE(copy.getInChildren<Marker>(), nullptr);
    std::vector<eng::Label*> labels;
    root.getAllInChildren(labels);
    // Caption is the one label here: it is listed once under its base kind, and the button beside
    // it is not listed.
    EXPECT_EQ(labels.size(), 1u);

    // The caption swept away, the button stays; a label added afterwards is found again.
    copy.get<Caption>()->destroySelf();
    // Sweeping the root also clears components of views below it, here those of the copy.
    root.sweep();
    EXPECT_EQ(copy.get<eng::Label>(), nullptr);
    EXPECT_NE(copy.get<eng::Button>(), nullptr);
    auto& late = copy.add<eng::Label>();
    EXPECT_EQ(copy.get<eng::Label>(), &late);
    EXPECT_EQ(copy.get<Caption>(), nullptr) << "a plain label is no caption";

    // A type below a game type is found as either.
    auto& headline = root.addChild("H").add<Headline>();
    EXPECT_EQ(headline.view().get<Caption>(), &headline);
    EXPECT_EQ(headline.view().get<Headline>(), &headline);
    EXPECT_EQ(headline.view().get<eng::Label>(), &headline);
}

// Tile's corner on screen is 100 + 50 = 150 and 200 + 60 = 260. Half its size more gives the
// centre (200, 300), which is (2, 3) in world units, so 100 screen units make one world unit and y
// keeps its direction.
TEST(View, WorldPositionIsTheCentreInWorldUnitsAndCanBeSet) {
    View root("root", {0, 0, 1080, 1920});
    View& panel = root.addChild("Panel", {100, 200, 400, 400});
    View& tile = panel.addChild("Tile", {50, 60, 100, 80});
    EXPECT_EQ(tile.screenRect(), (eng::Rect{150, 260, 100, 80}));
    EXPECT_FLOAT_EQ(tile.worldPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(tile.worldPosition().y, 3.0f);
    // The clip offset moves the centre from 200 to 300 without touching rect. It stays set below,
    // so setWorldPosition() has to allow for it if 5 is to be read back.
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
    // The caller now owns B, which has no parent until it is moved into addChild(). It comes back
    // as the last child, not in its old place.
    auto b = root.child(1).detach();
    EXPECT_EQ(order(root), "AC");
    EXPECT_EQ(b->parent(), nullptr);
    root.addChild(std::move(b));
    EXPECT_EQ(order(root), "ACB");
}
