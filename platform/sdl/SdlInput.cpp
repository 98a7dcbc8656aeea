/*
 * Turns SDL's event queue into the engine's input events, in design units. poll() drains the queue
 * through handle(), which translates simple events directly and sends mouse and finger events
 * through press(), move() and release(). Those three share the state of one followed pointer,
 * which lasts between polls, so a drag may span many frames. Window access goes through hooks, and
 * positions stay unconverted where toDesign is not set.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlWindow.h"

namespace eng::sdl {

// The hooks hold a reference to the window, so it must outlive this object.
SdlInput::SdlInput(SdlWindow& window)
    : hooks_{[&window](Vec2 p) { return window.windowToDesign(p); }, [&window] { return window.windowSize(); },
             [&window] { window.toggleFullscreen(); }} {
    // Letters arrive as composed text (dead keys and input methods included).
    SDL_StartTextInput();
}

std::vector<InputEvent> SdlInput::poll() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, out);
    return out;
}

void SdlInput::waitForInput(double seconds) {
    double wait = std::min(seconds, kLongestWait);
    // Written as a negation so that NaN returns here too, as zero and negative times do.
    if (!(wait > 0)) return;
    // Rounded up to whole milliseconds: 0.0004 s waits 1 ms, where cutting it to 0 would return at
    // once and let the caller's loop spin.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
}

// Scales the fractions to window coordinates before the design conversion: (0.5, 0.25) in an 800 x
// 600 window is (400, 150). Without a windowSize hook the design size stands in.
Vec2 SdlInput::fingerPoint(float fx, float fy) const {
    Vec2 size = hooks_.windowSize ? hooks_.windowSize() : Vec2{kDesignWidth, kDesignHeight};
    Vec2 w{fx * size.x, fy * size.y};
    return hooks_.toDesign ? hooks_.toDesign(w) : w;
}

void SdlInput::press(Pointer p, int64_t finger, Vec2 at) {
    // The later motion and release of an ignored pointer fail the identity checks in move() and
    // release().
    if (pointer_ != Pointer::None) return;  // a second finger while one is down
    pointer_ = p;
    finger_ = finger;
    dragging_ = false;
    start_ = last_ = at;
}

void SdlInput::move(Pointer p, int64_t finger, Vec2 at, std::vector<InputEvent>& out) {
    if (pointer_ != p || finger_ != finger) return;
    // A distance of exactly kDragThreshold already starts a drag. It is measured from the press,
    // not from the last position, so slow movement adds up.
    if (!dragging_ && (at - start_).length() >= kDragThreshold) {
        dragging_ = true;
        // Reports the press position; the line below then adds a Drag to the current one in the
        // same call.
        out.push_back({InputEvent::Kind::DragStart, start_, 0});
    }
    if (dragging_ && at != last_) out.push_back({InputEvent::Kind::Drag, at, 0});
    last_ = at;
}

void SdlInput::release(Pointer p, int64_t finger, Vec2 at, std::vector<InputEvent>& out) {
    if (pointer_ != p || finger_ != finger) return;
    // Handles movement that no motion event reported: a press at (0, 0) released at (30, 0) gives
    // DragStart at (0, 0), then Drag and DragEnd at (30, 0) instead of a Tap.
    move(p, finger, at, out);
    out.push_back({dragging_ ? InputEvent::Kind::DragEnd : InputEvent::Kind::Tap, at, 0});
    pointer_ = Pointer::None;
    dragging_ = false;
}

void SdlInput::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    auto design = [this](float x, float y) { return hooks_.toDesign ? hooks_.toDesign({x, y}) : Vec2{x, y}; };
    switch (e.type) {
        case SDL_QUIT: out.push_back({InputEvent::Kind::Quit, {}, 0}); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: out.push_back({InputEvent::Kind::Redraw, {}, 0}); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: out.push_back({InputEvent::Kind::Back, {}, 0}); break;
                case SDLK_BACKSPACE: out.push_back({InputEvent::Kind::Erase, {}, 0}); break;
                case SDLK_F11:
                    // Acts at once, while the events are being read, and adds nothing to the
                    // output.
                    if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
                    break;
                default: break;
            }
            break;
        case SDL_TEXTINPUT: {
            InputEvent typed{InputEvent::Kind::Text, {}, 0};
            typed.text = e.text.text;
            out.push_back(std::move(typed));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger event has it
            if (e.button.button == SDL_BUTTON_X1) out.push_back({InputEvent::Kind::Back, {}, 0});
            // The mouse uses finger id 0; the Pointer kind keeps it apart from a finger that has
            // the same id.
            if (e.button.button == SDL_BUTTON_LEFT)
                press(Pointer::Mouse, 0, design(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            move(Pointer::Mouse, 0, design(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            release(Pointer::Mouse, 0, design(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse posing as a finger
            press(Pointer::Finger, e.tfinger.fingerId, fingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            move(Pointer::Finger, e.tfinger.fingerId, fingerPoint(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            release(Pointer::Finger, e.tfinger.fingerId, fingerPoint(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so this restores up as positive: one
            // notch up then becomes an amount of -120.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            // Wheel up (away from the player) shows what is above: the content moves down.
            out.push_back({InputEvent::Kind::Wheel,
                           design(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                           -notches * kWheelStep});
            break;
        }
        default: break;
    }
}

}  // namespace eng::sdl
