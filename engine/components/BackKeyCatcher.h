#pragma once
#include <functional>

#include "engine/view/Component.h"

namespace eng {

// Takes the back key while its view is shown: a full-screen overlay (a video ad) answers the
// key itself, so the screen underneath never sees it. The topmost shown catcher (the last in
// drawing order) gets the press; backPressed() stays false for that frame.
class BackKeyCatcher : public Cloneable<BackKeyCatcher> {
public:
    BackKeyCatcher() = default;
    explicit BackKeyCatcher(std::function<void()> handler) : onBack(std::move(handler)) {}

    std::function<void()> onBack;
};

}  // namespace eng
