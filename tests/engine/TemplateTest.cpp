#include <gtest/gtest.h>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/components/Toggle.h"
#include "engine/view/Template.h"

namespace {

// Points at things inside and outside the template, as a tile component does.
struct Wired : eng::Cloneable<Wired, eng::Behaviour> {
    eng::View* face = nullptr;
    eng::Label* caption = nullptr;
    eng::View* outside = nullptr;
    int value = 0;
    void remap(const eng::CloneMap& m) override {
        face = m(face);
        caption = m(caption);
        outside = m(outside);
    }
};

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

TEST(Template, AViewCanBeCopiedIntoItsOwnSubtree) {
    eng::View root("root");
    eng::View& list = root.addChild("List");
    list.addChild("Item");
    eng::instantiate(list, list);
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_EQ(list.child(1).name(), "List");
    EXPECT_EQ(list.child(1).childCount(), 1u);
}
