/*
 * Draws every random number from one process-wide state, built on first use from the steady clock.
 * Seeding replaces that whole state, so the same seed followed by the same calls repeats the same
 * numbers.
 */
#include "engine/random/Random.h"

#include <chrono>

#include "engine/process/ProcessValues.h"
namespace eng {
namespace {

// splitmix64 to spread the seed, xoshiro256** for the stream.
struct State {
    uint64_t s[4];
};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State makeState(uint64_t seed) {
    State st{};
    // Each call advances the local seed, so the four words differ and can't all be zero, a state
    // next() would never leave.
    for (auto& v : st.s) v = splitmix(seed);
    return st;
}

State clockSeeded() {
    return makeState(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

State& state() {
    static State st = clockSeeded();
    return st;
}

[[maybe_unused]] const bool kRegistered = ProcessValues::add("Random", [] { state() = clockSeeded(); },
                                                              ProcessValues::Kind::Setup);

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed(uint64_t seed) { state() = makeState(seed); }

uint64_t Random::next() {
    auto& s = state().s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as INT_MIN to INT_MAX overflows an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For span 10 the limit ends in 610 and the six draws from there up are redrawn, so one call
    // may use several numbers.
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

}  // namespace eng
