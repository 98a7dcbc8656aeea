/*
 * Answers what a tap would hit and builds the events that do it. reachable() is the base:
 * readyNamed() and enabledControls() walk the view trees and accept a view through it, while
 * tapOn() aims at the same drawn centre that it tests. The answers hold for the layout of the
 * moment, so callers ask again after a frame has moved things.
 */
#include "tools/autoplay/TapTargets.h"

#include <algorithm>

#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/ScrollArea.h"
#include "engine/components/Toggle.h"
#include "engine/screen/HitTester.h"
#include "engine/screen/Runtime.h"
#include "engine/screen/ViewTransform.h"

namespace {

bool enabled(const eng::View& control) {
    if (auto* b = control.get<eng::Button>()) return b->enabled;
    auto* t = control.get<eng::Toggle>();
    return t && t->enabled;
}

void collect(eng::Runtime& rt, eng::View& v, std::vector<eng::View*>& out) {
    // An inactive or fully transparent view hides its whole subtree from the search.
    if (!v.activeSelf() || v.clip.alpha <= 0) return;
    // reachable() may answer with a control other than the view asked about; comparing it with v
    // keeps such a control from being listed twice.
    if ((v.get<eng::Button>() || v.get<eng::Toggle>()) && TapTargets::reachable(rt, v) == &v) out.push_back(&v);
    for (auto& child : v.children()) collect(rt, *child, out);
}

}  // namespace

eng::View* TapTargets::reachable(eng::Runtime& rt, eng::View& view) {
    if (!view.activeInHierarchy()) return nullptr;
    eng::View* control = eng::HitTester::controlFor(&view);
    if (!control || !enabled(*control)) return nullptr;
    eng::Vec2 c = eng::ViewTransform::drawnCentre(view);
    if (c.x < 0 || c.y < 0 || c.x >= eng::kDesignWidth || c.y >= eng::kDesignHeight) return nullptr;
    // The hit must be the view's own control: a window drawn over the centre gives another hit, or
    // none, and the view counts as covered.
    return rt.hitTest(c) == control ? control : nullptr;
}

bool TapTargets::animating(const eng::View& view) {
    for (const eng::View* v = &view; v; v = v->parent())
        if (auto* a = v->get<eng::Animator>(); a && a->isPlaying()) return true;
    return false;
}

eng::View* TapTargets::readyNamed(eng::Runtime& rt, eng::View& within, std::string_view name) {
    if (!within.activeSelf()) return nullptr;
    for (auto& child : within.children()) {
        // Depth first. A view with the right name that is not ready does not end the search: its
        // children and later siblings are still tried.
        if (child->name() == name && !animating(*child) && reachable(rt, *child)) return child.get();
        if (eng::View* found = readyNamed(rt, *child, name)) return found;
    }
    return nullptr;
}

std::vector<eng::View*> TapTargets::enabledControls(eng::Runtime& rt) {
    std::vector<eng::View*> out;
    for (eng::View* layer : {&rt.root(), &rt.persistentRoot(), &rt.overlayRoot()}) collect(rt, *layer, out);
    return out;
}

eng::InputEvent TapTargets::tapOn(const eng::View& view) {
    return {eng::InputEvent::Kind::Tap, eng::ViewTransform::drawnCentre(view), 0};
}

std::optional<eng::InputEvent> TapTargets::scrollIntoView(eng::View& view) {
    eng::View* area = view.parent();
    while (area && !area->get<eng::ScrollArea>()) area = area->parent();
    if (!area) return std::nullopt;
    eng::Rect box = area->screenRect();
    eng::Rect r = view.screenRect();
    // The margin asks for the full height in sight, capped at half the box for a tall view. With a
    // box from 100 to 500 and a view 80 high, the centre must lie in 140..460. A view at 60 gives
    // -40, and one at 480 gives 560 - 500 = 60.
    float centre = r.y + r.h / 2, margin = std::min(r.h / 2, box.h / 2);
    float amount = 0;
    if (centre < box.y + margin)
        amount = r.y - box.y;  // content moves down
    else if (centre > box.y + box.h - margin)
        amount = r.y + r.h - (box.y + box.h);
    if (amount == 0) return std::nullopt;
    return eng::InputEvent{eng::InputEvent::Kind::Wheel, {box.x + box.w / 2, box.y + box.h / 2}, amount};
}
