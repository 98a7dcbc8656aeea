#pragma once
#include <vector>

#include "engine/components/GridLayout.h"
#include "engine/components/ScrollArea.h"
#include "engine/view/View.h"

namespace eng {

// Places the children of grids and works out scroll areas, top down through shown views.
// A grid puts its active children in cells row by row; a scroll area measures its content
// (the lowest bottom edge of its active children), keeps its offset within it and scrolls
// its children by that offset. What moves over time (a grid's glides, a scroll area
// settling on a row) is worked out for the game time `now`; a pass returns whether any of
// it is still under way, so the frame after must be drawn too.
class LayoutPass {
public:
    static bool run(View& root, double now);
    // Scrolls the area by `amount` design units (positive moves the content up), clamped.
    static void scrollBy(View& area, float amount);
    // The mouse wheel: like scrollBy, but an area with a rest step moves by whole steps.
    static void wheel(View& area, float amount);
    // A drag takes the area at `now`, moves it (as scrollBy) and lets it go: an area with a
    // rest step then eases to the nearest one, or flicked, carries on to one further on.
    static void hold(View& area, double now);
    static void drag(View& area, float amount, double now);
    static void release(View& area, double now);

    // The pass as a list of the views it acts on, kept while the trees keep their shape (see
    // TreeRevision): running it does what run() would, without visiting every view.
    class Plan {
    public:
        void clear() { steps_.clear(); }
        // Built by a walk of the shown views in tree order (FrameLists): each one entered
        // before its children and left after them adds its grid and scroll area, in the
        // order run() meets them.
        void enter(View& v) {
            if (v.get<GridLayout>()) steps_.push_back({&v, Act::Place});
        }
        void leave(View& v) {
            if (v.get<ScrollArea>())
                steps_.push_back({&v, Act::Measure});
            else if (v.contentScroll() != 0)
                steps_.push_back({&v, Act::Unscroll});
        }
        bool run(double now) const;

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
