/*
 * Turns two sets of run records into old/new pairs of figures. Each set is reduced once by
 * Summarize, then rates and means are read from the two summaries for the cells and abilities the
 * caller asks for, in the caller's order. Only the two win/loss counters go back to the single
 * runs.
 */
#include "apps/quorvane-sim/Comparison.h"

#include <map>

namespace qvsim {
namespace {

// A cell without runs yields a default CellStats, so it still gets a row.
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
        result.Cells.push_back({key, {a.ClearRate(), b.ClearRate()}, {a.MeanClearSeconds(), b.MeanClearSeconds()},
                                {a.MeanGold(), b.MeanGold()}});
    }
    for (const int id : abilities)
        result.Abilities.push_back({id, {before.PickRate(id), after.PickRate(id)}, {WinRateOf(before, id), WinRateOf(after, id)}});
    std::map<std::uint64_t, bool> clearedBefore;
    // If a seed occurs twice among the old runs, the later record decides.
    for (const FAutoPlayRunRecord& run : oldRuns) clearedBefore[run.Seed] = run.Cleared;
    for (const FAutoPlayRunRecord& run : newRuns) {
        const auto it = clearedBefore.find(run.Seed);
        if (it == clearedBefore.end()) continue;
        if (!it->second && run.Cleared) ++result.NowCleared;
        if (it->second && !run.Cleared) ++result.NowLost;
    }
    return result;
}

}  // namespace qvsim
