#pragma once
#include "engine/backend/Geometry.h"
#include "engine/view/Component.h"

namespace eng {

// Places the view's active children in cells, row by row, `columns` to a row, the whole
// grid centred horizontally in the view and starting at its top (plus `paddingTop`).
// Inactive children take no cell.
class GridLayout : public Cloneable<GridLayout> {
public:
    QUILLMERE_COMPONENT_KIND(GridLayout)

    Vec2 cellSize{160, 160};
    int columns = 6;
    Vec2 spacing{10, 10};
    float paddingTop = 0;
    // Whole rows: as many whole rows as the view's height holds are centred in it, with the
    // same padding above and below them in place of `paddingTop`; a scroll area on the view
    // shows only the band between the paddings and rests on row boundaries, so no row (nor
    // the shadow of one) is shown cut at rest.
    bool wholeRows = false;
    // Children that get another cell because others came or went glide there over this many
    // seconds, easing out (0: they jump). A reorder of the children jumps: whoever reorders
    // them animates the change.
    float glideSeconds = 0;
};

}  // namespace eng
