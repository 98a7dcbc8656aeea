#pragma once
#include "engine/view/View.h"

namespace eng {

// Places the children of grids and works out scroll areas, top down through shown views.
// A grid puts its active children in cells row by row; a scroll area measures its content
// (the lowest bottom edge of its active children), keeps its offset within it and scrolls
// its children by that offset.
class LayoutPass {
public:
    static void run(View& root);
    // Scrolls the area by `amount` design units (positive moves the content up), clamped.
    static void scrollBy(View& area, float amount);
};

}  // namespace eng
