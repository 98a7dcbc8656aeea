/*
 * Feeds hand-built SDL events to SdlInput and checks the kinds, positions, wheel amounts and text
 * of the InputEvents that come out. Small builders fill in the SDL structs, and the fixture hands
 * them one by one to handle(), so no window or running SDL is needed. A press, its moves and its
 * release only mean something together, so their order in a list matters. One test goes through
 * SDL's real queue instead, to cover poll().
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibrary.h"

using eng::InputEvent;
using Kind = eng::InputEvent::Kind;

namespace {

// A 540 x 960 window showing the design space at half size.
struct Fixture {
    int fullscreenToggles = 0;
    // The callbacks double window pixels into design units, give the window's size and count
    // full-screen requests. The last one captures this, so a Fixture must stay where it was made:
    // a copy's input would still count in the original.
    eng::sdl::SdlInput input{{[](eng::Vec2 p) { return p * 2; }, [] { return eng::Vec2{540, 960}; },
                              [this] { ++fullscreenToggles; }}};

    // The same input serves successive calls, so a press left open in one call would carry over
    // into the next.
    std::vector<InputEvent> feed(const std::vector<SDL_Event>& events) {
        std::vector<InputEvent> out;
        for (auto& e : events) input.handle(e, out);
        return out;
    }
};

// The default device 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks a click that SDL made up
// from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, not pixels. The touch device is
// the same for each finger, so only the id tells two of them apart.
SDL_Event finger(Uint32 type, float fx, float fy, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}
// snprintf cuts text longer than SDL's fixed array and still ends it with a zero; a cut could
// split a UTF-8 character, so keep samples short.
SDL_Event typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
// The whole-notch field drops the fraction: 0.5 notches gives preciseY 0.5 but y 0.
SDL_Event wheel(float notches, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = notches;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

std::vector<Kind> kinds(const std::vector<InputEvent>& events) {
    std::vector<Kind> out;
    for (auto& e : events) out.push_back(e.kind);
    return out;
}

}  // namespace

// The wobble case ends 4 across and 3 down from the press, 5 window pixels or 10 design units, and
// must stay a tap; the drag case travels 100 pixels.
TEST(SdlInput, TurnsEventsIntoTapsDragsBackAndQuit) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        std::vector<Kind> expected;
    } cases[] = {
        {"click", {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseButton(SDL_MOUSEBUTTONUP, 101, 201)}, {Kind::Tap}},
        {"a touch comes as a finger and a synthetic mouse click: one tap",
         {finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {Kind::Tap}},
        {"a second finger while the first is down is ignored",
         {finger(SDL_FINGERDOWN, 0.2f, 0.2f, 1), finger(SDL_FINGERDOWN, 0.8f, 0.8f, 2),
          finger(SDL_FINGERUP, 0.8f, 0.8f, 2), finger(SDL_FINGERUP, 0.2f, 0.2f, 1)},
         {Kind::Tap}},
        {"moving further than the threshold drags instead of tapping",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400), mouseMove(100, 380), mouseMove(100, 300),
          mouseButton(SDL_MOUSEBUTTONUP, 100, 300)},
         {Kind::DragStart, Kind::Drag, Kind::Drag, Kind::DragEnd}},
        {"a small wobble is still a tap",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400), mouseMove(103, 402), mouseButton(SDL_MOUSEBUTTONUP, 104, 403)},
         {Kind::Tap}},
        {"moving without a button pressed does nothing", {mouseMove(10, 10), mouseMove(300, 300)}, {}},
        {"right and middle clicks do not tap",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE), mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_MIDDLE)},
         {}},
        {"back keys and the mouse's back button",
         {key(SDLK_ESCAPE), key(SDLK_AC_BACK), mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_X1)},
         {Kind::Back, Kind::Back, Kind::Back}},
        {"Backspace erases (the runtime decides whether that goes back)", {key(SDLK_BACKSPACE)}, {Kind::Erase}},
        {"a held key's repeats are not presses",
         {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_BACKSPACE), key(SDLK_BACKSPACE, true)},
         {Kind::Back, Kind::Erase}},
        {"typed text", {typed("h"), typed("\xC3\xA9")}, {Kind::Text, Kind::Text}},
        {"other keys do nothing", {key(SDLK_a), key(SDLK_RETURN)}, {}},
        {"closing the window", {quit()}, {Kind::Quit}},
    };
    // A new Fixture for each case keeps an unreleased button, as in the back button case, from
    // affecting the next.
    for (auto& c : cases) {
        Fixture f;
        EXPECT_EQ(kinds(f.feed(c.events)), c.expected) << c.name;
    }
}

TEST(SdlInput, PositionsAreInDesignUnits) {
    Fixture f;
    auto tap = f.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), mouseButton(SDL_MOUSEBUTTONUP, 100, 200)});
    ASSERT_EQ(tap.size(), 1u);
    EXPECT_EQ(tap[0].position, (eng::Vec2{200, 400}));

    // Fractions go through the window's size first: 0.25 * 540 = 135 and 0.5 * 960 = 480, then
    // doubled to 270 and 960.
    auto touch = f.feed({finger(SDL_FINGERDOWN, 0.25f, 0.5f), finger(SDL_FINGERUP, 0.25f, 0.5f)});
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].position, (eng::Vec2{270, 960}));

    auto drag = f.feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 400), mouseMove(100, 300), mouseButton(SDL_MOUSEBUTTONUP, 100, 250)});
    ASSERT_EQ(kinds(drag), (std::vector<Kind>{Kind::DragStart, Kind::Drag, Kind::Drag, Kind::DragEnd}));
    EXPECT_EQ(drag[0].position, (eng::Vec2{200, 800})) << "a drag starts where the button went down";
    EXPECT_EQ(drag[3].position, (eng::Vec2{200, 500}));
}

TEST(SdlInput, WheelScrollsAndF11SwitchesFullScreen) {
    Fixture f;
    // F11 reaches the callback alone, so three events in give only two out.
    auto events = f.feed({wheel(1, 50, 60), wheel(-2, 50, 60), key(SDLK_F11)});
    ASSERT_EQ(kinds(events), (std::vector<Kind>{Kind::Wheel, Kind::Wheel}));
    EXPECT_LT(events[0].amount, 0) << "wheel up shows what is above: the content moves down";
    EXPECT_FLOAT_EQ(events[1].amount, -2 * events[0].amount);
    EXPECT_EQ(events[0].position, (eng::Vec2{100, 120}));
    EXPECT_EQ(f.fullscreenToggles, 1);
}

TEST(SdlInput, PollReadsSdlsQueue) {
    eng::sdl::SdlLibrary sdl({.events = true});
    // Starting SDL may queue events of its own, which the first poll would otherwise return too.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Fixture f;
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), up = mouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    EXPECT_EQ(kinds(f.input.poll()), (std::vector<Kind>{Kind::Tap}));
    // The first poll must have emptied the queue and must not report the tap twice.
    EXPECT_TRUE(f.input.poll().empty());
}

TEST(SdlInput, TypedTextKeepsItsCharacters) {
    Fixture f;
    // These two bytes are one UTF-8 character, so they must arrive together in a single event.
    auto events = f.feed({typed("\xC3\xA9")});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, "\xC3\xA9");
}
