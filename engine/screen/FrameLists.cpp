#include "engine/screen/FrameLists.h"

#include <algorithm>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Animator.h"
#include "engine/view/TreeRevision.h"
#include "engine/view/View.h"

namespace eng {

void FrameLists::refresh(const Layers& layers) {
    if (shape_ == TreeRevision::shape && layers_ == layers) return;
    shape_ = TreeRevision::shape;
    layers_ = layers;
    shown_.clear();
    all_.clear();
    animators_.clear();
    layout_.clear();
    for (View* layer : layers) {
        layer->getAllInChildren(shown_, true);
        layer->getAllInChildren(all_);
        layer->getAllInChildren(animators_, true);
        layout_.collect(*layer);
    }
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](Behaviour* a, Behaviour* b) { return a->executionOrder < b->executionOrder; });
}

}  // namespace eng
