#include "engine/components/Animator.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/behaviour/Behaviour.h"
#include "engine/clip/Clip.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"
#include "engine/view/View.h"

namespace eng {
namespace {

// What has been told once: unhandled events by clip and operation, missing clips by name.
struct Told {
    std::set<std::pair<std::string, std::string>> unhandled;
    std::set<std::string> missing;
};

Told& told() {
    static Told t;
    return t;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add("Animator", [] { told() = {}; });

// A clip event that no behaviour on the view answers is a wiring slip in the screens' data;
// told once per clip and operation, as the clip plays on every tile.
void tellUnhandled(const std::string& clip, const std::string& operation) {
    if (told().unhandled.emplace(clip, operation).second)
        Log::debug("No behaviour handles the event \"" + operation + "\" of clip \"" + clip + "\"");
}

// The names clips were played by, each kept once. Nodes never move, so pointers to the
// names stay valid; the set only grows with names seen, a few dozen in a game.
const std::string* intern(const std::string& name) {
    static std::unordered_set<std::string> names;
    // Most plays repeat the name before (a board starting every tile's clip).
    static const std::string* last = nullptr;
    if (last && *last == name) return last;
    last = &*names.insert(name).first;
    return last;
}

const Clip* lookUp(const std::string& name) {
    return Runtime::exists() ? Runtime::current().clips().find(name) : nullptr;
}

void write(ClipTransform& c, Clip::Property p, float v) {
    switch (p) {
        case Clip::Property::Scale: c.scale = v; break;
        case Clip::Property::Alpha: c.alpha = v; break;
        case Clip::Property::OffsetX: c.offsetX = v; break;
        case Clip::Property::OffsetY: c.offsetY = v; break;
        case Clip::Property::Rotation: c.rotation = v; break;
    }
}

void apply(const Clip& clip, View& view, float t) {
    for (auto& track : clip.tracks) {
        if (track.keys.empty()) continue;
        View* target = track.path.empty() ? &view : view.findPath(track.path);
        if (target) write(target->clip, track.property, sampleTrack(track, t));
    }
}

}  // namespace

const std::string& Animator::nameOf(Name name) {
    static const std::string none;
    return name ? *name : none;
}

Animator::Count* Animator::countOf(Name name) {
    if (firstCount_.name == name) return &firstCount_;
    auto it = std::find_if(moreCounts_.begin(), moreCounts_.end(), [name](const Count& c) { return c.name == name; });
    return it == moreCounts_.end() ? nullptr : &*it;
}

void Animator::play(const std::string& clipName) {
    const Name name = intern(clipName);
    lastPlayed_ = name;
    if (Count* count = countOf(name))
        ++count->plays;
    else if (!firstCount_.name)
        firstCount_ = {name, 1};
    else
        moreCounts_.push_back({name, 1});
    const Clip* clip = lookUp(clipName);
    if (!clip) {
        if (told().missing.insert(clipName).second) Log::debug("No animation clip named \"" + clipName + "\"");
        return;
    }
    clip_ = clip;
    currentName_ = name;
    time_ = 0;
    fired_.assign(clip->events.size(), 0);
    ++generation_;
    apply(*clip, view(), 0);  // the first frame already shows the clip's start
}

void Animator::stop() {
    clip_ = nullptr;
    currentName_ = nullptr;
    ++generation_;
}

int Animator::playCount(const std::string& clipName) const {
    if (firstCount_.name && *firstCount_.name == clipName) return firstCount_.plays;
    for (const Count& c : moreCounts_)
        if (*c.name == clipName) return c.plays;
    return 0;
}

void Animator::advance(float dt) {
    if (!clip_) return;
    // Look the clip up again: the library may have been refilled since play().
    const Clip* clip = lookUp(current());
    if (!clip) {
        clip_ = nullptr;
        return;
    }
    clip_ = clip;
    time_ += dt;
    bool ended = time_ >= clip->duration;
    apply(*clip, view(), ended ? clip->duration : time_);
    unsigned gen = generation_;
    if (fired_.size() != clip->events.size()) fired_.assign(clip->events.size(), 0);
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const auto& ev = clip->events[i];
        if (fired_[i] || ev.time > time_) continue;
        fired_[i] = 1;
        // Collected first: an operation may add components to the view.
        std::vector<Behaviour*> targets;
        for (auto& c : view().components())
            if (auto* b = View::as<Behaviour>(c.get())) targets.push_back(b);
        bool handled = false;
        for (Behaviour* b : targets)
            if (!b->destroyed() && b->invoke(ev.operation)) handled = true;
        if (!handled) tellUnhandled(current(), ev.operation);
        if (gen != generation_) return;  // an event restarted or stopped the clip
    }
    if (ended) clip_ = nullptr;
}

}  // namespace eng
