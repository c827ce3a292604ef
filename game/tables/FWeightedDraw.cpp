/*
 * Turns a list of weights into a drawn index by summing them, drawing a number below the sum and
 * finding the entry it falls in. The default source is one shared object, which SetDefault
 * replaces for every user of Default.
 */
#include "game/tables/FWeightedDraw.h"

#include <numeric>

#include "engine/core/Random.h"

namespace {

FWeightedDraw::RandomRange& Source() {
    static FWeightedDraw::RandomRange source = [](std::int64_t total) {
        return static_cast<std::int64_t>(qv::Random::Below(static_cast<std::uint64_t>(total)));
    };
    return source;
}

}  // namespace

int FWeightedDraw::PickIndex(std::span<const std::int32_t> weights, std::int64_t r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 0, 3 and r = 2 the remainders are 0, 0 and -3, so index 2 is drawn and
        // the zero weight is passed over.
        r -= weights[i];
        if (r < 0) return static_cast<int>(i);
    }
    return -1;
}

int FWeightedDraw::DrawIndex(std::span<const std::int32_t> weights, const RandomRange& random) {
    // The 64-bit start value makes the sum 64-bit, so large weights do not overflow.
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    return PickIndex(weights, total > 0 ? random(total) : 0);
}

const FWeightedDraw::RandomRange& FWeightedDraw::Default() { return Source(); }

void FWeightedDraw::SetDefault(RandomRange random) { Source() = std::move(random); }
