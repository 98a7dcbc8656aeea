#pragma once
#include <string>

#include "engine/view/Component.h"

namespace eng {

// A sound file played through the front end's sound output, one channel per source.
class AudioSource : public Cloneable<AudioSource> {
public:
    QUILLMERE_COMPONENT_KIND(AudioSource)

    AudioSource() = default;
    explicit AudioSource(std::string soundPath) : sound(std::move(soundPath)) {}
    AudioSource(const AudioSource& o) : Cloneable(o), sound(o.sound) {}

    std::string sound;  // file path

    // Plays from the start (restarts when already playing).
    void play();
    void stop();
    int playCount() const { return plays_; }

private:
    int channel();
    int channel_ = -1;
    int plays_ = 0;
};

}  // namespace eng
