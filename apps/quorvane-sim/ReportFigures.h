#pragma once
#include <cstdint>
#include <vector>

#include "apps/quorvane-sim/SimStats.h"
#include "apps/quorvane-sim/SvgChart.h"

namespace qvsim {

struct TableCatalog;

// The planets and stat levels a report covers: the categories of its figures, the same on both sides of
// a comparison.
struct ReportGrid {
    std::vector<int> Planets;
    std::vector<int> StatLevels;
};

BarChart ClearRateChart(const SimStats& stats, const ReportGrid& grid);
BarChart ClearTimeChart(const SimStats& stats, const ReportGrid& grid);
BarChart MeanGoldChart(const SimStats& stats, const ReportGrid& grid);

// Bins of the gold-per-run histogram, chosen once for every side shown.
struct GoldBins {
    std::int64_t Width = 1;
    int Count = 1;
};
GoldBins ChooseGoldBins(std::int64_t largestGold);
BarChart GoldHistogram(const SimStats& stats, GoldBins bins);

// Pick rate and win rate of every ability listed, with the overall clear rate as the reference.
BarChart AbilityChart(const SimStats& stats, const TableCatalog& catalog, const std::vector<int>& abilities);
// The abilities a report lists: every one a level-up can offer, then any other that was picked, by id.
std::vector<int> ReportedAbilities(const TableCatalog& catalog, const std::vector<const SimStats*>& sides);

}  // namespace qvsim
