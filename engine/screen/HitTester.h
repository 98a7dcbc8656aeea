#pragma once
#include <vector>

#include "engine/backend/Geometry.h"
#include "engine/view/View.h"

namespace eng {

// Finds what a tap at a point reaches. Layers are searched from the top (the last given
// first), and within a layer in reverse draw order: later siblings above earlier ones,
// children above their parent. Hidden views and views faded to nothing take no taps, and a
// scroll area's children only take taps inside the area.
class HitTester {
public:
    explicit HitTester(std::vector<View*> layersBottomUp) : layers_(std::move(layersBottomUp)) {}

    // The topmost view under the point that catches taps (a button, a toggle, or an image
    // that is a raycast target), or null.
    View* catcherAt(Vec2 p) const;
    // The nearest view at or above `v` with a button or a toggle, or null.
    static View* controlFor(View* v);
    // The innermost shown scroll area under the point, or null.
    View* scrollAreaAt(Vec2 p) const;

private:
    std::vector<View*> layers_;
};

}  // namespace eng
