#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/components/Toggle.h"
#include "engine/log/Log.h"
#include "engine/view/Template.h"

namespace {

// Points at things inside and outside the template, as a tile component does.
struct Wired : eng::Cloneable<Wired, eng::Behaviour> {
    eng::View* face = nullptr;
    eng::Label* caption = nullptr;
    eng::View* outside = nullptr;
    std::vector<eng::View*> parts;
    std::array<eng::Label*, 1> captions{};
    int value = 0;
    void references(eng::References& r) override { r(face, caption, outside, parts, captions); }
};

// Holds a part of a label rather than the label: a copy cannot re-point that.
struct Tinted : eng::Cloneable<Tinted, eng::Behaviour> {
    eng::View* face = nullptr;
    eng::Color* tint = nullptr;
    void references(eng::References& r) override { r(face, tint); }
};

int stalePointerLines(const eng::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        if (line.level == eng::LogLevel::Error &&
            line.text.find("still points into the template") != std::string::npos)
            ++n;
    return n;
}

}  // namespace

TEST(Template, InstantiateDeepCopiesAndRepointsReferencesIntoTheCopy) {
    eng::View board("Board");
    eng::View& elsewhere = board.addChild("Elsewhere");
    eng::Template templ = eng::makeTemplate("Tile", {1, 2, 160, 160});
    eng::View& face = templ->addChild("Face", {10, 10, 140, 140});
    eng::View& check = templ->addChild("Check");
    auto& label = face.add<eng::Label>("ab", 70);
    auto& wired = templ->add<Wired>();
    wired.face = &face;
    wired.caption = &label;
    wired.outside = &elsewhere;
    wired.parts = {&check, &elsewhere};
    wired.captions = {&label};
    wired.value = 7;
    wired.executionOrder = -3;
    auto& toggle = templ->add<eng::Toggle>();
    toggle.graphic = &check;
    int clicks = 0;
    templ->add<eng::Button>().addHandler([&] { ++clicks; });
    check.setActive(false);

    eng::View& a = eng::instantiate(templ, board);
    eng::View& b = eng::instantiate(templ, board);
    ASSERT_EQ(board.childCount(), 3u);
    EXPECT_EQ(&board.child(2), &b);
    EXPECT_EQ(a.rect, (eng::Rect{1, 2, 160, 160})) << "the template's local layout is kept";

    auto* wa = a.get<Wired>();
    ASSERT_NE(wa, nullptr);
    EXPECT_NE(wa, &wired);
    EXPECT_EQ(wa->face, a.find("Face"));
    EXPECT_EQ(wa->caption, a.find("Face")->get<eng::Label>());
    EXPECT_EQ(wa->outside, &elsewhere) << "references outside the template stay";
    EXPECT_EQ(wa->parts, (std::vector<eng::View*>{a.find("Check"), &elsewhere}));
    EXPECT_EQ(wa->captions[0], wa->caption);
    EXPECT_EQ(wa->value, 7);
    EXPECT_EQ(wa->executionOrder, -3);
    EXPECT_EQ(&wa->view(), &a);
    EXPECT_NE(b.get<Wired>()->face, wa->face);
    EXPECT_EQ(a.get<eng::Toggle>()->graphic, a.find("Check"));
    EXPECT_FALSE(a.find("Check")->activeSelf());

    a.find("Face")->get<eng::Label>()->text = "changed";
    EXPECT_EQ(label.text, "ab") << "the copy is independent of the template";
    a.get<eng::Button>()->click();
    EXPECT_EQ(clicks, 1) << "tap handlers are copied";
}

