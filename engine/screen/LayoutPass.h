#pragma once
#include <vector>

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

    // The pass as a list of the views it acts on, kept while the trees keep their shape (see
    // TreeRevision): running it does what run() would, without visiting every view.
    class Plan {
    public:
        void clear() { steps_.clear(); }
        // Adds the grids and scroll areas of `root`'s shown views, in the order run() meets them.
        void collect(View& root);
        void run() const;

    private:
        enum class Act { Place, Measure, Unscroll };
        struct Step {
            View* view;
            Act act;
        };
        std::vector<Step> steps_;
    };
};

}  // namespace eng
