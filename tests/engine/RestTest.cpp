/*
 * Steps a headless game and watches two values: the renderer's count of drawn frames, and restFor,
 * which is zero while another frame is wanted and otherwise the seconds the game may sleep,
 * infinite when nothing is timed. Each test first settles the scene, so that what it sees
 * afterwards comes from its own change and not from the start of the game. Sleeping is played by
 * passRestTime, which moves game time on without being a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Animator.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "platform/headless/Headless.h"

// A game at rest draws nothing and tells the front end how long it may sleep; anything that
// changes what is shown, or is due to, keeps the frames coming.
namespace {

// A behaviour whose update, due time and routines are set from the test; left alone it has nothing
// to do and nothing due, so it lets the game rest.
struct Ticker : eng::Cloneable<Ticker, eng::Behaviour> {
    std::function<void()> onUpdate;
    double due = std::numeric_limits<double>::infinity();
    int fired = 0;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
    double secondsUntilDue() const override { return due; }
    eng::Routine waitThenFire(float seconds) {
        co_await eng::WaitSeconds{seconds};
        ++fired;
    }
    eng::Routine everyFrame() {
        for (;;) co_await eng::NextFrame{};
    }
};

eng::Clip pulse() {
    eng::Clip c;
    c.name = "Pulse";
    // Long enough to be still playing after the single step that the test below takes.
    c.duration = 0.5f;
    c.tracks.push_back({"", eng::Clip::Property::Scale, {{0, 1}, {0.5f, 1.2f}}});
    return c;
}

// A caption on an otherwise empty screen, with a behaviour to drive it.
struct Scene {
    // Must stay the first member: those below are references into its runtime, and members are
    // initialised in the order of declaration.
    eng::HeadlessRunner runner;
    eng::Runtime& rt = runner.runtime();
    eng::View& view = rt.root().addChild("Caption", {100, 100, 400, 100});
    eng::Label& label = view.add<eng::Label>("still");
    Ticker& ticker = view.add<Ticker>();
    long drawn() { return runner.renderer().frames; }
    Scene() { rt.clips().add(pulse()); }
    // Steps until the game rests; false when it never does.
    bool settle(int most = 10) {
        for (int i = 0; i < most; ++i) {
            runner.stepFrames(1);
            if (rt.restFor() > 0) return true;
        }
        return false;
    }
};

// The scene is a struct apart from the fixture so that the table test can build a new one for each
// case.
struct RestFixture : ::testing::Test, Scene {};

}  // namespace

TEST_F(RestFixture, AnUnchangedFrameIsNeitherDrawnNorKeepsTheGameAwake) {
    ASSERT_TRUE(settle());
    EXPECT_TRUE(std::isinf(rt.restFor())) << "nothing timed: only input can wake it";
    long before = drawn();
    runner.stepFrames(30);
    EXPECT_EQ(drawn(), before);
    EXPECT_FALSE(rt.drewLastStep());

    label.text = "changed";  // any drawn property, through no special call
    runner.stepFrames(1);
    EXPECT_EQ(drawn(), before + 1);
    EXPECT_EQ(rt.restFor(), 0) << "a frame that changed is looked at again";
    EXPECT_EQ(runner.renderer().last.items.back().lines.front(), "changed");
    // The frame after the change finds nothing new, so it is not drawn, and only then may the game
    // rest.
    runner.stepFrames(1);
    EXPECT_EQ(drawn(), before + 1);
    EXPECT_GT(rt.restFor(), 0);
}

TEST(Rest, WhatMovesOrIsPendingKeepsTheFramesComing) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> begin;
    };
    const Case cases[] = {
        {"a clip playing", [](Scene& f) { f.view.add<eng::Animator>().play("Pulse"); }},
        {"a behaviour easing a view", [](Scene& f) { f.ticker.onUpdate = [&f] { f.view.rect.x += 1; }; }},
        {"a routine waiting for the next frame", [](Scene& f) { f.ticker.startRoutine(f.ticker.everyFrame()); }},
        {"a countdown due now", [](Scene& f) { f.ticker.due = 0; }},
        {"a tap", [](Scene& f) { f.runner.queueTap({5, 5}); }},
        {"a back press", [](Scene& f) { f.runner.queueBack(); }},
        {"a window that lost its picture",
         [](Scene& f) { f.runner.input().queue.push_back({eng::InputEvent::Kind::Redraw, {}, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene each time, so that nothing one case leaves running keeps the next awake.
        Scene f;
        ASSERT_TRUE(f.settle());
        c.begin(f);
        f.runner.stepFrames(1);
        EXPECT_EQ(f.rt.restFor(), 0);
    }
}

TEST_F(RestFixture, ARedrawDrawsTheSameFrameAgain) {
    ASSERT_TRUE(settle());
    long before = drawn();
    runner.input().queue.push_back({eng::InputEvent::Kind::Redraw, {}, 0});
    runner.stepFrames(1);
    // Nothing shown has changed, so the extra frame comes from the event alone.
    EXPECT_EQ(drawn(), before + 1);
}

TEST_F(RestFixture, RestEndsWhenTheNextTimerIsDueAndPassingItFiresTheTimerExactly) {
    ASSERT_TRUE(settle());
    ticker.startRoutine(ticker.waitThenFire(2.0f));
    ticker.due = 5;  // a later countdown does not shorten the rest
    double started = rt.time();
    runner.stepFrames(1);
    // Settling takes at least one more step, so less than two seconds are left by now; that is why
    // the rest is added to the current time before it is compared with the start.
    ASSERT_TRUE(settle());
    double rest = rt.restFor();
    EXPECT_NEAR(rt.time() + rest, started + 2.0, 1e-4);

    // What a window does at rest: sleep, hand over the time slept, then the next frame.
    rt.passRestTime(static_cast<float>(rest));
    // The routine has resumed inside passRestTime itself, before another step is made.
    EXPECT_EQ(ticker.fired, 1) << "due within the time passed";
    EXPECT_NEAR(rt.time(), started + 2.0, 1e-4);
    runner.stepFrames(1);
    // The ticker returns its due field as it stands, so the five seconds are not reduced by the
    // time passed.
    EXPECT_DOUBLE_EQ(rt.restFor(), 5.0) << "then the countdown's turn";
}

TEST_F(RestFixture, PassingRestTimeReadsNoInput) {
    ASSERT_TRUE(settle());
    runner.queueBack();
    rt.passRestTime(1.0f);
    EXPECT_FALSE(rt.backPressed()) << "the event that woke the game waits for the next step";
    runner.stepFrames(1);
    EXPECT_TRUE(rt.backPressed());
}
