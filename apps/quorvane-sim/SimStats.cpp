/*
 * Adds run records up in one pass into totals, cells keyed by planet and stat level, and counts
 * per ability. Only sums and counts are stored; rates and means are worked out when asked for.
 * Planets and StatLevels read the cell keys, so they list, in ascending order, only levels that
 * some run played.
 */
#include "apps/quorvane-sim/SimStats.h"

#include <algorithm>
#include <set>

namespace qvsim {

double SimStats::PickRate(int abilityID) const {
    const auto it = Abilities.find(abilityID);
    // An ability no run took has no entry and rates 0.
    return it == Abilities.end() || Runs == 0 ? 0 : static_cast<double>(it->second.RunsPicked) / Runs;
}

std::vector<int> SimStats::Planets() const {
    std::set<int> planets;
    for (const auto& [key, cell] : Cells) planets.insert(key.first);
    return {planets.begin(), planets.end()};
}

std::vector<int> SimStats::StatLevels() const {
    std::set<int> levels;
    for (const auto& [key, cell] : Cells) levels.insert(key.second);
    return {levels.begin(), levels.end()};
}

SimStats Summarize(const std::vector<FAutoPlayRunRecord>& records) {
    SimStats stats;
    for (const FAutoPlayRunRecord& record : records) {
        ++stats.Runs;
        stats.Clears += record.Cleared ? 1 : 0;
        stats.Gold.push_back(record.GoldBanked);
        CellStats& cell = stats.Cells[{record.PlanetLevel, record.StatLevel}];
        ++cell.Runs;
        cell.GoldSum += record.GoldBanked;
        if (record.Cleared) {
            ++cell.Clears;
            cell.ClearSecondsSum += record.GameSeconds;
        }
        // The set counts an ability once per run: picks 7, 7, 9 add 2 to TimesPicked of 7 but only
        // 1 to its RunsPicked.
        std::set<int> taken;
        for (const std::int32_t id : record.AbilitiesChosen) {
            ++stats.Abilities[id].TimesPicked;
            taken.insert(id);
        }
        for (const int id : taken) {
            AbilityStats& ability = stats.Abilities[id];
            ++ability.RunsPicked;
            ability.ClearsPicked += record.Cleared ? 1 : 0;
        }
    }
    return stats;
}

}  // namespace qvsim
