/*
 * Draws every number from one shared generator with a fixed starting seed, so even unseeded runs
 * repeat, and each draw shifts the ones after it.
 */
#include "engine/core/Random.h"

namespace qv {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(0x51C0FFEEull);
    return generator;
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return minInclusive + static_cast<float>(d(Generator())) * (maxInclusive - minInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace qv
