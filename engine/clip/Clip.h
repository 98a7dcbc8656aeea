#pragma once
#include <map>
#include <string>
#include <vector>

namespace eng {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut, Step };

// A short animation: tracks of keyed values and events at given times.
struct Clip {
    enum class Property { Scale, Alpha, OffsetX, OffsetY, Rotation };
    struct Key {
        float time;
        float value;
        Ease ease = Ease::Linear;  // easing from this key to the next
    };
    struct Track {
        std::string path;  // child path from the animator's view, "" for the view itself
        Property property;
        std::vector<Key> keys;
    };
    struct Event {
        float time;
        std::string operation;  // Behaviour::invoke on the animator's view's behaviours
    };

    std::string name;
    float duration = 0;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

float applyEase(Ease ease, float t);
// The track's value at time t (held before the first and after the last key).
float sampleTrack(const Clip::Track& track, float t);

// Clips by name; the screens fill it with their design data.
class ClipLibrary {
public:
    void add(Clip clip);
    const Clip* find(const std::string& name) const;
    void clear() { clips_.clear(); }

private:
    std::map<std::string, Clip> clips_;
};

}  // namespace eng
