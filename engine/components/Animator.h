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
    const std::string& current() const { return nameOf(currentName_); }
    // For tests and reviews: the last clip asked for, and how often each was asked for.
    const std::string& lastPlayed() const { return nameOf(lastPlayed_); }
    int playCount(const std::string& clipName) const;

    // Advances the clip by dt seconds: writes the tracks and fires the events passed.
    void advance(float dt);

private:
    // Names are kept once for the process (a board's thousands of animators play the same
    // few clips), so an animator holds pointers to them and playing copies no text.
    using Name = const std::string*;
    static const std::string& nameOf(Name name);
    struct Count {
        Name name = nullptr;
        int plays = 0;
    };
    Count* countOf(Name name);

    const Clip* clip_ = nullptr;
    Name currentName_ = nullptr;
    Name lastPlayed_ = nullptr;
    float time_ = 0;
    unsigned generation_ = 0;  // bumped by play() and stop(), so an event can restart the clip
    // Most views play one clip, or a few: the first count kept in place, the others in a
    // short list read in order.
    Count firstCount_;
    std::vector<Count> moreCounts_;
    std::vector<char> fired_;
};

}  // namespace eng
