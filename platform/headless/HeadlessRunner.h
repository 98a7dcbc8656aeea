#pragma once
#include <memory>

#include "engine/links/Links.h"
#include "engine/screen/Runtime.h"
#include "engine/text/ApproximateTextMetrics.h"  // ApproximateTextMetrics, also the engine's fallback
#include "platform/headless/HeadlessBackends.h"

namespace eng {

// What a headless run is given; the runner owns nothing of it.
struct HeadlessSetup {
    float frameTime = 1.0f / 60.0f;
    // Measures text; null: ApproximateTextMetrics. `quillmere --headless` hands in the
    // shipped font's, and so does a test that must lay out exactly as the game does.
    TextMetrics* metrics = nullptr;
    // Where input comes from; null: the runner's own queue (queueTap, queueBack).
    InputSource* input = nullptr;
};

// The engine driven without a window or sound device, with a fixed frame time: what the
// tests, the benchmarks and `quillmere --headless` run. Owns its recording backends and its
// Runtime (which becomes Runtime::current()), and a recording link opener installed through
// Links::setOpener for its lifetime (the previous one comes back after).
class HeadlessRunner {
public:
    explicit HeadlessRunner(float frameTime = 1.0f / 60.0f) : HeadlessRunner(HeadlessSetup{frameTime}) {}
    explicit HeadlessRunner(const HeadlessSetup& setup);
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

}  // namespace eng
