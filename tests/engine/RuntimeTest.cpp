/*
 * Drives the runtime step by step and checks the order of events through a journal that the probes
 * write. Within a step new behaviours get awake, then start, and only then do the updates run. A
 * behaviour that appears during the updates still gets awake and start in that step, but its first
 * update in the next. A screen change asked for during a step is carried out after its updates.
 * The journal is cleared between stages, so that each comparison covers only the steps just made.
 */
#include <gtest/gtest.h>

#include "engine/behaviour/Behaviour.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "platform/headless/Headless.h"

namespace {

// Writes what happens to it into a shared journal.
struct Probe : eng::Cloneable<Probe, eng::Behaviour> {
    Probe(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    std::vector<std::string>* journal;
    std::string name;
    std::function<void()> onUpdate;
    void awake() override { journal->push_back(name + ".awake"); }
    void start() override { journal->push_back(name + ".start"); }
    void update(float) override {
        // Written before the handler runs, so whatever the handler adds to the journal comes after
        // this entry.
        journal->push_back(name + ".update");
        if (onUpdate) onUpdate();
    }
};

}  // namespace

TEST(Runtime, ScreenChangeRequestedInAStepWaitsForItsEndAndKeepsPersistentViews) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    std::vector<std::string> journal;
    rt.registerScreen(0, [&](eng::View& root) {
        auto& p = root.addChild("First").add<Probe>(&journal, "first");
        p.onUpdate = [&] {
            rt.openScreen(1);
            // Read straight after the request, to show that the current screen has not changed
            // yet.
            journal.push_back(rt.currentScreen() == 0 ? "still 0" : "changed too early");
        };
        // There are two ways to keep a view across screens, the flag here and the call below; both
        // views must survive the change.
        root.addChild("Music").persistent = true;
        rt.makePersistent(root.addChild("Banner", {0, 1700, 1080, 200}));
        // A second probe on the same view, updated after the one that asks for the change, shows
        // that the old screen finishes its step.
        root.find("First")->add<Probe>(&journal, "late");
    });
    rt.registerScreen(1, [&](eng::View& root) { root.addChild("Second").add<Probe>(&journal, "second"); });

    rt.openScreen(0);  // outside a step: at once
    EXPECT_EQ(rt.currentScreen(), 0);
    runner.stepFrames(1);
    EXPECT_EQ(rt.currentScreen(), 1);
    EXPECT_EQ(rt.findView("First"), nullptr);
    ASSERT_NE(rt.findView("Second"), nullptr);
    ASSERT_NE(rt.findView("Music"), nullptr);
    ASSERT_NE(rt.findView("Banner"), nullptr);
    // The banner keeps its place on the screen after the old screen is gone.
    EXPECT_EQ(rt.findView("Banner")->screenRect(), (eng::Rect{0, 1700, 1080, 200}));
    EXPECT_EQ(rt.findView("Music")->parent(), &rt.persistentRoot());
    // The rest of the step still ran on the old screen; the new one starts before it is
    // drawn, and updates from the next step on.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.awake", "late.awake", "first.start", "late.start",
                                                 "first.update", "still 0", "late.update", "second.awake",
                                                 "second.start"}));
    journal.clear();
    // The probes of the first screen were destroyed with it and write nothing more.
    runner.stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.update"}));
}

TEST(Runtime, BehavioursStartOnceWhenFirstShownInExecutionOrderThenTreeOrder) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    std::vector<std::string> journal;
    auto& a = rt.root().addChild("A").add<Probe>(&journal, "a");
    auto& b = rt.root().addChild("B").add<Probe>(&journal, "b");
    // The lower number goes first, although B comes after A in the tree.
    b.executionOrder = -1;
    eng::View& hidden = rt.root().addChild("Hidden");
    hidden.setActive(false);
    // The probe's own view is active, but the hidden parent holds back even awake until it is
    // shown.
    hidden.addChild("C").add<Probe>(&journal, "c");
    (void)a;

    runner.stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.awake", "a.awake", "b.start", "a.start", "b.update",
                                                 "a.update"}));
    journal.clear();
    hidden.setActive(true);
    runner.stepFrames(1);
    // The newcomer's awake and start come before all updates of the step; its update is last, as
    // it shares a's execution order and stands later in the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.start", "b.update", "a.update", "c.update"}));
    journal.clear();
    // Hidden and shown again between two steps, so the next one runs as if nothing had happened.
    hidden.setActive(false);
    hidden.setActive(true);
    runner.stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.update", "a.update", "c.update"})) << "no second start";
}

