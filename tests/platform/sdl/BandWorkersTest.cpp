#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/sdl/BandWorkers.h"

// The threads that draw a frame's bands: each band of a run drawn once, by a drawer the run
// allows, whatever came before it (a run on more threads, a run announced that never came).
namespace {

using eng::sdl::BandWorkers;

struct Round {
    int bands, drawers;
    bool announced;  // expect() first
};

TEST(BandWorkers, EachBandOfEachRunIsDrawnOnceByADrawerItAllows) {
    const Round runs[] = {
        {12, 4, true}, {4, 4, false}, {1, 4, true}, {7, 3, false}, {2, 2, true},
        {5, 1, false}, {0, 3, false}, {9, 4, true}, {3, 2, false},
    };
    BandWorkers workers;
    for (int round = 0; round < 50; ++round)
        for (const Round& r : runs) {
            if (r.announced) workers.expect(r.drawers);
            std::vector<std::atomic<int>> drawn(static_cast<size_t>(r.bands));
            std::atomic<int> badDrawer{0};
            auto work = [&](int band, int drawer) {
                drawn[static_cast<size_t>(band)].fetch_add(1);
                if (drawer < 0 || drawer >= r.drawers) badDrawer.fetch_add(1);
            };
            workers.run(r.bands, r.drawers, work);
            for (int k = 0; k < r.bands; ++k)
                ASSERT_EQ(drawn[static_cast<size_t>(k)].load(), 1)
                    << "band " << k << " of " << r.bands << " on " << r.drawers << ", round " << round;
            ASSERT_EQ(badDrawer.load(), 0) << r.bands << " bands on " << r.drawers;
        }
    EXPECT_EQ(workers.started(), BandWorkers::threaded() ? 3 : 0);
}

TEST(BandWorkers, AnAnnouncedRunThatNeverComesLeavesThemAsleepAndGoneCleanly) {
    BandWorkers workers;
    workers.expect(4);
    workers.expect(4);
    int drawn = 0;
    auto one = [&](int, int) { ++drawn; };
    workers.run(1, 4, one);  // one band: drawn here
    EXPECT_EQ(drawn, 1);
}

}  // namespace
