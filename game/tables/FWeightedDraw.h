#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The weighted draw of the group tables: r is uniform in [0, total); walking the entries in row order and
// subtracting each weight, the first entry that takes r below 0 is drawn.
class FWeightedDraw {
public:
    // A uniform whole number in [0, total), total > 0.
    using RandomRange = std::function<std::int64_t(std::int64_t total)>;

    // The index drawn for r, or -1 when no entry is drawn (no entries, or all weights 0).
    static int PickIndex(std::span<const std::int32_t> weights, std::int64_t r);
    // The same with r from the random source; r is 0 when the total is not positive.
    static int DrawIndex(std::span<const std::int32_t> weights, const RandomRange& random);

    // Draws an element of a row list by a weight member. none when nothing is drawn (not reported here).
    template <class T>
    static const T* Draw(const std::vector<T>& entries, std::int32_t T::*weight, const RandomRange& random) {
        std::vector<std::int32_t> weights;
        weights.reserve(entries.size());
        for (const T& entry : entries) weights.push_back(entry.*weight);
        const int index = DrawIndex(weights, random);
        return index < 0 ? nullptr : &entries[index];
    }

    // The game's source of draws: the engine's one random source, so a seeded run replays.
    static const RandomRange& Default();
    static void SetDefault(RandomRange random);
};
