/*
 * Checks that seeding again with the same number replays the same values, and that a range
 * includes its lower bound but not its upper one.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random/Random.h"

TEST(Random, SameSeedGivesSameStream) {
    eng::Random::seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(eng::Random::range(0, 1000));
    eng::Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[i], eng::Random::range(0, 1000));
}

TEST(Random, RangeIsHalfOpenAndReachesBothEnds) {
    eng::Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::range(0, 8);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 8u);
    // An empty range gives back its lower bound.
    EXPECT_EQ(eng::Random::range(5, 5), 5);
    EXPECT_EQ(eng::Random::range(0, 1), 0);
}
