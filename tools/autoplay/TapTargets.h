#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/backend/Backends.h"

namespace eng {
class Runtime;
class View;
}  // namespace eng

// What a player could tap right now, found the way a tap finds it: through hit-testing at
// the view's drawn centre, on the screen, the persistent layer and the overlay.
class TapTargets {
public:
    // The control (button or toggle) a tap at `view`'s centre would click: enabled, shown,
    // on the screen and not covered; null otherwise.
    static eng::View* reachable(eng::Runtime& runtime, eng::View& view);
    // Whether a clip is playing on `view` or above it (a window opening or closing): a player
    // waits for it, and a tap would restart a closing window's clip.
    static bool animating(const eng::View& view);
    // The first view named `name` below `within` that a tap reaches and no clip moves.
    static eng::View* readyNamed(eng::Runtime& runtime, eng::View& within, std::string_view name);
    // Every control that reachable() accepts, in tree order, each once.
    static std::vector<eng::View*> enabledControls(eng::Runtime& runtime);
    // A tap at the centre of `view`.
    static eng::InputEvent tapOn(const eng::View& view);
    // A wheel turn over `view`'s scroll area that brings `view`'s centre well into sight;
    // none when it is there already or in no scroll area.
    static std::optional<eng::InputEvent> scrollIntoView(eng::View& view);
};
