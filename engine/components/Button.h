#pragma once
#include <functional>
#include <vector>

#include "engine/view/Component.h"

namespace eng {

// Receives taps on its view (and on raycast targets below it). A disabled button swallows
// taps, calling only its refused handlers (a locked control can answer with a wiggle).
// Handlers are copied by instantiate(); add per-copy handlers after instantiating.
class Button : public Cloneable<Button> {
public:
    QUILLMERE_COMPONENT_KIND(Button)

    using Handlers = std::vector<std::function<void()>, ObjectAllocator<std::function<void()>>>;

    bool enabled = true;
    Handlers onClick;
    Handlers onRefused;

    Button() = default;
    // A copy keeps room for one more tap handler, cut from the template copy's slab: most
    // copies get exactly one of their own (a board's thousands of tiles).
    Button(const Button& other) : Cloneable(other), enabled(other.enabled), onRefused(other.onRefused) {
        onClick.reserve(other.onClick.size() + 1);
        onClick.insert(onClick.end(), other.onClick.begin(), other.onClick.end());
    }
    Button& operator=(const Button&) = delete;

    void addHandler(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    // Calls every handler in order (what a tap does on an enabled button).
    void click() const {
        auto handlers = onClick;  // a handler may add or remove handlers
        for (auto& h : handlers) h();
    }
    void addRefusedHandler(std::function<void()> handler) { onRefused.push_back(std::move(handler)); }
    // What a tap does on a disabled button.
    void refuse() const {
        auto handlers = onRefused;
        for (auto& h : handlers) h();
    }
};

}  // namespace eng
