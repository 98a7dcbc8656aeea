#pragma once
#include <algorithm>

#include "engine/backend/Geometry.h"
#include "engine/view/Component.h"

namespace eng {

// Scrolls the view's children vertically (mouse wheel, drag) and clips them to the view's
// rectangle. `offset` is how far the content has moved up, between 0 and the content's
// height past the view's bottom.
//
// With a `restStep` (a GridLayout with whole rows on the view sets it to the row pitch) the
// content comes to rest on multiples of it: the wheel moves it a step or more at a time, a
// drag follows the pointer and on release eases to the nearest step (a flick carries on,
// slowing down, to a step further on), and content that shrinks under the offset eases
// back into range. Taps and drawing keep to `shownBand`.
class ScrollArea : public Cloneable<ScrollArea> {
public:
    QUILLMERE_COMPONENT_KIND(ScrollArea)

    static constexpr float kSettleSeconds = 0.2f;
    // A flick: released faster than this (design units a second) it carries on for
    // kFlingSeconds, starting at the pointer's speed and slowing to rest.
    static constexpr float kFlingSpeed = 600;
    static constexpr float kFlingSeconds = 0.45f;
    // Wheel travel below this is kept until more comes (a touchpad's small steps).
    static constexpr float kWheelThreshold = 60;

    float offset = 0;
    float contentHeight = 0;  // set by the layout pass from the children
    float restStep = 0;
    // The band shown is the view's height less this above and below: a whole-rows grid sets
    // it to its padding, so the rows next to those in view (and their shadows) stay hidden.
    float clipInset = 0;
    Rect shownBand(const Rect& r) const { return {r.x, r.y + clipInset, r.w, std::max(0.0f, r.h - 2 * clipInset)}; }

    // Asks the next layout pass to scroll, easing and resting on a step, until the child
    // laid out at `childRect` (in the area's content, as the layout placed it) is wholly in
    // the shown band; nothing moves when it already is, or while a drag holds the area.
    void reveal(const Rect& childRect) {
        revealTop = childRect.y;
        revealBottom = childRect.y + childRect.h;
        revealWanted = true;
    }

    // Kept by the layout pass and the runtime's input.
    bool held = false;  // a drag has it
    bool settling = false;
    float settleFrom = 0, settleTo = 0;
    double settleStart = 0;
    float settleSeconds = kSettleSeconds;
    float wheelTravel = 0;
    float dragVelocity = 0;  // design units a second, content upwards
    float dragTravel = 0;    // since dragSampled
    double dragSampled = 0;
    bool revealWanted = false;  // set by reveal(), taken by the next layout pass
    float revealTop = 0, revealBottom = 0;
};

}  // namespace eng
