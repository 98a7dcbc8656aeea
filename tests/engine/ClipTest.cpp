/*
 * Runs animation clips on a headless runtime and checks what they do to views and which events
 * they send. The fixture advances time in frames of 0.05 s, so an event's time divided by 0.05
 * gives the frame it is due in. Tests start a clip with play, step frames, then read the views'
 * clip transforms and the calls that Listener recorded.
 */
#include <gtest/gtest.h>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Animator.h"
#include "engine/log/Log.h"
#include "platform/headless/Headless.h"

namespace {

// Records every event name with the frame it arrived in, and answers true to mark it as handled.
struct Listener : eng::Cloneable<Listener, eng::Behaviour> {
    std::vector<std::pair<std::string, long>> calls;
    bool invoke(std::string_view op) override {
        calls.emplace_back(std::string(op), eng::Runtime::current().frameCount());
        return true;
    }
};

eng::Clip retireClip() {
    eng::Clip c;
    c.name = "TextTile2";
    c.duration = 0.5f;
    // An empty path means the animator's own view; "Face" names a child of it.
    c.tracks.push_back({"", eng::Clip::Property::Scale, {{0, 1}, {0.5f, 0}}});
    c.tracks.push_back({"Face", eng::Clip::Property::Alpha, {{0, 1}, {0.25f, 0.5f}}});
    c.events.push_back({0.5f, "EndAnimation"});  // at the very end
    // Listed after the later event, yet expected first: events fire by time and not by their order
    // in the list.
    c.events.push_back({0.1f, "Half"});
    return c;
}

// Members are initialised in the order they are declared: runner must stay first, and tile before
// what is added to it. GoogleTest builds a new fixture for each test, so frames and calls start
// afresh.
struct ClipFixture : ::testing::Test {
    eng::HeadlessRunner runner{0.05f};
    eng::View& tile = runner.runtime().root().addChild("Tile", {0, 0, 100, 100});
    eng::View& face = tile.addChild("Face");
    Listener& listener = tile.add<Listener>();
    eng::Animator& anim = tile.add<eng::Animator>();
    void SetUp() override { runner.runtime().clips().add(retireClip()); }
};

}  // namespace

