#pragma once
#include <cstdint>

namespace qv {

// The one random source of the process; seeding it makes a run replayable. Its draws are its own
// arithmetic on a 64-bit Mersenne Twister (whose output the C++ standard fixes), never the standard
// library's distributions, which differ between libraries: one seed plays the same run on every build.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    // An integer in [0, bound), unbiased; 0 when bound is 0.
    static std::uint64_t Below(std::uint64_t bound);
};

}  // namespace qv
