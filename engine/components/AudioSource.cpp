#include "engine/components/AudioSource.h"

#include "engine/screen/Runtime.h"

namespace eng {
namespace {
SoundOutput* output() { return Runtime::exists() ? Runtime::current().backends().sound : nullptr; }
}  // namespace

int AudioSource::channel() {
    static int next = 0;
    if (channel_ < 0) channel_ = next++;
    return channel_;
}

void AudioSource::play() {
    ++plays_;
    if (auto* out = output(); out && !sound.empty()) out->play(channel(), sound);
}

void AudioSource::stop() {
    if (auto* out = output(); out && channel_ >= 0) out->stop(channel_);
}

}  // namespace eng
