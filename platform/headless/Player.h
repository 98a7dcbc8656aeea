#pragma once
#include <stdexcept>
#include <string>

#include "platform/headless/HeadlessRunner.h"

namespace eng {

// A tap the player could not make. GoogleTest reports the exception as the failing test's
// message, so no test framework is linked into the runner.
class PlayerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A player's actions for tests, through real hit-testing: tap("Board/Grid/Tile3") taps the
// centre of that view (path from the screen root, or a view name found anywhere), and
// tapLabel("PLAY") the view of the first shown label with that text. A tap on a view that
// is missing, hidden, disabled or covered throws PlayerFailure with a clear message. Each
// tap is delivered in the next frame, which the call steps.
class Player {
public:
    explicit Player(HeadlessRunner& runner) : runner_(runner) {}

    void tap(const std::string& pathOrName);
    void tapLabel(const std::string& text);
    void tapView(View& view);
    void pressBack();
    // Types `utf8` on the keyboard, one character per frame as a person types it.
    void type(const std::string& utf8);
    // The Backspace key.
    void pressBackspace();
    // Taps a view whose control is disabled and expects the tap to be refused (a locked
    // level): fails when the view is missing, hidden, covered, or its control is enabled.
    void tapRefused(View& view);
    void stepFrames(int frames) { runner_.stepFrames(frames); }
    void stepSeconds(float seconds) { runner_.stepSeconds(seconds); }

    // The view at a path or name, or null.
    View* view(const std::string& pathOrName) const;
    // The first shown label with exactly this text, preferring one a tap can reach; or null.
    View* labelView(const std::string& text) const;

private:
    [[noreturn]] void fail(const std::string& message) const;
    // The centre a tap on `v` goes to, after checking that it reaches v's control and that
    // the control is `enabled` as asked.
    Vec2 reachableCentre(View& v, bool enabled) const;
    HeadlessRunner& runner_;
};

}  // namespace eng
