/*
 * Polls coroutines: an awaiter leaves a wake time or a next-frame flag in the promise, with the
 * current frame number, and tick() reads them to decide whether to resume. An exception is logged
 * and ends only its own routine.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"

namespace eng {
namespace {

double now() { return Runtime::exists() ? Runtime::current().time() : 0.0; }
// Without a runtime, -1 switches off tick()'s same-frame check.
long frame() { return Runtime::exists() ? Runtime::current().frameCount() : -1; }

// Frame times add up in float steps; without a little slack 30 frames of 1/60 s could fall
// a hair short of 0.5 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::error("A routine stopped on an exception");
    }
}

void Routine::begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::tick(double t) {
    if (done()) return false;
    auto& p = handle_.promise();
    long f = frame();
    // Even a wait of zero seconds lasts until another frame.
    if (f >= 0 && p.frame == f) return true;
    if (!p.waitingFrame && t + kTimeSlack < p.wakeAt) return true;
    // Cleared before resuming, because the coroutine may set it again at its next wait.
    p.waitingFrame = false;
    handle_.resume();
    return !handle_.done();
}

double Routine::wakeTime() const {
    if (done()) return std::numeric_limits<double>::infinity();
    const auto& p = handle_.promise();
    return p.waitingFrame ? -std::numeric_limits<double>::infinity() : p.wakeAt;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    // Counted from the current time, so lateness adds up: a 0.5 s wait begun at 0.51 ends at 1.01.
    p.wakeAt = now() + static_cast<double>(seconds);
    p.waitingFrame = false;
    p.frame = frame();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitingFrame = true;
    p.frame = frame();
}

}  // namespace eng
