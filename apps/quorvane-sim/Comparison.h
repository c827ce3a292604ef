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
    int ClearsOld = 0, ClearsNew = 0;  // a side without a clear has no time to clear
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
    // The flips (both ways together) a change that only reshuffled the runs would make: any change of the
    // tables sends a seed down another path, so a pair of runs then differs as two runs of different seeds
    // do, 2 p (1 - p) of the time in a cell that clears at p. Flips far above it are the tables' doing.
    double NoiseFlips = 0;
};

// Runs of the two sides are paired by their seed (a run that failed on one side has no pair).
Comparison Compare(const std::vector<FAutoPlayRunRecord>& oldRuns, const std::vector<FAutoPlayRunRecord>& newRuns,
                   const std::vector<CellKey>& cells, const std::vector<int>& abilities);

}  // namespace qvsim
