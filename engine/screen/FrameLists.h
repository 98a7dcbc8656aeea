#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/screen/LayoutPass.h"

namespace eng {

class Animator;
class Behaviour;
class View;

// What a frame walks, kept between frames: the behaviours, the animators and the views the
// layout acts on, listed again only when a tree's shape has changed (TreeRevision::shape).
// A component destroyed since stays listed until the frame's sweep; users check destroyed().
class FrameLists {
public:
    using Layers = std::array<View*, 3>;
    // Lists the layers again if any tree changed shape since the last call.
    void refresh(const Layers& layers);

    // Behaviours on shown views, in start order: executionOrder, then tree order.
    const std::vector<Behaviour*>& shownBehaviours() const { return shown_; }
    // Every behaviour, shown or not (routines run either way).
    const std::vector<Behaviour*>& allBehaviours() const { return all_; }
    // Animators on shown views.
    const std::vector<Animator*>& animators() const { return animators_; }
    const LayoutPass::Plan& layout() const { return layout_; }

private:
    // Adds `v`'s subtree to the lists; `shown`: whether its parent is shown.
    void list(View& v, bool shown);
    std::uint64_t shape_ = ~std::uint64_t{0};
    Layers layers_{};
    std::vector<Behaviour*> shown_, all_;
    std::vector<Animator*> animators_;
    LayoutPass::Plan layout_;
};

}  // namespace eng