TEST_F(ClipFixture, EventsFireOnceInTheFrameTheClipReachesThemIncludingTheEnd) {
    anim.play("TextTile2");
    EXPECT_FLOAT_EQ(tile.clip.scale, 1.0f) << "play shows the first key at once";
    // 20 frames are 1 s, twice the clip's length, so an event that fired again would show.
    runner.stepFrames(20);
    using Calls = std::vector<std::pair<std::string, long>>;
    // 0.1 s / 0.05 s is frame 2, and 0.5 s / 0.05 s is frame 10.
    EXPECT_EQ(listener.calls, (Calls{{"Half", 2}, {"EndAnimation", 10}}));
    EXPECT_FLOAT_EQ(tile.clip.scale, 0.0f) << "the last key stays";
    EXPECT_FLOAT_EQ(face.clip.alpha, 0.5f) << "a track on a child path";
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(ClipFixture, PlayingAgainRestartsFromTheBeginning) {
    anim.play("TextTile2");
    runner.stepFrames(6);  // 0.3 s: "Half" fired
    anim.play("TextTile2");
    EXPECT_FLOAT_EQ(tile.clip.scale, 1.0f);
    runner.stepFrames(1);
    // One frame is a tenth of the clip, so the scale has gone from 1 to 0.9.
    EXPECT_NEAR(tile.clip.scale, 0.9f, 1e-5);
    runner.stepFrames(20);
    // "Half" from the first play, then both events of the second. The first play was cut off at
    // 0.3 s, so its end event never comes.
    ASSERT_EQ(listener.calls.size(), 3u);
    EXPECT_EQ(listener.calls[1].first, "Half");
    EXPECT_EQ(listener.calls[2].first, "EndAnimation");
    EXPECT_EQ(anim.playCount("TextTile2"), 2);
}

TEST_F(ClipFixture, AnUnknownClipIsLoggedOnceAndChangesNothing) {
    // Must exist before the plays, to catch what they log.
    eng::LogCapture log;
    anim.play("NoSuchClip");
    anim.play("NoSuchClip");
    runner.stepFrames(3);
    EXPECT_EQ(log.count(eng::LogLevel::Debug, "No animation clip named \"NoSuchClip\""), 1);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(tile.clip, eng::ClipTransform{});
    EXPECT_EQ(anim.lastPlayed(), "NoSuchClip");
}

// Each clip name has its own count, however the plays of several names interleave; an
// unknown name is counted and remembered as the last asked for, yet leaves the clip playing.
TEST_F(ClipFixture, PlaysAreCountedPerClipName) {
    for (const char* name : {"b", "TextTile2", "a", "b", "TextTile2", "c", "b"}) anim.play(name);
    // "d" and the empty name were never played and count as 0.
    const std::pair<const char*, int> expected[] = {{"TextTile2", 2}, {"a", 1}, {"b", 3}, {"c", 1}, {"d", 0}, {"", 0}};
    for (const auto& [name, plays] : expected) EXPECT_EQ(anim.playCount(name), plays) << name;
    EXPECT_EQ(anim.lastPlayed(), "b");
    EXPECT_EQ(anim.current(), "TextTile2");
    eng::Animator copy(anim);
    EXPECT_EQ(copy.playCount("b"), 3) << "a copy keeps the counts";
    // Stopping clears the current clip but not the memory of the last name asked for.
    anim.stop();
    EXPECT_EQ(anim.current(), "");
    EXPECT_EQ(anim.lastPlayed(), "b");
}

TEST_F(ClipFixture, HiddenViewsDoNotAdvanceTheirClips) {
    anim.play("TextTile2");
    tile.setActive(false);
    // Long enough for the whole clip, had the view been active. Once shown again it still sends
    // both events, so no time passed for it while hidden.
    runner.stepFrames(20);
    EXPECT_TRUE(listener.calls.empty());
    tile.setActive(true);
    runner.stepFrames(20);
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST(ClipSampling, KeysAreHeldOutsideAndEasedBetween) {
    // The ease of a key shapes the stretch that follows it: from 1 to 3 the value runs linearly,
    // giving 5 at time 2 and 7.5 at 2.5, though the second key says Step. Before the first key and
    // after the last, their values hold.
    eng::Clip::Track track{"", eng::Clip::Property::Scale, {{1, 0, eng::Ease::Linear}, {3, 10, eng::Ease::Step}}};
    struct Case {
        float t, value;
    } cases[] = {{0, 0}, {1, 0}, {2, 5}, {2.5f, 7.5f}, {3, 10}, {9, 10}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(eng::sampleTrack(track, c.t), c.value) << c.t;

    // Each of these curves must begin at 0 and end at 1, or a track would jump at its keys.
    for (auto ease : {eng::Ease::Linear, eng::Ease::EaseIn, eng::Ease::EaseOut, eng::Ease::EaseInOut,
                      eng::Ease::BackOut}) {
        EXPECT_NEAR(eng::applyEase(ease, 0), 0, 1e-6);
        EXPECT_NEAR(eng::applyEase(ease, 1), 1, 1e-6);
    }
    EXPECT_GT(eng::applyEase(eng::Ease::BackOut, 0.7f), 1.0f) << "back-out overshoots";
    // Step keeps the old value until the very end of the stretch.
    EXPECT_EQ(eng::applyEase(eng::Ease::Step, 0.99f), 0.0f);
}

TEST_F(ClipFixture, AnEventNoBehaviourHandlesIsLoggedOnce) {
    eng::Clip c = retireClip();
    c.name = "UnheardClip";
    runner.runtime().clips().add(c);
    // Has no Listener, so nothing here answers the clip's events.
    eng::View& bare = runner.runtime().root().addChild("Bare");
    auto& bareAnim = bare.add<eng::Animator>();
    eng::LogCapture log;
    // The bare view misses each event twice, once a round, but each message may be logged only
    // once.
    for (int round = 0; round < 2; ++round) {
        bareAnim.play("UnheardClip");
        anim.play("UnheardClip");
        runner.stepFrames(20);
    }
    EXPECT_EQ(log.count(eng::LogLevel::Debug,
                        "No behaviour handles the event \"EndAnimation\" of clip \"UnheardClip\""),
              1);
    EXPECT_EQ(
        log.count(eng::LogLevel::Debug, "No behaviour handles the event \"Half\" of clip \"UnheardClip\""),
        1);
    // Two rounds of two events each.
    EXPECT_EQ(listener.calls.size(), 4u) << "where a behaviour answers, it still hears every event";
}
