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

void BandWorkers::run(int bands, Call call, void* work) {
    if (bands <= 1 || !threaded()) {
        for (int k = 0; k < std::max(bands, 1); ++k) call(work, k);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        while (static_cast<int>(threads_.size()) < bands - 1) {
            const int band = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, band] { serve(band); });
        }
        call_ = call;
        work_ = work;
        bands_ = bands;
        running_ = bands - 1;
        ++round_;
    }
    wake_.notify_all();
    call(work, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
}

void BandWorkers::serve(int band) {
    long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        if (band >= bands_) continue;  // this run has fewer bands
        const Call call = call_;
        void* const work = work_;
        lock.unlock();
        call(work, band);
        lock.lock();
        if (--running_ == 0) done_.notify_one();
    }
}

}  // namespace eng::sdl
