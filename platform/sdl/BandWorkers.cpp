#include "platform/sdl/BandWorkers.h"

#include <algorithm>

namespace eng::sdl {

bool BandWorkers::threaded() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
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
        while (static_cast<int>(threads_.size()) < drawers - 1) {
            const int drawer = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, drawer] { serve(drawer); });
        }
        round = ++round_;
        call_ = call;
        work_ = work;
        bands_ = bands;
        drawers_ = drawers;
        drawn_ = 0;
        next_.store(uint64_t{round} << 32 | uint64_t(bands) << 16);
    }
    wake_.notify_all();
    while (drawNext(round, 0)) {
    }
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this, bands] { return drawn_ == bands; });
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
    std::lock_guard<std::mutex> lock(mutex_);
    if (++drawn_ == bands_) done_.notify_one();
    return true;
}

void BandWorkers::serve(int drawer) {
    uint32_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        if (drawer >= drawers_) continue;  // this run needs fewer
        lock.unlock();
        while (drawNext(seen, drawer)) {
        }
        lock.lock();
    }
}

}  // namespace eng::sdl
