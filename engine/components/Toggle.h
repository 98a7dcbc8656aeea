#pragma once
#include <functional>
#include <vector>

#include "engine/view/Component.h"

namespace eng {

class View;

// An on/off control. A tap flips it and notifies; `graphic` (a view, usually a check mark)
// is shown while on.
class Toggle : public Cloneable<Toggle> {
public:
    QUILLMERE_COMPONENT_KIND(Toggle)

    bool enabled = true;
    View* graphic = nullptr;
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return on_; }
    // Sets the state and notifies when it changed.
    void set(bool on);
    // For code that keeps two toggles in step: no handler is called.
    void setWithoutNotify(bool on);
    void tap() { set(!on_); }

    void references(References& r) override { r(graphic); }

private:
    void showGraphic();
    bool on_ = true;
};

}  // namespace eng
