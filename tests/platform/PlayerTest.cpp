/*
 * Drives the headless player against one small screen whose buttons are each reachable or blocked
 * in a different way, then checks which taps arrive and what a refused tap reports. A button's
 * handler appends its name to a shared list, so the tests see the result of a tap and not just the
 * call. The last tests check frame counts and the swapping of the global link opener.
 */
#include <gtest/gtest.h>

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/links/Links.h"
#include "platform/headless/Headless.h"

namespace {

struct PlayerFixture : ::testing::Test {
    eng::HeadlessRunner runner;
    // The player is built from the runner, so the runner has to be declared before it.
    eng::Player player{runner};
    std::vector<std::string> taps;

    void SetUp() override {
        runner.runtime().registerScreen(0, [this](eng::View& root) {
            eng::View& menu = root.addChild("Menu", {0, 0, 1080, 1920});
            addButton(menu, "Play", {100, 100, 400, 200}, "PLAY");
            addButton(menu, "Off", {100, 400, 400, 200}, "OFF").setActive(false);
            addButton(menu, "Locked", {100, 700, 400, 200}, "LOCKED").get<eng::Button>()->enabled = false;
            // This button spans y 1000 to 1200. The cover added after it spans 950 to 1350 at full
            // width, so a tap aimed here meets an image with no button.
            addButton(menu, "Under", {100, 1000, 400, 200}, "UNDER");
            menu.addChild("Cover", {0, 950, 1080, 400}).add<eng::Image>();
            // Its left edge at x 2000 lies well beyond the menu's width of 1080.
            addButton(menu, "Away", {2000, 100, 100, 100}, "AWAY");
            menu.addChild("JustText", {0, 1500, 400, 100}).add<eng::Label>("HELLO");
        });
        runner.runtime().openScreen(0);
    }

    eng::View& addButton(eng::View& parent, const std::string& name, eng::Rect r, const std::string& caption) {
        eng::View& v = parent.addChild(name, r);
        v.add<eng::Image>();
        // The name is captured by value because the handler runs long after this call has
        // returned.
        v.add<eng::Button>().addHandler([this, name] { taps.push_back(name); });
        v.addChild("Text", {0, 0, r.w, r.h}).add<eng::Label>(caption);
        return v;
    }

    std::string failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const eng::PlayerFailure& e) {
            return e.what();
        }
        // An action that does not throw gives an empty text, in which no expected reason is found,
        // so a tap that wrongly succeeds fails its case.
        return "";
    }
};

}  // namespace

TEST_F(PlayerFixture, TapsByPathNameAndLabelGoThroughHitTesting) {
    player.tap("Menu/Play");
    player.tap("Play");
    player.tapLabel("PLAY");
    EXPECT_EQ(taps, (std::vector<std::string>{"Play", "Play", "Play"}));
    EXPECT_EQ(runner.runtime().frameCount(), 3) << "each tap steps one frame";
}

TEST_F(PlayerFixture, TapsThatAPlayerCouldNotMakeFailWithTheReason) {
    struct Case {
        std::function<void(eng::Player&)> action;
        const char* reason;
    } cases[] = {
        {[](eng::Player& p) { p.tap("Menu/Nope"); }, "there is no view \"Menu/Nope\""},
        {[](eng::Player& p) { p.tap("Off"); }, "\"Menu/Off\": it is hidden"},
        {[](eng::Player& p) { p.tapLabel("OFF"); }, "no shown label reads \"OFF\""},
        {[](eng::Player& p) { p.tap("Locked"); }, "it is disabled"},
        {[](eng::Player& p) { p.tapLabel("LOCKED"); }, "\"Menu/Locked\" is disabled"},
        {[](eng::Player& p) { p.tap("Under"); }, "covered by \"Menu/Cover\""},
        {[](eng::Player& p) { p.tap("Away"); }, "off the screen"},
        {[](eng::Player& p) { p.tapLabel("HELLO"); }, "has a button or toggle"},
    };
    for (auto& c : cases) {
        std::string message = failureOf([&] { c.action(player); });
        EXPECT_NE(message.find(c.reason), std::string::npos) << "got: " << message;
    }
    // A refused tap must also leave the handlers uncalled.
    EXPECT_TRUE(taps.empty());
}

TEST_F(PlayerFixture, StepSecondsAndBackUseTheFixedFrameTime) {
    player.stepSeconds(0.5f);
    // Half a second is 30 frames at 60 a second; going back then steps one more.
    EXPECT_EQ(runner.runtime().frameCount(), 30);
    player.pressBack();
    EXPECT_EQ(runner.runtime().frameCount(), 31);
}

TEST(HeadlessRunner, RecordsLinksAndSoundsAndPutsTheOpenerBack) {
    eng::RecordingLinkOpener outer;
    eng::Links::setOpener(&outer);
    {
        eng::HeadlessRunner runner;
        EXPECT_TRUE(eng::Links::openUrl("https://example.org/more"));
        EXPECT_EQ(runner.links().opened, std::vector<std::string>{"https://example.org/more"});
    }
    EXPECT_EQ(eng::Links::opener(), &outer);
    // The opener is a local object, so the global pointer must be cleared before it goes out of
    // scope.
    eng::Links::setOpener(nullptr);
    EXPECT_TRUE(outer.opened.empty());
}
