/*
 * Derives a scroll thumb's length and position from how much of the content shows and how far it
 * is scrolled.
 */
#include "screens/ScrollIndicator.h"

#include <algorithm>

#include "engine/components/ScrollArea.h"
#include "engine/view/View.h"

void ScrollIndicator::update(float) {
    if (!area || !thumb) return;
    auto* scroll = area->get<eng::ScrollArea>();
    const float shown = area->rect.h;
    if (!scroll || scroll->contentHeight <= shown + 1) {
        thumb->setActive(false);
        return;
    }
    thumb->setActive(true);
    // With 1000 shown of 4000, the length is 250; at offset 1500 of 3000 the thumb sits 375 down.
    const float length = std::max(minLength, shown * shown / scroll->contentHeight);
    const float travel = shown - length;
    const float at = std::clamp(scroll->offset / (scroll->contentHeight - shown), 0.0f, 1.0f);
    thumb->rect.y = area->rect.y + travel * at;
    thumb->rect.h = length;
}

void ScrollIndicator::references(eng::References& r) { r(area, thumb); }
