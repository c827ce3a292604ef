/*
 * Condenses run records into totals, figures per planet and stat level, and figures per ability.
 * Summarize walks the records twice: the first pass fills counts and sums, the second measures
 * early picks against the clear rates that the first one completed. Mostly sums and counts are
 * stored, and the rates are divided out when asked for.
 */
#include "apps/quorvane-sim/SimStats.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace qvsim {

// Counts runs, not copies, so the rate stays within 0..1; an unknown ability or an empty summary
// gives 0.
double SimStats::PickRate(int abilityID) const {
    const auto it = Abilities.find(abilityID);
    return it == Abilities.end() || Runs == 0 ? 0 : static_cast<double>(it->second.RunsPicked) / Runs;
}

// Each ability weighs the same, however many runs took it. Lifts of -0.2, 0.1, 0.2 and 0.3 have
// mid = 2, so the answer is (0.1 + 0.2) / 2 = 0.15.
double SimStats::MedianEarlyLift() const {
    std::vector<double> lifts;
    for (const auto& [id, ability] : Abilities)
        if (ability.EarlyRuns > 0) lifts.push_back(ability.EarlyLift());
    if (lifts.empty()) return 0;
    std::sort(lifts.begin(), lifts.end());
    const std::size_t mid = lifts.size() / 2;
    return lifts.size() % 2 == 1 ? lifts[mid] : (lifts[mid - 1] + lifts[mid]) / 2;
}

// A planet has one cell for each stat level it was played at; the set folds these into one entry
// and sorts them ascending.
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

// Stays useful at the extremes: 0 hits in 10 trials gives about {0, 0.28}, where an interval built
// on p alone would have no width.
std::pair<double, double> WilsonInterval(int hits, int trials) {
    if (trials <= 0) return {0, 0};
    constexpr double z = 1.959964;
    const double n = trials;
    const double p = hits / n;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const double scale = 1 + z * z / n;
    // The clamps keep rounding errors from pushing an end outside 0..1.
    return {std::max(0.0, (centre - spread) / scale), std::min(1.0, (centre + spread) / scale)};
}

namespace {

void AddFightFigures(CellStats& cell, const FAutoPlayRunRecord& record) {
    // Runs without boss time are left out of all three figures, so the boss means are taken over
    // BossRuns and not over Runs.
    if (record.BossFightSeconds > 0) {
        ++cell.BossRuns;
        cell.BossSecondsSum += record.BossFightSeconds;
        cell.SurvivorsSum += record.SurvivorsAtBoss;
    }
    cell.IdleSecondsSum += record.IdleSeconds;
    cell.NormalSecondsSum += std::max(0.0, record.GameSeconds - record.BossFightSeconds);
    cell.PicksBeforeBossSum += record.PicksBeforeBoss;
    // A negative time marks a run that saw no monster. It is counted here and cannot affect the
    // maximum below, which starts at 0.
    if (record.FirstSightSeconds < 0) ++cell.NeverSighted;
    cell.WorstFirstSight = std::max(cell.WorstFirstSight, record.FirstSightSeconds);
    cell.WorstEmpty = std::max(cell.WorstEmpty, record.LongestEmptySeconds);
    cell.QuickDeaths += record.QuickDeaths;
    cell.MonstersMet.insert(record.MonstersMet.begin(), record.MonstersMet.end());
}

// Counts the abilities of the picks made before the boss into one table of ability figures.
void AddAbilities(std::map<int, AbilityStats>& abilities, const FAutoPlayRunRecord& record) {
    // A negative count must become 0 before the cast, or it would turn into a huge size; the
    // list's own length caps the other end.
    const std::size_t picks =
        std::min(record.AbilitiesChosen.size(), static_cast<std::size_t>(std::max(0, record.PicksBeforeBoss)));
    // A run that took one ability twice adds 2 to TimesPicked but 1 to RunsPicked.
    std::set<int> taken;
    for (std::size_t i = 0; i < picks; ++i) {
        ++abilities[record.AbilitiesChosen[i]].TimesPicked;
        taken.insert(record.AbilitiesChosen[i]);
    }
    for (const int id : taken) {
        AbilityStats& ability = abilities[id];
        ++ability.RunsPicked;
        ability.ClearsPicked += record.Cleared ? 1 : 0;
    }
}

// Lifts are taken against the cell's clear rate so that a mix of planets and stat levels does not
// favour the abilities its strong cells happen to offer.
void AddEarlyLifts(std::map<int, AbilityStats>& abilities, const FAutoPlayRunRecord& record, double cellClearRate) {
    const std::size_t picks = std::min(
        {record.AbilitiesChosen.size(), kEarlyPicks, static_cast<std::size_t>(std::max(0, record.PicksBeforeBoss))});
    const std::set<int> early(record.AbilitiesChosen.begin(),
                              record.AbilitiesChosen.begin() + static_cast<std::ptrdiff_t>(picks));
    for (const int id : early) {
        AbilityStats& ability = abilities[id];
        ++ability.EarlyRuns;
        // In a cell with a clear rate of 0.4, a cleared run adds 0.6 and a lost one takes away
        // 0.4.
        ability.EarlyLiftSum += (record.Cleared ? 1.0 : 0.0) - cellClearRate;
    }
}

}  // namespace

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
        AddFightFigures(cell, record);
        AddAbilities(stats.Abilities, record);
        AddAbilities(stats.PlanetAbilities[record.PlanetLevel], record);
    }
    // Needs its own pass, because a cell's clear rate is final only after its last record. The
    // lookup with at() always finds the cell, since the first pass created it.
    for (const FAutoPlayRunRecord& record : records) {
        const double cellClearRate = stats.Cells.at({record.PlanetLevel, record.StatLevel}).ClearRate();
        AddEarlyLifts(stats.Abilities, record, cellClearRate);
        AddEarlyLifts(stats.PlanetAbilities[record.PlanetLevel], record, cellClearRate);
    }
    return stats;
}

}  // namespace qvsim
