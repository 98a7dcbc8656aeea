#include "platform/web/MainLoop.h"

#include <emscripten.h>

#include <utility>

namespace eng::web {
namespace {

struct Loop {
    std::function<bool(float)> frame;
    double last = 0;
    float firstDt = 0;
    bool started = false;
};

void tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    double now = nowSeconds();
    float dt = loop->started ? static_cast<float>(now - loop->last) : loop->firstDt;
    loop->started = true;
    loop->last = now;
    if (!loop->frame(dt)) emscripten_cancel_main_loop();
}

}  // namespace

double nowSeconds() { return emscripten_get_now() / 1000.0; }

void runFrames(std::function<bool(float dt)> frame, float firstDt) {
    // Owned by the page for as long as it runs frames; never freed.
    auto* loop = new Loop{std::move(frame), 0, firstDt, false};
    // 0 frames per second: at the display's pace; false: return to the caller.
    emscripten_set_main_loop_arg(tick, loop, 0, false);
}

}  // namespace eng::web
