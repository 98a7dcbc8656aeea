#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/view/Component.h"

namespace eng {

struct Clip;

// Plays named clips of the runtime's clip library on its view. Playing a clip restarts it;
// when it ends, the last key values stay. A clip's events call a named operation
// (Behaviour::invoke) on the behaviours of the animator's view, each once, in the frame the
// clip's time reaches it (an event at the clip's end too). The runtime advances animators
// of shown views in the clip phase of each frame. An unknown clip name is logged once and
// changes nothing.
class Animator : public Cloneable<Animator> {
public:
    QUILLMERE_COMPONENT_KIND(Animator)

    void play(const std::string& clipName);
    void stop();
    bool isPlaying() const { return clip_ != nullptr; }
    const std::string& current() const { return currentName_; }
    // For tests and reviews: the last clip asked for, and how often each was asked for.
    const std::string& lastPlayed() const { return lastPlayed_; }
    int playCount(const std::string& clipName) const;

    // Advances the clip by dt seconds: writes the tracks and fires the events passed.
    void advance(float dt);

private:
    const Clip* clip_ = nullptr;
    std::string currentName_;
    std::string lastPlayed_;
    float time_ = 0;
    // A view plays a handful of clips: a short list read in order.
    std::vector<std::pair<std::string, int>> counts_;
    std::vector<char> fired_;
    unsigned generation_ = 0;  // bumped by play() and stop(), so an event can restart the clip
};

}  // namespace eng
