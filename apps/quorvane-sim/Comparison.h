#pragma once
#include <vector>

#include "apps/quorvane-sim/SimStats.h"
#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

struct Delta {
    double Old = 0;
    double New = 0;
    double Change() const { return New - Old; }
};

struct CellComparison {
    CellKey Cell;
    Delta ClearRate, MeanClearSeconds, MeanGold;
};

struct AbilityComparison {
    int ID = 0;
    Delta PickRate, WinRate;
};

// The same seeds played on two table folders, side by side.
struct Comparison {
    Delta ClearRate;
    std::vector<CellComparison> Cells;
    std::vector<AbilityComparison> Abilities;
    int NowCleared = 0;  // runs lost on the old tables and cleared on the new
    int NowLost = 0;     // runs cleared on the old tables and lost on the new
};

// Runs of the two sides are paired by their seed (a run that failed on one side has no pair).
Comparison Compare(const std::vector<FAutoPlayRunRecord>& oldRuns, const std::vector<FAutoPlayRunRecord>& newRuns,
                   const std::vector<CellKey>& cells, const std::vector<int>& abilities);

}  // namespace qvsim
