/*
 * Plays two audio sources through the headless runner and reads its sound record: a replay keeps
 * its source's channel, and a second source gets another one.
 */
#include <gtest/gtest.h>

#include "engine/components/AudioSource.h"
#include "platform/headless/Headless.h"

TEST(AudioSource, EachSourcePlaysOnItsOwnChannelFromTheStart) {
    eng::HeadlessRunner runner;
    auto& click = runner.runtime().root().addChild("Click").add<eng::AudioSource>("sounds/click.wav");
    auto& win = runner.runtime().root().addChild("Win").add<eng::AudioSource>("sounds/win.wav");
    click.play();
    click.play();
    win.play();
    win.stop();
    auto& played = runner.sound().played;
    // Two clicks and one win make three entries; stop() is counted apart in stops.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].channel, played[1].channel);
    EXPECT_NE(played[0].channel, played[2].channel);
    EXPECT_EQ(played[2].sound, "sounds/win.wav");
    EXPECT_EQ(runner.sound().stops, 1);
    EXPECT_EQ(click.playCount(), 2);
}
