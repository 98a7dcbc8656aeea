#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/Geometry.h"

namespace eng {

// What a front end (SDL window or headless) gives the engine. The engine owns none of
// them; the app or the test harness keeps them alive while the engine runs.

// Measures text in the shipped font, so the engine can wrap and shrink labels.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in design units of one line of UTF-8 text at `fontSize` design units.
    virtual float lineWidth(std::string_view utf8, float fontSize) = 0;
};

// Draws a finished frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void draw(const DrawList& frame) = 0;
    // What was shown is lost (a window uncovered or resized): the next frame is drawn and
    // shown whole, not only where it changed.
    virtual void drawWholeNext() {}
};

struct InputEvent {
    // Text: typed characters (UTF-8, already composed by the front end's input method).
    // Erase: the Backspace key; a screen that takes typed text uses it, elsewhere it is Back.
    // Redraw: the window lost what it showed (uncovered, resized); the next frame is drawn
    // even when it equals the last.
    enum class Kind { Tap, Back, Quit, Wheel, DragStart, Drag, DragEnd, Text, Erase, Redraw };
    Kind kind = Kind::Tap;
    Vec2 position;     // design units, for taps, wheel and drags
    float amount = 0;  // wheel: design units to scroll (positive = content moves up)
    std::string text;  // Text
};

// Delivers the events that happened since the last call.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual std::vector<InputEvent> poll() = 0;
    // Blocks until input may be there to poll, or `seconds` have passed: a game at rest
    // sleeps here. A source that makes up its own input (a script) answers at once.
    virtual void waitForInput(double /*seconds*/) {}
};

// Plays named sounds (paths of sound files) on numbered channels, one per audio source.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(int channel, const std::string& soundPath) = 0;
    virtual void stop(int channel) = 0;
    // While paused (a video overlay is up), nothing is heard.
    virtual void setPaused(bool paused) = 0;
};

// Opens a web link in the desktop's browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// The front end's pieces, borrowed by the runtime. Any may be null: the runtime then
// draws nothing, reads no input, plays no sound, and opens links through Links' default.
struct Backends {
    Renderer* renderer = nullptr;
    InputSource* input = nullptr;
    TextMetrics* metrics = nullptr;
    SoundOutput* sound = nullptr;
};

}  // namespace eng
