#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::sdl {

// A few threads kept for the whole life of a renderer, drawing bands of a frame when asked
// and asleep otherwise (a game at rest costs them nothing). Started on the first run that
// needs them, joined when the workers go. Where there are no threads (the browser's
// one-thread build), every band is drawn on the calling thread, one after another. The
// browser's threaded build takes its threads from the pool the page made before the game
// started (QUILLMERE_BAND_THREADS of them).
class BandWorkers {
public:
    BandWorkers() = default;
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls work(band, drawer) once for each band in [0, bands), on `drawers` threads at most:
    // this one (drawer 0) and workers 1 to drawers - 1, each taking the next band not taken
    // until none is left, so a worker that wakes late, on a busy machine, leaves its share
    // to the others instead of holding them up. Returns when every band is drawn.
    template <class Work>
    void run(int bands, int drawers, Work& work) {
        run(bands, drawers, [](void* w, int band, int drawer) { (*static_cast<Work*>(w))(band, drawer); }, &work);
    }
    static constexpr int kMostBands = 0xFFFF;
    // A run on `drawers` threads is likely soon (a frame being planned, after one drawn in
    // bands): the workers are woken now and wait for it a moment running, so they are
    // drawing when it comes instead of waking then.
    void expect(int drawers);
    // How many threads are started (the caller's not counted).
    int started() const { return static_cast<int>(threads_.size()); }
    // Whether bands are drawn on threads of their own here.
    static bool threaded();
    // How many threads may draw a frame's bands, the caller's included: the machine's
    // hardware threads, and in the browser no more than its pool gives.
    static int cores();

private:
    using Call = void (*)(void*, int, int);
    void run(int bands, int drawers, Call call, void* work);
    void serve(int drawer);
    void startThreads(int drawers);  // under the mutex
    // Takes the next band of run `round` and draws it, while one is left; false when none was.
    bool drawNext(uint32_t round, int drawer);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;  // thread k - 1 is drawer k
    uint32_t round_ = 0;                // one more for each run
    int drawers_ = 0;
    Call call_ = nullptr;
    void* work_ = nullptr;
    // The round in the high half, the round's bands and how many are taken in the low: a
    // worker still on an earlier round takes nothing of this one.
    std::atomic<uint64_t> next_{0};
    std::atomic<uint32_t> posted_{0};  // round_, for a worker waiting running
    uint32_t hint_ = 0;                // one more for each expect()
    int hinted_ = 0;                   // the drawers it expected
    std::atomic<int> drawn_{0};        // bands of this round drawn
    bool stop_ = false;
};

}  // namespace eng::sdl
