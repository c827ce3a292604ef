#include "engine/core/Random.h"

#include <random>

namespace qv {

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x51C0FFEEull);
    return generator;
}

// A double in [0, 1) from the top 53 bits of one draw.
double Unit() { return static_cast<double>(Generator()() >> 11) * 0x1.0p-53; }

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Random::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Draws under 2^64 mod bound would make the low residues more likely: redraw them.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = Generator()();
        if (draw >= threshold) return draw % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + static_cast<float>(Unit()) * (maxInclusive - minInclusive);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace qv
