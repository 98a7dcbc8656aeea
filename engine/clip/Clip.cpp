/*
 * Stores clips by name and computes track values at a given time. add() puts keys and events in
 * time order, which the binary search in sampleTrack relies on. sampleTrack then blends the two
 * keys around t with the earlier key's ease.
 */
#include "engine/clip/Clip.h"

#include <algorithm>

namespace eng {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1 - (1 - t) * (1 - t);
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Overshoots before settling at 1: t = 0.5 gives about 1.09, so a blended value can
            // pass the next key's.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::Step: return t < 1 ? 0.0f : 1.0f;
    }
    return t;
}

float sampleTrack(const Clip::Track& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The held ends have returned above, so `next` is neither begin nor end and the key before it
    // exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Clip::Key& k) { return time < k.time; });
    const auto& b = *next;
    const auto& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * applyEase(a.ease, u);
}

void ClipLibrary::add(Clip clip) {
    // Keys and events in time order, so sampling and firing can walk them forwards.
    float end = clip.duration;
    for (auto& tr : clip.tracks) {
        std::stable_sort(tr.keys.begin(), tr.keys.end(),
                         [](const Clip::Key& a, const Clip::Key& b) { return a.time < b.time; });
        if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Clip::Event& a, const Clip::Event& b) { return a.time < b.time; });
    if (!clip.events.empty()) end = std::max(end, clip.events.back().time);
    // Stretched to cover the last key and event: a duration of 0.5 with a key at 0.8 becomes 0.8.
    clip.duration = end;
    // A copy, so the clip moved into the map keeps its own name.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const Clip* ClipLibrary::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace eng
