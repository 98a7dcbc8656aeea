/*
 * Keeps the graphic matched to the state and reports changes.
 */
#include "engine/components/Toggle.h"

#include "engine/view/View.h"

namespace eng {

void Toggle::set(bool on) {
    if (on == on_) return;
    on_ = on;
    showGraphic();
    auto handlers = onValueChanged;  // a handler may change the list
    // Reads on_ afresh, so if a handler calls set, later handlers get the newer state.
    for (auto& h : handlers) h(on_);
}

void Toggle::setWithoutNotify(bool on) {
    on_ = on;
    showGraphic();
}

void Toggle::showGraphic() {
    if (graphic) graphic->setActive(on_);
}

}  // namespace eng
