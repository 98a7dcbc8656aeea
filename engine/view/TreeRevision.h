#pragma once
#include <cstdint>

namespace eng {

// Counters that let the frame loop keep its lists of behaviours, animators and laid-out
// views between frames instead of walking every tree each frame. `shape` moves on with every
// change of any view tree's shape: a view added, moved, detached or destroyed, a component
// attached, an active flag changed. `removals` moves on when something is marked for removal
// at the end of the frame (a view's destroyLater, a component's destroySelf).
struct TreeRevision {
    static inline std::uint64_t shape = 0;
    static inline std::uint64_t removals = 0;
};

}  // namespace eng
