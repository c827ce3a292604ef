/*
 * Sets two batches of runs side by side: rates and means come from a summary of each batch, flips
 * from matching single runs by seed. The summaries are read for the cells and abilities the caller
 * asks for, and one that is missing on a side is still listed, with default or zero figures. The
 * flip counts take in all paired runs, whatever cells were asked for.
 */
#include "apps/quorvane-sim/Comparison.h"

#include <map>

namespace qvsim {
namespace {

CellStats CellOf(const SimStats& stats, CellKey key) {
    const auto it = stats.Cells.find(key);
    return it == stats.Cells.end() ? CellStats{} : it->second;
}

double WinRateOf(const SimStats& stats, int id) {
    const auto it = stats.Abilities.find(id);
    return it == stats.Abilities.end() ? 0 : it->second.WinRate();
}

}  // namespace

Comparison Compare(const std::vector<FAutoPlayRunRecord>& oldRuns, const std::vector<FAutoPlayRunRecord>& newRuns,
                   const std::vector<CellKey>& cells, const std::vector<int>& abilities) {
    const SimStats before = Summarize(oldRuns), after = Summarize(newRuns);
    Comparison result;
    result.ClearRate = {before.ClearRate(), after.ClearRate()};
    for (const CellKey& key : cells) {
        const CellStats a = CellOf(before, key), b = CellOf(after, key);
        result.Cells.push_back({key,
                                {a.ClearRate(), b.ClearRate()},
                                {a.MeanClearSeconds(), b.MeanClearSeconds()},
                                {a.MeanGold(), b.MeanGold()},
                                a.Clears,
                                b.Clears});
    }
    for (const int id : abilities)
        result.Abilities.push_back(
            {id, {before.PickRate(id), after.PickRate(id)}, {WinRateOf(before, id), WinRateOf(after, id)}});
    std::map<std::uint64_t, bool> clearedBefore;
    // If a seed occurs twice on the old side, the later run replaces the earlier one in the
    // pairing.
    for (const FAutoPlayRunRecord& run : oldRuns) clearedBefore[run.Seed] = run.Cleared;
    std::map<CellKey, std::pair<int, int>> paired;  // per cell: pairs, clears on both sides together
    for (const FAutoPlayRunRecord& run : newRuns) {
        const auto it = clearedBefore.find(run.Seed);
        if (it == clearedBefore.end()) continue;
        if (!it->second && run.Cleared) ++result.NowCleared;
        if (it->second && !run.Cleared) ++result.NowLost;
        auto& [pairs, clears] = paired[{run.PlanetLevel, run.StatLevel}];
        ++pairs;
        clears += (it->second ? 1 : 0) + (run.Cleared ? 1 : 0);
    }
    for (const auto& [key, cell] : paired) {
        // With 100 pairs and 120 clears on both sides together, p is 120 / 200 = 0.6, which adds 2
        // * 0.6 * 0.4 * 100 = 48 expected flips. A cell enters the map together with its first
        // pair, so the divisor is never zero.
        const double p = static_cast<double>(cell.second) / (2.0 * cell.first);
        result.NoiseFlips += 2 * p * (1 - p) * cell.first;
    }
    return result;
}

}  // namespace qvsim
