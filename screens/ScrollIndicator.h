#pragma once
#include "engine/behaviour/Behaviour.h"

namespace eng {
class View;
}

// A slim thumb beside a scroll area that shows how much more there is below (or above);
// hidden while everything fits.
class ScrollIndicator : public eng::Cloneable<ScrollIndicator, eng::Behaviour> {
public:
    eng::View* area = nullptr;   // carries the ScrollArea
    eng::View* thumb = nullptr;  // its parent must share the area's parent's origin
    float minLength = 80;

    void update(float dt) override;
    void references(eng::References& r) override;
};
