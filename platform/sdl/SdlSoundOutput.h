#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/Backends.h"

struct Mix_Chunk;

namespace eng::sdl {

// Sound through SDL_mixer: one mixer channel per engine channel, sound files loaded on
// first play and kept. Without an audio device the game runs silent (logged once), and a
// sound file that cannot be read is logged once and skipped. Needs an SdlLibrary with audio.
class SdlSoundOutput : public SoundOutput {
public:
    SdlSoundOutput();
    ~SdlSoundOutput();
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    void play(int channel, const std::string& soundPath) override;
    void stop(int channel) override;
    void setPaused(bool paused) override;

    bool available() const { return open_; }

private:
    bool ensureChannel(int channel);
    Mix_Chunk* load(const std::string& path);

    bool open_ = false;
    bool paused_ = false;
    int channels_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> failed_;
};

}  // namespace eng::sdl