// Copy after copy of one template, its component's references changed in between without
// any view or component added or moved: each copy points at its own parts as the template
// does at the time.
TEST(Template, EachCopyPointsWhereItsTemplatePointsAtTheTime) {
    eng::View board("Board");
    eng::View& elsewhere = board.addChild("Elsewhere");
    eng::Template templ = eng::makeTemplate("Tile");
    eng::View& face = templ->addChild("Face");
    eng::View& check = templ->addChild("Check");
    auto& label = face.add<eng::Label>("ab", 70);
    auto& wired = templ->add<Wired>();
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<const char*> parts;  // by name; "" for the view outside
    };
    const Step steps[] = {
        {"first", [&] { wired.face = &face, wired.parts = {&check, &elsewhere}; }, {"Check", ""}},
        {"the same again", [] {}, {"Check", ""}},
        {"another view", [&] { wired.face = &check; }, {"Check", ""}},
        {"one more part", [&] { wired.parts.push_back(&face); }, {"Check", "", "Face"}},
        {"the same again", [] {}, {"Check", "", "Face"}},
        {"fewer parts", [&] { wired.parts = {&face}; }, {"Face"}},
        {"a part outside", [&] { wired.parts = {&elsewhere}, wired.caption = &label; }, {""}},
        {"the same again", [] {}, {""}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        eng::View& copy = eng::instantiate(templ, board);
        const auto* w = copy.get<Wired>();
        EXPECT_EQ(w->face, wired.face == &face ? copy.find("Face") : copy.find("Check"));
        EXPECT_EQ(w->caption, wired.caption ? copy.find("Face")->get<eng::Label>() : nullptr);
        ASSERT_EQ(w->parts.size(), step.parts.size());
        for (size_t i = 0; i < step.parts.size(); ++i)
            EXPECT_EQ(w->parts[i], *step.parts[i] ? copy.find(step.parts[i]) : &elsewhere) << i;
    }
}

// A copy's handler lists live in the copy's slab: each copy keeps the template's handlers
// in order, takes handlers of its own without touching the template or another copy, and
// its lists outlive the template and grow past the room kept for them.
TEST(Template, CopiedButtonsKeepTheirHandlersAndTakeTheirOwn) {
    std::vector<std::string> calls;
    auto templ = std::make_unique<eng::View>("Tile", eng::Rect{0, 0, 10, 10});
    auto& button = templ->add<eng::Button>();
    button.addHandler([&] { calls.push_back("first"); });
    button.addHandler([&] { calls.push_back("second"); });
    button.addRefusedHandler([&] { calls.push_back("refused"); });
    eng::View board("Board", eng::Rect{0, 0, 100, 100});
    eng::View& a = eng::instantiate(*templ, board);
    eng::View& b = eng::instantiate(*templ, board);
    templ.reset();

    auto* ba = a.get<eng::Button>();
    for (int i = 0; i < 3; ++i) ba->addHandler([&, i] { calls.push_back("a" + std::to_string(i)); });
    ba->click();
    ba->refuse();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "a0", "a1", "a2", "refused"}));
    calls.clear();
    b.get<eng::Button>()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(Template, AViewCanBeCopiedIntoItsOwnSubtree) {
    eng::View root("root");
    eng::View& list = root.addChild("List");
    list.addChild("Item");
    eng::instantiate(list, list);
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.child(1).name(), "List");
    EXPECT_EQ(list.child(1).childCount(), 1u);
}

// After every copy each reference is checked: one still pointing into the template is
// logged, naming the component type, once however many copies are made.
TEST(Template, ACopyStillPointingIntoTheTemplateIsLoggedOncePerComponentType) {
    eng::View board("Board");
    eng::View& elsewhere = board.addChild("Elsewhere");
    eng::Template wired = eng::makeTemplate("Wired");
    auto& w = wired->add<Wired>();
    w.face = &wired->addChild("Face");
    w.caption = &w.face->add<eng::Label>("ab", 70);
    w.outside = &elsewhere;
    eng::Template tinted = eng::makeTemplate("Tinted");
    auto& t = tinted->add<Tinted>();
    t.face = &tinted->addChild("Face");
    t.tint = &t.face->add<eng::Label>("ab", 70).color;

    eng::LogCapture log;
    eng::instantiate(wired, board);
    EXPECT_EQ(stalePointerLines(log), 0) << "references re-pointed or outside the template are fine";

    eng::View& copy = eng::instantiate(tinted, board);
    EXPECT_EQ(copy.get<Tinted>()->tint, t.tint) << "a part of a template object cannot be re-pointed";
    ASSERT_EQ(stalePointerLines(log), 1);
    EXPECT_NE(log.lines().back().text.find("Tinted"), std::string::npos) << log.lines().back().text;
    eng::instantiate(tinted, board);
    EXPECT_EQ(stalePointerLines(log), 1);
}

