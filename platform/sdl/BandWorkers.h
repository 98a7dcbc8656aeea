#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::sdl {

// A few threads kept for the whole life of a renderer, each drawing one band of a frame
// when asked and asleep otherwise (a game at rest costs them nothing). Started on the first
// run that needs them, joined when the workers go. Where there are no threads (the
// browser's build), every band is run on the calling thread, one after another.
class BandWorkers {
public:
    BandWorkers() = default;
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls work(k) for each k in [0, bands): 0 on this thread, the others each on a worker
    // of its own, all at once; returns when every call has returned.
    template <class Work>
    void run(int bands, Work& work) {
        run(bands, [](void* w, int k) { (*static_cast<Work*>(w))(k); }, &work);
    }
    // How many threads are started (the caller's not counted).
    int started() const { return static_cast<int>(threads_.size()); }
    // Whether bands run on threads of their own here.
    static bool threaded();

private:
    using Call = void (*)(void*, int);
    void run(int bands, Call call, void* work);
    void serve(int band);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;  // thread k - 1 draws band k
    long round_ = 0;                    // one more for each run
    int bands_ = 0;                     // bands of the current run
    int running_ = 0;                   // workers not yet done with it
    Call call_ = nullptr;
    void* work_ = nullptr;
    bool stop_ = false;
};

}  // namespace eng::sdl
