#pragma once
#include <string>
#include <vector>

#include "engine/backend/Backends.h"

namespace eng {

// Records what would be heard.
class RecordingSoundOutput : public SoundOutput {
public:
    void play(int channel, const std::string& soundPath) override;
    void stop(int channel) override;
    void setPaused(bool paused) override { this->paused = paused; }
    struct Played {
        int channel;
        std::string sound;
    };
    std::vector<Played> played;
    int stops = 0;
    // How many times a sound whose path ends with this file name was started.
    int timesPlayed(const std::string& file) const {
        int n = 0;
        for (const Played& p : played) n += p.sound.ends_with(file);
        return n;
    }
    bool paused = false;
};

// Keeps the last frame instead of drawing it.
class RecordingRenderer : public Renderer {
public:
    void draw(const DrawList& frame) override {
        last = frame;
        ++frames;
    }
    DrawList last;
    long frames = 0;
};

// Input queued by code.
class ScriptedInput : public InputSource {
public:
    std::vector<InputEvent> poll() override {
        auto out = std::move(queue);
        queue.clear();
        return out;
    }
    std::vector<InputEvent> queue;
};

}  // namespace eng
