/*
 * Holds a bar's range, value and look, and works out its filled share.
 */
#pragma once
#include "engine/view/Component.h"
#include "engine/view/Color.h"

namespace eng {

// A horizontal bar filled to value / maxValue.
class ProgressBar : public Cloneable<ProgressBar> {
public:
    QUILLMERE_COMPONENT_KIND(ProgressBar)

    float maxValue = 1;
    float value = 0;
    Color backColor{0.85f, 0.85f, 0.85f, 1};
    Color fillColor{0.2f, 0.75f, 0.35f, 1};
    float cornerRadius = 0;

    float fraction() const {
        if (maxValue <= 0) return 0;
        float f = value / maxValue;
        // Kept within 0 to 1: value 5 with maxValue 4 gives 1.25, returned as 1.
        return f < 0 ? 0 : f > 1 ? 1 : f;
    }
};

}  // namespace eng
