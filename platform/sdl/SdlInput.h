#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/Backends.h"

union SDL_Event;

namespace eng::sdl {

class SdlWindow;

// SDL's events as the engine's input:
//  - a press and release of the left mouse button or a finger, without moving more than
//    kDragThreshold, is one Tap where it was released; moving further makes it a drag
//    (DragStart at the press, Drag while moving, DragEnd at the release) and no tap.
//    Touch screens deliver each touch twice, as a finger and as a synthetic mouse event;
//    the synthetic copies are dropped so a touch taps once.
//  - Escape, the AC Back key and the mouse's back (X1) button are Back, Backspace is Erase
//    (the runtime makes it Back on screens that take no typed text), each once per press
//    (key repeat is ignored); typed text is Text. Enter is nothing.
//  - the wheel scrolls (Wheel, amount in design units); closing the window is Quit.
//  - F11 switches full screen through `toggleFullscreen`.
//  - the window shown again, uncovered or resized is Redraw.
class SdlInput : public InputSource {
public:
    struct Hooks {
        std::function<Vec2(Vec2)> toDesign;  // window coordinates -> design units
        std::function<Vec2()> windowSize;    // touch positions are fractions of the window
        std::function<void()> toggleFullscreen;
    };
    explicit SdlInput(Hooks hooks) : hooks_(std::move(hooks)) {}
    explicit SdlInput(SdlWindow& window);

    std::vector<InputEvent> poll() override;
    // Sleeps in SDL until an event is queued (it stays queued for poll()) or time is up.
    void waitForInput(double seconds) override;
    // What one SDL event adds to `out`.
    void handle(const SDL_Event& event, std::vector<InputEvent>& out);

    static constexpr float kDragThreshold = 24;  // design units
    static constexpr float kWheelStep = 120;     // design units per notch
    // The longest sleep: a wake now and then costs nothing and survives a lost wake-up.
    static constexpr double kLongestWait = 0.5;  // seconds

private:
    enum class Pointer { None, Mouse, Finger };
    void press(Pointer p, int64_t finger, Vec2 at);
    void move(Pointer p, int64_t finger, Vec2 at, std::vector<InputEvent>& out);
    void release(Pointer p, int64_t finger, Vec2 at, std::vector<InputEvent>& out);
    Vec2 fingerPoint(float fx, float fy) const;

    Hooks hooks_;
    Pointer pointer_ = Pointer::None;  // the one pointer followed from press to release
    int64_t finger_ = 0;
    bool dragging_ = false;
    Vec2 start_, last_;
};

}  // namespace eng::sdl
