/*
 * Plays sounds in two steps: ensureChannel grows the mixer until the asked channel exists, then
 * load returns the kept chunk or reads it from disk. open_ becomes true only once the device has
 * opened, and play, stop and setPaused reach the mixer's channels only when it is set. The chunks
 * belong to chunks_ until the destructor frees them.
 */
#include "platform/sdl/SdlSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log/Log.h"

namespace eng::sdl {

SdlSoundOutput::SdlSoundOutput() {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::error(std::string("no sound: ") + Mix_GetError());
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(16);
}

SdlSoundOutput::~SdlSoundOutput() {
    // Playback stops before the chunks are freed, as a playing channel still reads its samples.
    if (open_) Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (open_) Mix_CloseAudio();
    Mix_Quit();
}

bool SdlSoundOutput::ensureChannel(int channel) {
    if (!open_ || channel < 0 || channel >= 1024) return false;
    // Grown with room to spare: channel 20 against 16 asks for 36.
    if (channel >= channels_) channels_ = Mix_AllocateChannels(channel + 16);
    return channel < channels_;
}

Mix_Chunk* SdlSoundOutput::load(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::error("cannot load the sound " + path + ": " + Mix_GetError());
        failed_.insert(path);
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlSoundOutput::play(int channel, const std::string& soundPath) {
    if (!ensureChannel(channel)) return;
    Mix_Chunk* chunk = load(soundPath);
    if (!chunk) return;
    // Playing on the channel restarts it, as the engine's "play from the start" asks.
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
    // A sound started during a pause is held at once, until setPaused(false) resumes it.
    if (paused_) Mix_Pause(channel);
}

void SdlSoundOutput::stop(int channel) {
    if (open_ && channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

void SdlSoundOutput::setPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace eng::sdl
