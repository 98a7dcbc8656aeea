/*
 * Plays and stops a source's file on the runtime's sound output, doing nothing there when no
 * runtime or output exists.
 */
#include "engine/components/AudioSource.h"

#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"

namespace eng {
namespace {
SoundOutput* output() { return Runtime::exists() ? Runtime::current().backends().sound : nullptr; }

// Channels are numbered in the order sources first play.
int& nextChannel() {
    static int next = 0;
    return next;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add("AudioSource", [] { nextChannel() = 0; });
}  // namespace

int AudioSource::channel() {
    // Taken once, from 0 upwards; -1 means none yet.
    if (channel_ < 0) channel_ = nextChannel()++;
    return channel_;
}

void AudioSource::play() {
    // Counted even when no output or file lets it sound.
    ++plays_;
    if (auto* out = output(); out && !sound.empty()) out->play(channel(), sound);
}

void AudioSource::stop() {
    if (auto* out = output(); out && channel_ >= 0) out->stop(channel_);
}

}  // namespace eng
