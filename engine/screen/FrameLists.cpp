#include "engine/screen/FrameLists.h"

#include <algorithm>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Animator.h"
#include "engine/view/TreeRevision.h"
#include "engine/view/View.h"

namespace eng {

// One walk for all four lists: with thousands of tiles the walks themselves, one view and
// component after another through memory, are what a new listing costs. A view's kinds
// tell which components are worth reading.
void FrameLists::list(View& v, bool shown) {
    shown = shown && v.activeSelf();
    if (v.mayHold(ComponentKind::Behaviour) || (shown && v.mayHold(ComponentKind::Animator)))
        for (auto& c : v.components()) {
            if (c->destroyed()) continue;
            if (Behaviour* b = View::as<Behaviour>(c.get())) {
                all_.push_back(b);
                if (shown) shown_.push_back(b);
            } else if (Animator* a = View::as<Animator>(c.get()); a && shown) {
                animators_.push_back(a);
            }
        }
    if (shown) layout_.enter(v);
    forEachChildAhead(v, [&](View& ch) { list(ch, shown); });
    if (shown) layout_.leave(v);
}

void FrameLists::refresh(const Layers& layers) {
    if (shape_ == TreeRevision::shape && layers_ == layers) return;
    shape_ = TreeRevision::shape;
    layers_ = layers;
    shown_.clear();
    all_.clear();
    animators_.clear();
    layout_.clear();
    for (View* layer : layers) list(*layer, true);
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](Behaviour* a, Behaviour* b) { return a->executionOrder < b->executionOrder; });
}

}  // namespace eng
