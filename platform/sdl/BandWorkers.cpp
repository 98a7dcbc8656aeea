#include "platform/sdl/BandWorkers.h"

#include <algorithm>
#include <chrono>

namespace eng::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// How long a thread already running waits, running, for what it is about to be given:
// waking a sleeping one takes tens of microseconds on a busy machine.
constexpr auto kWaitRunning = std::chrono::microseconds(300);

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits, running, until `done` holds or kWaitRunning has passed; whether it holds.
template <class Done>
bool waitRunning(Done done) {
    const Clock::time_point until = Clock::now() + kWaitRunning;
    for (int k = 0;; ++k) {
        if (done()) return true;
        if (k % 64 == 63 && Clock::now() > until) return false;
        pause();
    }
}

}  // namespace

bool BandWorkers::threaded() {
#if defined(__EMSCRIPTEN__) && !defined(QUILLMERE_BAND_THREADS)
    return false;
#else
    return true;
#endif
}

int BandWorkers::cores() {
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef QUILLMERE_BAND_THREADS
    return std::min(machine, QUILLMERE_BAND_THREADS + 1);
#else
    return machine;
#endif
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BandWorkers::startThreads(int drawers) {
    while (static_cast<int>(threads_.size()) < drawers - 1) {
        const int drawer = static_cast<int>(threads_.size()) + 1;
        threads_.emplace_back([this, drawer] { serve(drawer); });
    }
}

void BandWorkers::expect(int drawers) {
    if (drawers <= 1 || !threaded()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startThreads(drawers);
        ++hint_;
        hinted_ = drawers;
    }
    wake_.notify_all();
}

void BandWorkers::run(int bands, int drawers, Call call, void* work) {
    bands = std::clamp(bands, 0, kMostBands);
    drawers = std::min(drawers, bands);
    if (drawers <= 1 || !threaded()) {
        for (int k = 0; k < bands; ++k) call(work, k, 0);
        return;
    }
    uint32_t round;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startThreads(drawers);
        round = ++round_;
        call_ = call;
        work_ = work;
        drawers_ = drawers;
        drawn_.store(0);
        next_.store(uint64_t{round} << 32 | uint64_t(bands) << 16);
        posted_.store(round);
    }
    wake_.notify_all();
    while (drawNext(round, 0)) {
    }
    // The last bands are being drawn: they end within a band's time.
#ifdef __EMSCRIPTEN__
    // The page's own thread cannot sleep: a wait there is a busy one anyway.
    while (drawn_.load() != bands) {
    }
#else
    if (waitRunning([&] { return drawn_.load() == bands; })) return;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this, bands] { return drawn_.load() == bands; });
#endif
}

bool BandWorkers::drawNext(uint32_t round, int drawer) {
    uint64_t v = next_.load();
    for (;;) {
        const int bands = static_cast<int>((v >> 16) & 0xFFFF), taken = static_cast<int>(v & 0xFFFF);
        if (static_cast<uint32_t>(v >> 32) != round || taken >= bands) return false;
        if (next_.compare_exchange_weak(v, v + 1)) break;
    }
    // Taken in this round: its work stays until every band of it is drawn.
    call_(work_, static_cast<int>(v & 0xFFFF), drawer);
    if (drawn_.fetch_add(1) + 1 == static_cast<int>((v >> 16) & 0xFFFF)) {
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
    }
    return true;
}

void BandWorkers::serve(int drawer) {
    uint32_t seen = 0, hintSeen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != seen || hint_ != hintSeen; });
        if (stop_) return;
        if (round_ == seen) {
            // Told a run is coming: waits for it running, then sleeps again if none came.
            hintSeen = hint_;
            if (drawer >= hinted_) continue;
            lock.unlock();
            waitRunning([&] { return posted_.load() != seen; });
            lock.lock();
            if (round_ == seen) continue;
        }
        seen = round_;
        hintSeen = hint_;
        if (drawer >= drawers_) continue;  // this run needs fewer
        lock.unlock();
        while (drawNext(seen, drawer)) {
        }
        lock.lock();
    }
}

}  // namespace eng::sdl