namespace {

// Copies another template whenever it is copied itself: a copy made while one is being made.
struct Spawner : eng::Cloneable<Spawner, eng::Behaviour> {
    eng::Template inner;
    eng::View* into = nullptr;
    Spawner() = default;
    Spawner(const Spawner& o) : Cloneable(o), inner(o.inner), into(o.into) {
        if (inner && into) eng::instantiate(inner, *into);
    }
    void references(eng::References& r) override { r(into); }
};

}  // namespace

// A copy's views, components and lists share one block of memory, yet each part keeps its own
// lifetime: parts taken out, destroyed or added in any order leave the others intact, whatever
// is allocated after them.
TEST(Template, TheViewsOfACopyLiveAndDieOnTheirOwn) {
    eng::View board("Board");
    eng::View& shelf = board.addChild("Shelf");
    eng::Template inner = eng::makeTemplate("Inner");
    inner->addChild("Dot").add<eng::Label>("in", 20);
    eng::Template tile = eng::makeTemplate("Tile");
    for (const char* name : {"A", "B", "C"}) tile->addChild(name).add<eng::Label>(name, 30);
    tile->find("B")->addChild("Deep").add<eng::Label>("deep", 10);
    auto& spawner = tile->add<Spawner>();
    spawner.inner = inner;
    spawner.into = &shelf;

    eng::View& copy = eng::instantiate(tile, board);
    ASSERT_EQ(shelf.childCount(), 1u) << "the nested copy is made";
    std::unique_ptr<eng::View> deep = copy.find("Deep")->detach();
    copy.find("A")->destroyLater();
    copy.get<Spawner>()->destroySelf();
    board.sweep();
    // Grown past the sizes the copy was made with.
    for (int i = 0; i < 5; ++i) copy.addChild("Extra" + std::to_string(i)).add<eng::Label>("x", 1);
    copy.find("C")->add<eng::Label>("second", 5);
    std::vector<eng::View*> later;
    for (int i = 0; i < 20; ++i) later.push_back(&eng::instantiate(tile, board));

    ASSERT_EQ(copy.childCount(), 7u);
    EXPECT_EQ(copy.child(0).name(), "B");
    EXPECT_EQ(copy.find("B")->get<eng::Label>()->text, "B");
    EXPECT_EQ(copy.find("C")->components().size(), 2u);
    EXPECT_EQ(copy.get<Spawner>(), nullptr);
    EXPECT_EQ(shelf.child(0).find("Dot")->get<eng::Label>()->text, "in");

    board.child(1).destroyLater();  // the copy, while the part taken out lives on
    board.sweep();
    deep->addChild("Grown").add<eng::Label>("g", 1);
    EXPECT_EQ(deep->get<eng::Label>()->text, "deep");
    EXPECT_EQ(deep->find("Grown")->get<eng::Label>()->text, "g");
    EXPECT_EQ(later.back()->find("B")->find("Deep")->get<eng::Label>()->text, "deep");
    EXPECT_EQ(shelf.childCount(), 21u);
}

