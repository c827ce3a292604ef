#pragma once
#include <cstdint>
#include <map>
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
    double ClearRate() const { return Runs > 0 ? static_cast<double>(Clears) / Runs : 0; }
    double MeanClearSeconds() const { return Clears > 0 ? ClearSecondsSum / Clears : 0; }
    double MeanGold() const { return Runs > 0 ? static_cast<double>(GoldSum) / Runs : 0; }
};

// How often runs took an ability and how those runs ended.
struct AbilityStats {
    int RunsPicked = 0;   // runs that took it at least once
    int ClearsPicked = 0;  // of those, runs that cleared
    int TimesPicked = 0;   // every copy taken
    double WinRate() const { return RunsPicked > 0 ? static_cast<double>(ClearsPicked) / RunsPicked : 0; }
};

using CellKey = std::pair<int, int>;  // planet, stat level

struct SimStats {
    int Runs = 0;
    int Clears = 0;
    std::map<CellKey, CellStats> Cells;
    std::map<int, AbilityStats> Abilities;  // by ability id
    std::vector<std::int64_t> Gold;         // gold of every run, in run order

    double ClearRate() const { return Runs > 0 ? static_cast<double>(Clears) / Runs : 0; }
    double PickRate(int abilityID) const;
    std::vector<int> Planets() const;
    std::vector<int> StatLevels() const;
};

SimStats Summarize(const std::vector<FAutoPlayRunRecord>& records);

}  // namespace qvsim
