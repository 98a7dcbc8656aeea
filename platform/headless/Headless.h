#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"
#include "engine/links/Links.h"
#include "engine/screen/Runtime.h"
#include "engine/text/ApproximateTextMetrics.h"  // ApproximateTextMetrics, also the engine's fallback

namespace eng {

// Records what would be heard.
class RecordingSoundOutput : public SoundOutput {
public:
    void play(int channel, const std::string& soundPath) override;
    void stop(int channel) override;
    void setPaused(bool paused) override { this->paused = paused; }
    struct Played {
        int channel;
        std::string sound;
    };
    std::vector<Played> played;
    int stops = 0;
    bool paused = false;
};

// Keeps the last frame instead of drawing it.
class RecordingRenderer : public Renderer {
public:
    void draw(const DrawList& frame) override {
        last = frame;
        ++frames;
    }
    DrawList last;
    long frames = 0;
};

// Input queued by code.
class ScriptedInput : public InputSource {
public:
    std::vector<InputEvent> poll() override {
        auto out = std::move(queue);
        queue.clear();
        return out;
    }
    std::vector<InputEvent> queue;
};

// The engine driven without a window or sound device, with a fixed frame time. Owns its
// backends and its Runtime (which becomes Runtime::current()), and a recording link opener
// installed through Links::setOpener for its lifetime (the previous one comes back after).
class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameTime = 1.0f / 60.0f);
    ~HeadlessRunner();

    Runtime& runtime() { return *runtime_; }
    RecordingSoundOutput& sound() { return sound_; }
    RecordingRenderer& renderer() { return renderer_; }
    RecordingLinkOpener& links() { return links_; }
    ScriptedInput& input() { return input_; }
    float frameTime() const { return frameTime_; }

    void stepFrames(int frames);
    // Steps whole frames until at least `seconds` of game time have passed.
    void stepSeconds(float seconds);
    void queueTap(Vec2 designPoint);
    void queueBack();
    void queueText(const std::string& utf8);
    void queueErase();

private:
    float frameTime_;
    ApproximateTextMetrics metrics_;
    RecordingSoundOutput sound_;
    RecordingRenderer renderer_;
    ScriptedInput input_;
    RecordingLinkOpener links_;
    LinkOpener* previousOpener_ = nullptr;
    std::unique_ptr<Runtime> runtime_;
};

// A player's actions for tests, through real hit-testing: tap("Board/Grid/Tile3") taps the
// centre of that view (path from the screen root, or a view name found anywhere), and
// tapLabel("PLAY") the view of the first shown label with that text. A tap on a view that
// is missing, hidden, disabled or covered fails the current test with a clear message: it
// throws PlayerFailure, which GoogleTest reports as the test's failure (so no test framework
// is linked into the runner). Each tap is delivered in the next frame, which the call steps.
class PlayerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    void tapRefused(const std::string& pathOrName);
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
