/*
 * Drives a Runtime at a fixed frame time against recording backends. Input is queued first and
 * picked up only when a later step polls for it, so queueing alone changes nothing.
 */
#include "platform/headless/HeadlessRunner.h"

namespace eng {

HeadlessRunner::HeadlessRunner(const HeadlessSetup& setup)
    : frameTime_(setup.frameTime > 0 ? setup.frameTime : 1.0f / 60.0f) {
    // Remembered before the swap, so nested runners restore openers correctly when destroyed in
    // reverse order.
    previousOpener_ = Links::opener();
    Links::setOpener(&links_);
    runtime_ = std::make_unique<Runtime>(Backends{&renderer_, setup.input ? setup.input : &input_,
                                                  setup.metrics ? setup.metrics : &metrics_, &sound_});
}

HeadlessRunner::~HeadlessRunner() {
    // The runtime goes first, while the backends it points to and this runner's link opener are
    // still in place.
    runtime_.reset();
    Links::setOpener(previousOpener_);
}

void HeadlessRunner::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->step(frameTime_);
}

// Zero or negative seconds step no frame.
void HeadlessRunner::stepSeconds(float seconds) {
    // Same slack as the routines' wake-up test, so stepSeconds(0.5) and a 0.5 s wait agree.
    double until = runtime_->time() + static_cast<double>(seconds) - 1e-6;
    while (runtime_->time() < until) runtime_->step(frameTime_);
}

void HeadlessRunner::queueTap(Vec2 p) { input_.queue.push_back({InputEvent::Kind::Tap, p, 0}); }

void HeadlessRunner::queueBack() { input_.queue.push_back({InputEvent::Kind::Back, {}, 0}); }

void HeadlessRunner::queueText(const std::string& utf8) {
    InputEvent e{InputEvent::Kind::Text, {}, 0};
    e.text = utf8;
    input_.queue.push_back(std::move(e));
}

void HeadlessRunner::queueErase() { input_.queue.push_back({InputEvent::Kind::Erase, {}, 0}); }

}  // namespace eng
