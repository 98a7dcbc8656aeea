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
};

}  // namespace eng
