#pragma once
#include "engine/view/Component.h"

namespace eng {

// Scrolls the view's children vertically (mouse wheel, drag) and clips them to the view's
// rectangle. `offset` is how far the content has moved up, between 0 and the content's
// height past the view's bottom.
class ScrollArea : public Cloneable<ScrollArea> {
public:
    QUILLMERE_COMPONENT_KIND(ScrollArea)

    float offset = 0;
    float contentHeight = 0;  // set by the layout pass from the children
};

}  // namespace eng