// A behaviour that hides another's view (through an ancestor) in the middle of a frame: the
// hidden one is not updated in that frame. One shown again waits for the next frame.
TEST(Runtime, AViewHiddenDuringAStepIsLeftAloneForTheRestOfIt) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    std::vector<std::string> journal;
    auto& first = rt.root().addChild("First").add<Probe>(&journal, "first");
    eng::View& panel = rt.root().addChild("Panel");
    panel.addChild("Inner").add<Probe>(&journal, "inner");
    // Gets awake and start out of the way, so that only updates are left to compare.
    runner.stepFrames(1);
    journal.clear();

    first.onUpdate = [&] { panel.setActive(false); };
    // First stands before Panel in the tree, so it hides the panel before the inner probe has its
    // turn.
    runner.stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.update"}));
    journal.clear();
    first.onUpdate = [&] { panel.setActive(true); };
    // In the first of the two steps the panel is shown again but the inner probe is passed over;
    // in the second both are updated.
    runner.stepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.update", "first.update", "inner.update"}));
}

TEST(Runtime, ViewsAddedDuringAStepStartInThatStep) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    std::vector<std::string> journal;
    auto& maker = rt.root().addChild("Maker").add<Probe>(&journal, "maker");
    maker.onUpdate = [&] {
        // The check keeps later updates from making another view, and the new probe has no update
        // in the step that made it.
        if (!rt.findView("Made")) rt.root().addChild("Made").add<Probe>(&journal, "made");
    };
    runner.stepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"maker.awake", "maker.start", "maker.update", "made.awake",
                                                 "made.start"}));
}

TEST(Runtime, BackKeyIsPressedOnlyInTheFrameItsEventArrives) {
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    std::vector<bool> seen;
    // Made without a journal; one must be set before the first step, since awake already writes to
    // it.
    auto& p = rt.root().addChild("Back").add<Probe>(nullptr, "back");
    std::vector<std::string> sink;
    p.journal = &sink;
    p.onUpdate = [&] { seen.push_back(rt.backPressed()); };
    runner.queueBack();  // a key held over several frames still sends one event
    runner.stepFrames(4);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false}));
    seen.clear();
    runner.queueBack();  // two quick presses within one frame
    runner.queueBack();
    runner.stepFrames(3);
    // The two presses are not merged: each is seen in a frame of its own, one after the other.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(Runtime, OpeningAnUnknownScreenIsLoggedAndChangesNothing) {
    eng::LogCapture log;
    eng::HeadlessRunner runner;
    auto& rt = runner.runtime();
    rt.registerScreen(0, [](eng::View& root) { root.addChild("Zero"); });
    rt.openScreen(0);
    rt.openScreen(9);
    // The failed request leaves screen 0 open with its views in place.
    EXPECT_EQ(rt.currentScreen(), 0);
    EXPECT_NE(rt.findView("Zero"), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "There is no screen with index 9"));
}

TEST(Runtime, DumpTreeListsViewsWithFlagsRectsAndComponents) {
    eng::Runtime rt;
    eng::View& panel = rt.root().addChild("Panel", {10, 20, 300, 40.5f});
    // The null journal is harmless here because this runtime is never stepped, so the probe never
    // writes.
    panel.add<Probe>(nullptr, "p");
    panel.addChild("Off").setActive(false);
    std::string dump = rt.dumpTree();
    // Each level is indented by two spaces, and whole numbers print without a fraction, as in
    // 300x40.5. The expected text stops before the list of components, which the next check picks
    // up at its end.
    EXPECT_NE(dump.find("Screen [active] 0,0 1080x1920\n  Panel [active] 10,20 300x40.5 "), std::string::npos)
        << dump;
    // Off was added without a rectangle, so it is listed with zeros.
    EXPECT_NE(dump.find("Probe\n    Off [inactive] 0,0 0x0\n"), std::string::npos) << dump;
}
