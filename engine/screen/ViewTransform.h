#pragma once
#include "engine/backend/Geometry.h"
#include "engine/view/View.h"

namespace eng {

// The clip transforms as drawn: each view's scale and rotation act around its own centre,
// then its offset, and a view's transform carries everything above it.
class ViewTransform {
public:
    // The view's own clip transform, given its rectangle on screen.
    static Affine local(const ClipTransform& clip, const Rect& screenRect);
    // The product of the clip transforms of the view and all its ancestors.
    static Affine of(const View& view);
    // Where the view's centre is drawn, in design units.
    static Vec2 drawnCentre(const View& view);
    // Whether the point lies in the view's rectangle as drawn (false when scaled to nothing);
    // for a scroll area, in the band it shows.
    static bool contains(const View& view, const Affine& transform, Vec2 point);
};

}  // namespace eng
