#pragma once
#include "engine/compat/Coroutine.h"
#include <utility>

namespace eng {

// A timed routine: a C++20 coroutine that waits in game seconds.
//
//   Routine blink() { co_await WaitSeconds{0.5f}; view().setActive(false); }
//
// A Routine owns its coroutine frame (move-only): destroying it destroys the coroutine, so a
// routine owned by a behaviour dies with that behaviour. When started (Behaviour::
// startRoutine) it runs at once up to its first wait; after that it resumes once per frame,
// in the routine phase, on the first frame whose game time is at or past its wake time.
class Routine {
public:
    struct promise_type {
        double wakeAt = 0;  // game time at which to resume; 0 = next routine phase
        bool waitingFrame = false;
        long frame = -1;  // the frame in which it last suspended; never resumed in that frame
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Resumes when `now` is at or past the wake time; returns true while not finished.
    bool tick(double now);
    // Runs up to the first wait (used when the routine is started).
    void begin();
    // The game time at which it next has something to do: -infinity while it waits for the
    // next frame, +infinity once it has finished.
    double wakeTime() const;

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await WaitSeconds{s}: resume on the first frame whose game time is at or past now + s.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