// Copies are cut in turn from shared slabs, a copy bigger than one slab from several, and a
// list too big to share one gets memory of its own. A slab goes back once every part cut
// from it is gone, whichever copy it belonged to; a part kept alive keeps only its own.
TEST(Template, SlabsGoBackOnceEveryPartCutFromThemIsGone) {
    const size_t before = eng::ObjectMemory::slabsHeld();
    eng::Template big = eng::makeTemplate("Big");
    for (int i = 0; i < 300; ++i) big->addChild("Part" + std::to_string(i)).add<eng::Label>(std::to_string(i), 10);
    eng::Template wide = eng::makeTemplate("Wide");  // its list of children alone fills a quarter slab
    for (int i = 0; i < 1200; ++i) wide->addChild("W");

    auto board = std::make_unique<eng::View>("Board");
    for (int i = 0; i < 4; ++i) eng::instantiate(big, *board);
    eng::instantiate(wide, *board);
    EXPECT_GT(eng::ObjectMemory::slabsHeld(), before + 4) << "a copy of 300 labelled views spans slabs";
    std::unique_ptr<eng::View> kept = board->child(0).find("Part150")->detach();
    board.reset();
    EXPECT_LE(eng::ObjectMemory::slabsHeld(), before + 2) << "the current slab and the kept part's";

    EXPECT_EQ(kept->get<eng::Label>()->text, "150");
    eng::View& copy = eng::instantiate(wide, *kept);
    EXPECT_EQ(copy.childCount(), 1200u);
    kept.reset();
    EXPECT_LE(eng::ObjectMemory::slabsHeld(), before + 1);
}

namespace {

// A tree as copied: each view's name, its live components' count and its children.
std::string shapeOf(const eng::View& v) {
    std::string out = v.name() + std::to_string(std::count_if(v.components().begin(), v.components().end(),
                                                              [](auto& c) { return !c->destroyed(); }));
    std::string inner;
    for (auto& ch : v.children())
        if (!ch->destroyPending()) inner += (inner.empty() ? "" : ",") + shapeOf(*ch);
    return inner.empty() ? out : out + "(" + inner + ")";
}

}  // namespace

// What was read of a template serves its next copies; any change of it since, made in any
// way, between copies of other templates or not, shows in the next copy.
TEST(Template, EachCopyFollowsItsTemplateAsItIsNow) {
    struct Case {
        const char* change;
        void (*apply)(eng::View& templ, eng::View& elsewhere, std::unique_ptr<eng::View>& kept);
    };
    const Case cases[] = {
        {"none", [](eng::View&, eng::View&, std::unique_ptr<eng::View>&) {}},
        {"a tree elsewhere changed", [](eng::View&, eng::View& e, std::unique_ptr<eng::View>&) { e.addChild("X"); }},
        {"a component added", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) { t.find("A")->add<eng::Label>("a", 1); }},
        {"a component removed", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) { t.find("B")->get<eng::Label>()->destroySelf(); }},
        {"a view added", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) { t.find("B")->addChild("D"); }},
        {"a view marked for removal", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) { t.find("A")->destroyLater(); }},
        {"views reordered", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) { t.find("B")->setSiblingIndex(0); }},
        {"a view taken out", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>& k) { k = t.find("C")->detach(); }},
        {"swept", [](eng::View& t, eng::View&, std::unique_ptr<eng::View>&) {
             t.find("C")->destroyLater();
             t.get<eng::Label>()->destroySelf();
             t.sweep();
         }},
    };
    for (const Case& c : cases) {
        eng::View board("Board");
        eng::View& elsewhere = board.addChild("Elsewhere");
        eng::Template templ = eng::makeTemplate("Tile");
        templ->add<eng::Label>("t", 1);
        templ->addChild("A").add<eng::Label>("a", 1);
        templ->addChild("B").add<eng::Label>("b", 1);
        templ->find("B")->addChild("C").add<eng::Label>("c", 1);
        eng::Template other = eng::makeTemplate("Other");
        other->addChild("O");
        eng::Template third = eng::makeTemplate("Third");
        eng::instantiate(templ, board);
        eng::instantiate(templ, board);
        std::unique_ptr<eng::View> kept;
        c.apply(*templ, elsewhere, kept);
        EXPECT_EQ(shapeOf(eng::instantiate(templ, board)), shapeOf(*templ)) << c.change;
        // Other templates copied in between (the third one displaces what was read of the
        // first), each time after one more change.
        for (const eng::Template& between : {other, third}) {
            eng::instantiate(between, board);
            templ->addChild("E").add<eng::Label>("e", 1);
            EXPECT_EQ(shapeOf(eng::instantiate(templ, board)), shapeOf(*templ)) << c.change;
        }
        EXPECT_EQ(shapeOf(eng::instantiate(other, board)), "Other0(O0)");
    }
}
