/*
 * Runs coroutines on a headless runtime and notes the frame number at each resumption, so that
 * timing is compared as exact lists of frames. startRoutine runs a routine at once to its first
 * wait, which is why frame 0 appears before any step; later steps resume it until it ends, is
 * stopped or loses its owner. The list belongs to the test, and resumedAt must point to it before
 * a routine starts, as the pointer is null at first and the routines write through it.
 */
#include <gtest/gtest.h>

#include "engine/behaviour/Behaviour.h"
#include "engine/log/Log.h"
#include "platform/headless/Headless.h"

namespace {

struct Waiter : eng::Cloneable<Waiter, eng::Behaviour> {
    std::vector<long>* resumedAt = nullptr;
    eng::Routine waitHalf() {
        co_await eng::WaitSeconds{0.5f};
        resumedAt->push_back(eng::Runtime::current().frameCount());
    }
    eng::Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            resumedAt->push_back(eng::Runtime::current().frameCount());
            co_await eng::NextFrame{};
        }
    }
    eng::Routine stopsAll() {
        co_await eng::NextFrame{};
        // This does not cut off the routine that calls it: it runs on to its next wait, so -1 is
        // written, while -2 would show that it was resumed after that.
        stopAllRoutines();
        resumedAt->push_back(-1);
        co_await eng::NextFrame{};
        resumedAt->push_back(-2);
    }
};

}  // namespace

TEST(Routine, AHalfSecondWaitResumesOnTheFirstFrameAtOrPastIt) {
    struct Case {
        float frameTime;
        // With frames of 0.3 s the time is 0.3 after frame 1 and 0.6 after frame 2, so the wait
        // ends on frame 2. With 1/144 s, 72 frames make half a second, and rounding must not push
        // it to frame 73.
        long frame;  // first frame whose game time reaches 0.5 s
    } cases[] = {{1.0f / 60, 30}, {1.0f / 30, 15}, {0.3f, 2}, {0.5f, 1}, {1.0f / 144, 72}};
    for (auto& c : cases) {
        eng::HeadlessRunner runner(c.frameTime);
        std::vector<long> resumed;
        auto& w = runner.runtime().root().addChild("W").add<Waiter>();
        w.resumedAt = &resumed;
        w.startRoutine(w.waitHalf());
        EXPECT_EQ(w.runningRoutines(), 1u);
        // Five frames more than needed, to show that the routine does not resume a second time.
        runner.stepFrames(static_cast<int>(c.frame) + 5);
        EXPECT_EQ(resumed, std::vector<long>{c.frame}) << "frame time " << c.frameTime;
        EXPECT_EQ(w.runningRoutines(), 0u);
    }
}

TEST(Routine, StartedRoutinesRunAtOnceToTheirFirstWaitAndThenOncePerFrame) {
    eng::HeadlessRunner runner;
    std::vector<long> resumed;
    auto& w = runner.runtime().root().addChild("W").add<Waiter>();
    w.resumedAt = &resumed;
    w.startRoutine(w.everyFrame(3));
    EXPECT_EQ(resumed, std::vector<long>{0});
    // The third wait ends on frame 3, where the loop is over and nothing is written, so four steps
    // add only 1 and 2.
    runner.stepFrames(4);
    EXPECT_EQ(resumed, (std::vector<long>{0, 1, 2}));
}

TEST(Routine, NeverResumesAfterItsOwnerIsGone) {
    struct Case {
        const char* how;
        std::function<void(eng::Runtime&, Waiter&)> remove;
    } cases[] = {
        {"component destroyed", [](eng::Runtime&, Waiter& w) { w.destroySelf(); }},
        {"view destroyed", [](eng::Runtime&, Waiter& w) { w.view().destroyLater(); }},
        {"screen changed", [](eng::Runtime& rt, Waiter&) { rt.openScreen(1); }},
        {"routines stopped", [](eng::Runtime&, Waiter& w) { w.stopAllRoutines(); }},
    };
    for (auto& c : cases) {
        eng::HeadlessRunner runner;
        auto& rt = runner.runtime();
        std::vector<long> resumed;
        Waiter* w = nullptr;
        // The builder runs inside openScreen and passes the waiter out through w, which is null
        // until then.
        rt.registerScreen(0, [&](eng::View& root) { w = &root.addChild("W").add<Waiter>(); });
        rt.registerScreen(1, [](eng::View& root) { root.addChild("Other"); });
        rt.openScreen(0);
        w->resumedAt = &resumed;
        w->startRoutine(w->waitHalf());
        // Ten frames leave the half-second wait pending; the forty after the removal go well past
        // frame 30, where it would have ended.
        runner.stepFrames(10);
        // w may dangle once the steps below have run, so from here on only the list is looked at.
        c.remove(rt, *w);
        runner.stepFrames(40);
        EXPECT_TRUE(resumed.empty()) << c.how;
    }
}

TEST(Routine, StopAllFromInsideARoutineEndsItAtItsNextWait) {
    eng::HeadlessRunner runner;
    std::vector<long> resumed;
    auto& w = runner.runtime().root().addChild("W").add<Waiter>();
    w.resumedAt = &resumed;
    w.startRoutine(w.stopsAll());
    // Started second, so that on frame 1 the other routine has its turn first and stops this one
    // before it can write 1.
    w.startRoutine(w.everyFrame(10));
    runner.stepFrames(5);
    EXPECT_EQ(resumed, (std::vector<long>{0, -1})) << "the other routine stopped too, before its frame-1 turn";
    EXPECT_EQ(w.runningRoutines(), 0u);
}

TEST(Routine, StartsByRegisteredName) {
    eng::LogCapture log;
    eng::HeadlessRunner runner;
    std::vector<long> resumed;
    auto& w = runner.runtime().root().addChild("W").add<Waiter>();
    w.resumedAt = &resumed;
    w.registerRoutine("TimeVideoAD", [&w] { return w.waitHalf(); });
    EXPECT_TRUE(w.startRoutine("TimeVideoAD"));
    EXPECT_FALSE(w.startRoutine("Nope"));
    // Half a second is 30 frames at the runner's default frame time.
    runner.stepSeconds(0.5f);
    EXPECT_EQ(resumed, std::vector<long>{30});
}

// Hiding a view pauses its behaviours' updates, not their routines: those of a view deep
// below a hidden one, and of one hidden itself, carry on frame by frame.
TEST(Routine, RoutinesOfHiddenViewsKeepRunning) {
    eng::HeadlessRunner runner;
    std::vector<long> deep, own;
    eng::View& panel = runner.runtime().root().addChild("Panel");
    auto& below = panel.addChild("Row").addChild("Cell").add<Waiter>();
    eng::View& alone = runner.runtime().root().addChild("Alone");
    auto& self = alone.add<Waiter>();
    below.resumedAt = &deep;
    self.resumedAt = &own;
    below.startRoutine(below.everyFrame(4));
    self.startRoutine(self.everyFrame(4));
    runner.stepFrames(1);
    panel.setActive(false);
    alone.setActive(false);
    // Frames 2 and 3 are written while hidden; on frame 4 the loops merely end.
    runner.stepFrames(4);
    EXPECT_EQ(deep, (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(own, (std::vector<long>{0, 1, 2, 3}));
}
