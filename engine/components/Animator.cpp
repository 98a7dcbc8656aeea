#include "engine/components/Animator.h"

#include <algorithm>
#include <set>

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

void Animator::play(const std::string& clipName) {
    lastPlayed_ = clipName;
    if (auto it = std::find_if(counts_.begin(), counts_.end(), [&](auto& c) { return c.first == clipName; });
        it != counts_.end())
        ++it->second;
    else
        counts_.emplace_back(clipName, 1);
    const Clip* clip = lookUp(clipName);
    if (!clip) {
        if (told().missing.insert(clipName).second) Log::debug("No animation clip named \"" + clipName + "\"");
        return;
    }
    clip_ = clip;
    currentName_ = clipName;
    time_ = 0;
    fired_.assign(clip->events.size(), 0);
    ++generation_;
    apply(*clip, view(), 0);  // the first frame already shows the clip's start
}

void Animator::stop() {
    clip_ = nullptr;
    currentName_.clear();
    ++generation_;
}

int Animator::playCount(const std::string& clipName) const {
    auto it = std::find_if(counts_.begin(), counts_.end(), [&](auto& c) { return c.first == clipName; });
    return it == counts_.end() ? 0 : it->second;
}

void Animator::advance(float dt) {
    if (!clip_) return;
    // Look the clip up again: the library may have been refilled since play().
    const Clip* clip = lookUp(currentName_);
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
        if (!handled) tellUnhandled(currentName_, ev.operation);
        if (gen != generation_) return;  // an event restarted or stopped the clip
    }
    if (ended) clip_ = nullptr;
}

}  // namespace eng
