/*
 * Shapes simulation statistics into bar charts for a report; drawing them is left to the chart's
 * user. The three grid charts share one helper that lays out planets as series and stat levels as
 * categories, and they differ in the figure read from each cell. The gold histogram takes its bins
 * from outside, and the ability chart takes its list of ids, so that several sides can be shown on
 * the same categories. Within a chart, values match categories by position alone.
 */
#include "apps/quorvane-sim/ReportFigures.h"

#include <algorithm>
#include <functional>
#include <set>

#include "apps/quorvane-sim/TableCatalog.h"

namespace qvsim {
namespace {

// One bar per planet in every stat-level group.
BarChart ByPlanetAndLevel(const SimStats& stats, const ReportGrid& grid,
                          const std::function<double(const CellStats&)>& value) {
    BarChart chart;
    for (const int level : grid.StatLevels) chart.Categories.push_back("stat " + std::to_string(level));
    for (const int planet : grid.Planets) {
        ChartSeries series{"planet " + std::to_string(planet), {}};
        for (const int level : grid.StatLevels) {
            const auto it = stats.Cells.find({planet, level});
            // A combination without a cell still gets a 0, since leaving it out would shift the
            // later values onto the wrong stat levels.
            series.Values.push_back(it == stats.Cells.end() ? 0 : value(it->second));
        }
        chart.Series.push_back(std::move(series));
    }
    return chart;
}

}  // namespace

BarChart ClearRateChart(const SimStats& stats, const ReportGrid& grid) {
    BarChart chart = ByPlanetAndLevel(stats, grid, [](const CellStats& c) { return c.ClearRate(); });
    chart.Title = "Clear rate by planet and stat level";
    chart.ValueCaption = "runs cleared";
    chart.Style = ValueStyle::Percent;
    return chart;
}

BarChart ClearTimeChart(const SimStats& stats, const ReportGrid& grid) {
    BarChart chart = ByPlanetAndLevel(stats, grid, [](const CellStats& c) { return c.MeanClearSeconds(); });
    chart.Title = "Time to clear (mean of cleared runs)";
    chart.ValueCaption = "game seconds";
    chart.Style = ValueStyle::Seconds;
    return chart;
}

BarChart MeanGoldChart(const SimStats& stats, const ReportGrid& grid) {
    BarChart chart = ByPlanetAndLevel(stats, grid, [](const CellStats& c) { return c.MeanGold(); });
    chart.Title = "Gold per run (mean)";
    chart.ValueCaption = "gold banked";
    return chart;
}

// Tries the widths 1, 2, 5, 10, 20, 50 and so on, and takes the first at which 12 bins reach past
// the largest value. For 1000, width 50 covers only 600, so 100 is chosen with 1000 / 100 + 1 = 11
// bins. A largest value of 0 gives one bin of width 1.
GoldBins ChooseGoldBins(std::int64_t largestGold) {
    constexpr int Wanted = 12;
    std::int64_t width = 1;
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t step : {1, 2, 5}) {
            width = step * power;
            if (width * Wanted > largestGold) return {width, static_cast<int>(largestGold / width) + 1};
        }
    }
}

BarChart GoldHistogram(const SimStats& stats, GoldBins bins) {
    BarChart chart;
    chart.Title = "Gold per run (how many runs banked how much)";
    chart.ValueCaption = "share of runs";
    chart.Style = ValueStyle::Percent;
    ChartSeries series{"runs", std::vector<double>(static_cast<std::size_t>(bins.Count), 0.0)};
    for (const std::int64_t gold : stats.Gold) {
        // Gold beyond the last bin is counted in the last one, and a negative amount in the first,
        // so the index stays in range whatever bins were passed.
        const std::int64_t bin = std::clamp<std::int64_t>(gold / bins.Width, 0, bins.Count - 1);
        // Each run adds an equal share, so the bars sum to 1 up to rounding, and sides with
        // different run counts can be compared.
        series.Values[static_cast<std::size_t>(bin)] += 1.0 / static_cast<double>(stats.Gold.size());
    }
    for (int b = 0; b < bins.Count; ++b) chart.Categories.push_back(std::to_string(b * bins.Width) + "+");
    chart.Series.push_back(std::move(series));
    // Needs at least one bin, as the maximum of an empty list cannot be read.
    const double fullest = *std::max_element(chart.Series[0].Values.begin(), chart.Series[0].Values.end());
    // The axis ends at 20, 50 or 100 percent, the lowest that holds the fullest bar: 0.35 gives
    // 0.5. With no runs all bars are 0 and it ends at 0.2.
    chart.Maximum = fullest > 0.5 ? 1.0 : fullest > 0.2 ? 0.5 : 0.2;
    return chart;
}

BarChart AbilityChart(const SimStats& stats, const TableCatalog& catalog, const std::vector<int>& abilities) {
    BarChart chart;
    chart.Title = "Abilities: pick rate and win rate";
    chart.ValueCaption = "share of runs";
    chart.Style = ValueStyle::Percent;
    chart.Horizontal = true;
    // The overall clear rate is the yardstick for the win rates: a bar beyond it means runs with
    // that ability cleared more often than the average run.
    chart.Reference = stats.ClearRate();
    chart.ReferenceCaption = "clear rate of all runs";
    ChartSeries picked{"picked (runs that took it)", {}}, won{"win rate (clear rate of those runs)", {}};
    for (const int id : abilities) {
        chart.Categories.push_back(catalog.AbilityLabel(id));
        picked.Values.push_back(stats.PickRate(id));
        const auto it = stats.Abilities.find(id);
        // An ability that is listed but has no entry in these statistics shows 0, which keeps both
        // series as long as the categories.
        won.Values.push_back(it == stats.Abilities.end() ? 0 : it->second.WinRate());
    }
    chart.Series = {std::move(picked), std::move(won)};
    return chart;
}

std::vector<int> ReportedAbilities(const TableCatalog& catalog, const std::vector<const SimStats*>& sides) {
    std::vector<int> ids = catalog.OfferedAbilities;
    // The set sorts the extra ids and holds each once, even when several sides have it. ids stays
    // unchanged during the search, so its catalog order comes first.
    std::set<int> others;
    for (const SimStats* side : sides)
        for (const auto& [id, ability] : side->Abilities)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) others.insert(id);
    ids.insert(ids.end(), others.begin(), others.end());
    return ids;
}

}  // namespace qvsim
