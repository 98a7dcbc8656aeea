#pragma once
#include <vector>

#include "engine/backend/Backends.h"

namespace eng::sdl {
class SdlInput;
}

namespace eng::web {

// The SDL front end's input, as in the window, plus what only a page has:
//  - the browser's back gesture, back button or key is Back. The page keeps one history
//    entry of its own above itself (pushed at the first tap or key, when the browser lets a
//    page add one that its back button honours); going back from it is caught and the entry
//    put back, so each back press is one Back and the page stays.
//  - a touch is a tap once: a browser may follow a touch with a mouse press of its own (not
//    SDL's marked copy), which is dropped for a moment after any finger event.
class WebInput : public InputSource {
public:
    explicit WebInput(sdl::SdlInput& input);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    std::vector<InputEvent> poll() override;

    // How long after a finger event a mouse press is taken for the same touch.
    static constexpr unsigned kTouchEchoMs = 800;

private:
    sdl::SdlInput& input_;
};

}  // namespace eng::web
