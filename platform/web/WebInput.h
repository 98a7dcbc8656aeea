#pragma once
#include <vector>

#include "engine/backend/Backends.h"

namespace eng::sdl {
class SdlInput;
}

namespace eng::web {

// The SDL front end's input, as in the window, plus what only a page has:
//  - the browser's back gesture, back button or key is Back. The page keeps one history
//    entry of its own above itself, put there after each tap or key (a browser's back
//    button skips an entry a page adds without the player's doing); going back from it is
//    caught, so that back press is one Back and the page stays. Two backs with nothing
//    between them leave the page, as the browser wants.
//  - a touch is a tap once: a browser may follow a touch with a mouse press of its own (not
//    SDL's marked copy), which is dropped for a moment after any finger event.
class WebInput : public InputSource {
public:
    explicit WebInput(sdl::SdlInput& input);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    std::vector<InputEvent> poll() override;
    // Whether the last poll's Back came from the browser's back (not a key): the game asked
    // to quit then leaves the page, going back past it in the browser's history.
    bool backFromHistory() const { return historyBack_; }
    void leavePage();

    // How long after a finger event a mouse press is taken for the same touch.
    static constexpr unsigned kTouchEchoMs = 800;

private:
    sdl::SdlInput& input_;
    bool historyBack_ = false;
};

}  // namespace eng::web
