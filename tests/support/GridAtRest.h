#pragma once
#include "engine/components/ScrollArea.h"
#include "engine/view/View.h"

// Whether a grid's tiles are still gliding to their cells or its scrolling is still easing
// onto a row: a player waits for the tiles to stop before tapping one.
inline bool gridMoving(const eng::View& grid) {
    if (const auto* area = grid.get<eng::ScrollArea>(); area && area->settling) return true;
    for (const auto& tile : grid.children())
        if (tile->motion.gliding) return true;
    return false;
}
