#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

// The figures of one planet and stat level.
struct CellStats {
    int Runs = 0;
    int Clears = 0;
    double ClearSecondsSum = 0;  // cleared runs only
    std::int64_t GoldSum = 0;
    int BossRuns = 0;               // runs that fought the boss
    double BossSecondsSum = 0;      // of those runs
    std::int64_t SurvivorsSum = 0;  // of those runs
    double IdleSecondsSum = 0;
    double NormalSecondsSum = 0;  // normal-region seconds the idle share is taken of
    std::int64_t PicksBeforeBossSum = 0;
    double WorstFirstSight = 0;  // the longest wait for a first monster on the screen
    int NeverSighted = 0;        // runs without any monster on the screen
    double WorstEmpty = 0;       // the longest stretch with nothing on the screen
    int QuickDeaths = 0;
    std::set<std::int32_t> MonstersMet;  // every monster row met in any run of the cell
    double ClearRate() const { return Runs > 0 ? static_cast<double>(Clears) / Runs : 0; }
    double MeanClearSeconds() const { return Clears > 0 ? ClearSecondsSum / Clears : 0; }
    double MeanGold() const { return Runs > 0 ? static_cast<double>(GoldSum) / Runs : 0; }
    double MeanBossSeconds() const { return BossRuns > 0 ? BossSecondsSum / BossRuns : 0; }
    double MeanSurvivors() const { return BossRuns > 0 ? static_cast<double>(SurvivorsSum) / BossRuns : 0; }
    double IdleShare() const { return NormalSecondsSum > 0 ? IdleSecondsSum / NormalSecondsSum : 0; }
    double MeanPicksBeforeBoss() const { return Runs > 0 ? static_cast<double>(PicksBeforeBossSum) / Runs : 0; }
};

// The 95 % Wilson score interval of a rate of `hits` in `trials`: {low, high}; {0, 0} without trials.
std::pair<double, double> WilsonInterval(int hits, int trials);

// How often runs took an ability and how those runs ended.
struct AbilityStats {
    int RunsPicked = 0;    // runs that took it at least once
    int ClearsPicked = 0;  // of those, runs that cleared
    int TimesPicked = 0;   // every copy taken
    // Runs that took it among their first kEarlyPicks picks, and the sum of how much better each of them
    // ended than its planet and stat level did (cleared 1 or 0, minus the cell's clear rate).
    int EarlyRuns = 0;
    double EarlyLiftSum = 0;
    double WinRate() const { return RunsPicked > 0 ? static_cast<double>(ClearsPicked) / RunsPicked : 0; }
    double EarlyLift() const { return EarlyRuns > 0 ? EarlyLiftSum / EarlyRuns : 0; }
};

// The picks that count as taking an ability early: the start of a run, before the stage decides much.
constexpr std::size_t kEarlyPicks = 3;

using CellKey = std::pair<int, int>;  // planet, stat level

struct SimStats {
    int Runs = 0;
    int Clears = 0;
    std::map<CellKey, CellStats> Cells;
    std::map<int, AbilityStats> Abilities;                       // by ability id, from the picks made before the boss
    std::map<int, std::map<int, AbilityStats>> PlanetAbilities;  // by planet, then ability id, likewise
    std::vector<std::int64_t> Gold;                              // gold of every run, in run order

    double ClearRate() const { return Runs > 0 ? static_cast<double>(Clears) / Runs : 0; }
    double PickRate(int abilityID) const;
    // The median early lift of the abilities some run took early; 0 when none was.
    double MedianEarlyLift() const;
    std::vector<int> Planets() const;
    std::vector<int> StatLevels() const;
};

SimStats Summarize(const std::vector<FAutoPlayRunRecord>& records);

}  // namespace qvsim
