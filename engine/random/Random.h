#pragma once
#include <cstdint>

namespace eng {

// The process's one random generator. Integers come from half-open ranges: range(0, 8) is
// one of 0..7. The generator and the reduction to a range are our own (not the standard
// library's distributions), so a seed gives the same game on every platform and compiler.
class Random {
public:
    static void seed(uint64_t seed);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    static uint64_t next();
};

}  // namespace eng
