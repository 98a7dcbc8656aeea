/*
 * Runs a behaviour's one-time awake and start hooks and drives its routines. A started routine
 * runs at once to its first wait and, if unfinished, joins routines_, which tickRoutines advances.
 * Starting by name makes a fresh routine from the registered factory each time.
 */
#include "engine/behaviour/Behaviour.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace eng {

void Behaviour::startRoutine(Routine routine) {
    if (!routine.valid() || destroyed()) return;
    routine.begin();
    if (!routine.done()) routines_.push_back(std::move(routine));
}

bool Behaviour::startRoutine(std::string_view name) {
    if (named_)
        if (auto it = named_->find(name); it != named_->end()) {
            startRoutine(it->second());
            return true;
        }
    Log::debug("No routine named \"" + std::string(name) + "\"");
    return false;
}

void Behaviour::registerRoutine(std::string name, std::function<Routine()> factory) {
    if (!named_) named_ = std::make_unique<decltype(named_)::element_type>();
    (*named_)[std::move(name)] = std::move(factory);
}

void Behaviour::stopAllRoutines() {
    // During a tick the older routines sit in tickRoutines' local vector, out of reach of the
    // clear below, so this flag tells it to drop them.
    if (ticking_) stopRequested_ = true;
    routines_.clear();
}

size_t Behaviour::runningRoutines() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.done(); }));
}

double Behaviour::secondsUntilDue() const { return std::numeric_limits<double>::infinity(); }

double Behaviour::nextRoutineWake() const {
    double at = std::numeric_limits<double>::infinity();
    for (const Routine& r : routines_) at = std::min(at, r.wakeTime());
    return at;
}

void Behaviour::runAwake() {
    if (awoken_) return;
    // Set before the call, so an awake() that leads back here does not run twice.
    awoken_ = true;
    awake();
}

void Behaviour::runStart() {
    if (started_) return;
    runAwake();
    started_ = true;
    start();
}

void Behaviour::tickRoutines(double now) {
    if (routines_.empty() || destroyed()) return;
    // Routines started while these run land in routines_; the running ones stay here, so a
    // routine never moves in memory while it executes.
    std::vector<Routine> running = std::move(routines_);
    routines_.clear();
    ticking_ = true;
    for (auto& r : running) {
        if (stopRequested_ || destroyed()) break;
        r.tick(now);
    }
    ticking_ = false;
    if (stopRequested_ || destroyed()) {
        // A routine started after the stop request, in the same tick, is in routines_ and
        // survives; only destruction clears that list too.
        stopRequested_ = false;
        if (destroyed()) routines_.clear();
        return;  // `running` goes with this scope, after every routine has suspended
    }
    std::erase_if(running, [](const Routine& r) { return r.done(); });
    // Routines started during the tick go after the older ones, which keeps them in starting
    // order.
    for (auto& r : routines_) running.push_back(std::move(r));
    routines_ = std::move(running);
}

}  // namespace eng
