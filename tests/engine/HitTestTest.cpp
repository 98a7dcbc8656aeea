/*
 * Checks which view a point on the screen reaches and what a tap there sets off. The tests build
 * small view trees under the runtime's root or overlay root, then ask hitTest for the button
 * reached, tapAt to deliver a tap, or topViewAt for the uppermost view. Handlers record the names
 * of tapped buttons, so a test can compare both the returned view and the effect. Wheel and drag
 * input goes through the runner's queue instead and takes effect when a frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/components/Toggle.h"
#include "platform/headless/Headless.h"

namespace {

// The runner must stay declared before rt, which is a reference into it and is bound during member
// initialisation.
struct HitFixture : ::testing::Test {
    eng::HeadlessRunner runner;
    eng::Runtime& rt = runner.runtime();
    std::vector<std::string> taps;

    eng::View& button(eng::View& parent, const std::string& name, eng::Rect r) {
        eng::View& v = parent.addChild(name, r);
        v.add<eng::Image>(eng::Color::white());
        // The name is captured by value because the handler outlives this call, while taps is
        // reached through the fixture.
        v.add<eng::Button>().addHandler([this, name] { taps.push_back(name); });
        return v;
    }
};

}  // namespace

TEST_F(HitFixture, TheTopmostButtonTakesTheTapAndItsLabelPassesItOn) {
    button(rt.root(), "Under", {0, 0, 500, 500});
    eng::View& over = button(rt.root(), "Over", {100, 100, 200, 200});
    over.addChild("Text", {0, 0, 200, 200}).add<eng::Label>("PLAY");
    eng::View& caption = over.addChild("Icon", {20, 20, 50, 50});
    caption.add<eng::Image>();  // a raycast image below a button hands the tap up

    EXPECT_EQ(rt.tapAt({150, 150}), &over);
    EXPECT_EQ(rt.tapAt({130, 130}), &over);
    // Over spans 100 to 300 on both axes, so (50, 50) misses it and falls to Under, the root's
    // first child.
    EXPECT_EQ(rt.tapAt({50, 50}), &rt.root().child(0));
    EXPECT_EQ(rt.tapAt({700, 700}), nullptr);
    EXPECT_EQ(taps, (std::vector<std::string>{"Over", "Over", "Under"}));
}

TEST_F(HitFixture, CoveringWindowsDisabledButtonsAndPlainImagesSwallowTaps) {
    eng::View& b = button(rt.root(), "Play", {0, 0, 400, 400});
    eng::View& window = rt.overlayRoot().addChild("Window", {0, 0, 1080, 1920});
    window.add<eng::Image>(eng::Color{0, 0, 0, 0.5f});
    // The window has an image but no button, so it stops the search with no result even though it
    // is half transparent.
    EXPECT_EQ(rt.hitTest({10, 10}), nullptr);
    EXPECT_EQ(rt.tapAt({10, 10}), nullptr);
    EXPECT_EQ(rt.topViewAt({10, 10}), &window);

    window.get<eng::Image>()->raycastTarget = false;
    EXPECT_EQ(rt.hitTest({10, 10}), &b);

    window.setActive(false);
    b.get<eng::Button>()->enabled = false;
    EXPECT_EQ(rt.hitTest({10, 10}), &b) << "reached, but disabled";
    EXPECT_EQ(rt.tapAt({10, 10}), nullptr);
    EXPECT_TRUE(taps.empty());
}

TEST_F(HitFixture, HiddenAndFadedViewsTakeNoTaps) {
    button(rt.root(), "Back", {0, 0, 400, 400});
    eng::View& front = button(rt.root(), "Front", {0, 0, 400, 400});
    front.clip.alpha = 0;
    EXPECT_EQ(rt.tapAt({10, 10})->name(), "Back");
    // Full alpha is restored first, so the next miss can come only from the view being inactive.
    front.clip.alpha = 1;
    front.setActive(false);
    EXPECT_EQ(rt.tapAt({10, 10})->name(), "Back");
}

TEST_F(HitFixture, ClipTransformsMoveWhereAViewTakesTaps) {
    eng::View& b = button(rt.root(), "Moved", {0, 0, 100, 100});
    b.clip.offsetX = 500;
    EXPECT_EQ(rt.hitTest({50, 50}), nullptr);
    EXPECT_EQ(rt.hitTest({550, 50}), &b);
    // With the offset back at zero, (50, 50) is the button's centre again, leaving the zero scale
    // as the only reason to miss.
    b.clip.offsetX = 0;
    b.clip.scale = 0;
    EXPECT_EQ(rt.hitTest({50, 50}), nullptr) << "scaled to nothing";
}

TEST_F(HitFixture, AScrollAreaLimitsTapsToItsBoxAndScrollsItsChildren) {
    eng::View& area = rt.root().addChild("List", {0, 100, 1080, 400});
    auto& scroll = area.add<eng::ScrollArea>();
    for (int i = 0; i < 10; ++i) button(area, "Item" + std::to_string(i), {0, i * 100.0f, 1080, 100});
    // Layout measures the content, ten rows of 100, before any frame has run.
    rt.layout();
    EXPECT_FLOAT_EQ(scroll.contentHeight, 1000);
    EXPECT_EQ(rt.hitTest({10, 650}), nullptr) << "Item5 lies below the area's box";

    runner.input().queue.push_back({eng::InputEvent::Kind::Wheel, {10, 150}, 250});
    runner.stepFrames(1);
    EXPECT_FLOAT_EQ(scroll.offset, 250);
    EXPECT_EQ(rt.hitTest({10, 150})->name(), "Item3") << "content y = 150 - 100 + 250";

    // The offset stops at content height less box height: 1000 - 400 = 600.
    runner.input().queue.push_back({eng::InputEvent::Kind::Wheel, {10, 150}, 5000});
    runner.stepFrames(1);
    EXPECT_FLOAT_EQ(scroll.offset, 600) << "no further than the content's end";
    // One frame takes the whole gesture in queue order; moving from y 300 to 400 lowers the offset
    // by 100.
    runner.input().queue.push_back({eng::InputEvent::Kind::DragStart, {10, 300}, 0});
    runner.input().queue.push_back({eng::InputEvent::Kind::Drag, {10, 400}, 0});
    runner.input().queue.push_back({eng::InputEvent::Kind::DragEnd, {10, 400}, 0});
    runner.stepFrames(1);
    EXPECT_FLOAT_EQ(scroll.offset, 500) << "dragging down shows earlier items";
}

TEST_F(HitFixture, ATapFlipsAToggleAndShowsItsGraphic) {
    eng::View& v = rt.root().addChild("Sound", {0, 0, 200, 100});
    eng::View& check = v.addChild("Check");
    auto& t = v.add<eng::Toggle>();
    t.graphic = &check;
    std::vector<bool> heard;
    t.onValueChanged.push_back([&](bool on) { heard.push_back(on); });
    EXPECT_EQ(rt.tapAt({50, 50}), &v);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(check.activeSelf());
    // The toggle started on and the tap turned it off. This call turns it on silently, so the
    // set(true) below changes nothing and heard keeps its single false.
    t.setWithoutNotify(true);
    EXPECT_TRUE(check.activeSelf());
    t.set(true);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "only real changes notify";
}
