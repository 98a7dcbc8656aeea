#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlSoundOutput.h"

namespace {

const std::string kJingle = QUILLMERE_SOURCE_DIR "/assets/sounds/complete.wav";

// SDL's dummy audio driver mixes without a sound card, so channels really play.
struct DummyAudio {
    DummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

}  // namespace

TEST(SdlSoundOutput, PlaysStopsAndPausesOnTheEnginesChannels) {
    DummyAudio dummy;
    eng::sdl::SdlLibrary sdl({.audio = true});
    eng::sdl::SdlSoundOutput sound;
    ASSERT_TRUE(sound.available());

    sound.play(0, kJingle);
    sound.play(40, kJingle);  // past the channels first allocated
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_TRUE(Mix_Playing(40));

    sound.setPaused(true);
    EXPECT_TRUE(Mix_Paused(0));
    sound.play(3, kJingle);  // started while a video is up: silent until it ends
    EXPECT_TRUE(Mix_Paused(3));
    sound.setPaused(false);
    EXPECT_FALSE(Mix_Paused(0));
    EXPECT_FALSE(Mix_Paused(3));

    sound.stop(40);
    EXPECT_FALSE(Mix_Playing(40));
    EXPECT_TRUE(Mix_Playing(0));
    sound.stop(999);  // never used: nothing to stop
    sound.play(-1, kJingle);  // not a channel
}

TEST(SdlSoundOutput, AMissingSoundIsLoggedOnceAndSkipped) {
    DummyAudio dummy;
    eng::sdl::SdlLibrary sdl({.audio = true});
    eng::sdl::SdlSoundOutput sound;
    eng::LogCapture log;
    std::string missing = QUILLMERE_BINARY_DIR "/no-such-sound.wav";
    sound.play(1, missing);
    sound.play(1, missing);
    EXPECT_FALSE(Mix_Playing(1));
    int errors = 0;
    for (auto& line : log.lines())
        if (line.level == eng::LogLevel::Error && line.text.find(missing) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}
