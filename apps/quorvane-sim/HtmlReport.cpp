/*
 * Builds the whole report as one string of HTML, with the styles and the SVG charts inside it.
 * RenderHtmlReport picks one of two pages: the account report when there are account summaries,
 * otherwise the balance report over a grid of planets and stat levels. For the latter it
 * summarizes the runs once per side into Sides, which the section functions share; whether the old
 * side is present decides if they show one set of figures or old, new and change. Text from the
 * input is escaped where it enters the markup, so the helpers take plain text and return finished
 * HTML.
 */
#include "apps/quorvane-sim/HtmlReport.h"

#include <algorithm>
#include <functional>

#include "apps/quorvane-sim/Comparison.h"
#include "apps/quorvane-sim/SvgChart.h"

namespace qvsim {
namespace {

// The classes label, figures, better, worse and failure are written out by the functions below, so
// a class renamed here must be renamed there too, or its cells lose their look without any error.
constexpr const char* Style = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 24px; color: #222; background: #fafafa; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; border-bottom: 1px solid #ccc; }
table { border-collapse: collapse; margin: 8px 0 16px; font-size: 13px; background: #fff; }
th, td { border: 1px solid #ccc; padding: 3px 8px; text-align: right; }
th { background: #eef; } td.label, th.label { text-align: left; }
.figures { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
figure { margin: 0; background: #fff; border: 1px solid #ddd; padding: 6px; }
figcaption { font-size: 12px; color: #555; text-align: center; }
svg.chart { font-size: 11px; }
svg.chart .title { font-size: 14px; font-weight: bold; }
svg.chart .grid { stroke: #e4e4e4; } svg.chart .axis { stroke: #444; }
svg.chart .reference { stroke: #c2453d; stroke-dasharray: 5 3; stroke-width: 1.5; }
svg.chart .tick, svg.chart .value, svg.chart .legend, svg.chart .caption { fill: #333; }
.better { color: #1d7a36; } .worse { color: #b3261e; } .failure { color: #b3261e; }
code { background: #eee; padding: 1px 4px; }
)";

// Takes plain text and escapes it; markup passed in would show up as literal characters on the
// page. A label cell is aligned to the left, the others to the right like numbers.
std::string Cell(const std::string& text, bool label = false) {
    return std::string(label ? "<td class=\"label\">" : "<td>") + EscapeXml(text) + "</td>";
}

// Which way of a change is good news.
enum class eBETTER { More, Less, Neither };

// A change, coloured by whether it is better or worse; a change of a rate is in percentage points.
std::string ChangeCell(double change, ValueStyle style, eBETTER better = eBETTER::More) {
    // Only a rise gets its sign here; the sign of a fall is left to FormatValue.
    const std::string sign = change > 0 ? "+" : "";
    std::string text = FormatValue(change, style);
    // The difference of two percentages is counted in points: from 40 % to 45 % is 5 pp, while "5
    // %" could be read as a relative change. Only a percent sign at the very end is replaced, so
    // this depends on how FormatValue ends its text.
    if (style == ValueStyle::Percent && !text.empty() && text.back() == '%')
        text = text.substr(0, text.size() - 1) + " pp";
    // For Neither this takes the "less" branch, which does no harm because the next line then
    // leaves the class out. No change at all is left uncoloured as well.
    const bool good = better == eBETTER::More ? change > 0 : change < 0;
    const char* cls = change == 0 || better == eBETTER::Neither ? "" : good ? " class=\"better\"" : " class=\"worse\"";
    return std::string("<td") + cls + ">" + sign + EscapeXml(text) + "</td>";
}

// A rate with its 95 % Wilson interval: "52 % (44 %–58 %)".
std::string RateWithInterval(int hits, int trials) {
    const auto [low, high] = WilsonInterval(hits, trials);
    // Without trials the rate is shown as 0 instead of dividing by zero. The cast keeps the
    // division from being done in whole numbers, where 3 of 4 would give 0.
    const double rate = trials > 0 ? static_cast<double>(hits) / trials : 0;
    return FormatValue(rate, ValueStyle::Percent) + " (" + FormatValue(low, ValueStyle::Percent) + "–" +
           FormatValue(high, ValueStyle::Percent) + ")";
}

// The mean time to clear and the share of runs it speaks for; nothing without a clear.
std::string ClearTime(const CellStats& cell) {
    if (cell.Clears == 0) return "–";
    return FormatValue(cell.MeanClearSeconds(), ValueStyle::Seconds) + " (of " +
           FormatValue(cell.ClearRate(), ValueStyle::Percent) + ")";
}

// The first column holds the row's name and is aligned to the left, matching rows that start with
// a label cell. The number of names must equal the number of cells that the caller writes per row,
// since nothing checks it.
std::string Header(const std::vector<std::string>& names) {
    std::string html = "<tr>";
    for (std::size_t i = 0; i < names.size(); ++i)
        html += std::string(i == 0 ? "<th class=\"label\">" : "<th>") + EscapeXml(names[i]) + "</th>";
    return html + "</tr>\n";
}

// The chart goes in as it is because it is markup already; only the caption is escaped. An empty
// caption leaves out the whole element.
std::string Figure(const BarChart& chart, const std::string& caption) {
    return "<figure>" + RenderSvg(chart) +
           (caption.empty() ? "" : "<figcaption>" + EscapeXml(caption) + "</figcaption>") + "</figure>\n";
}

// Input is a reference, so the report input must outlive this object. Old is filled exactly when
// Input.Old is, and the functions below rely on that: they test Old and then read names, folders
// and runs through Input.Old.
struct Sides {
    const ReportInput& Input;
    SimStats New;
    std::optional<SimStats> Old;
};

// One figure, or with a comparison the old and the new one next to each other on one scale.
std::string FigurePair(const Sides& sides, const std::function<BarChart(const SimStats&)>& make) {
    // The same function makes both charts, so the two sides can differ only in their data and not
    // in how they are drawn.
    BarChart after = make(sides.New);
    if (!sides.Old) return "<div class=\"figures\">" + Figure(after, "") + "</div>\n";
    BarChart before = make(*sides.Old);
    // The larger axis is forced on both charts, so that equal bars mean equal values. With axes of
    // 60 and 80 both get 80; on their own scales a bar of 60 on the old side would look as tall as
    // one of 80 on the new.
    const double maximum = std::max(AxisMaximum(before), AxisMaximum(after));
    before.Maximum = after.Maximum = maximum;
    return "<div class=\"figures\">" +
           Figure(before, sides.Input.Old->Name + ": " + sides.Input.Old->TablesFolder.string()) +
           Figure(after, sides.Input.New.Name + ": " + sides.Input.New.TablesFolder.string()) + "</div>\n";
}

// Weighs each clear equally and not each cell: one clear of 100 s in one cell and three of 60 s in
// another give 280 / 4 = 70 s, where the mean of the two cell means would be 80 s. Returns 0 when
// nothing was cleared.
double MeanClearSeconds(const SimStats& stats) {
    double sum = 0;
    int clears = 0;
    for (const auto& [key, cell] : stats.Cells) {
        sum += cell.ClearSecondsSum;
        clears += cell.Clears;
    }
    return clears > 0 ? sum / clears : 0;
}

// Adds up in floating point, so a long list of large amounts cannot overflow a 64-bit integer. An
// empty list gives 0.
double MeanGold(const SimStats& stats) {
    double sum = 0;
    for (const std::int64_t gold : stats.Gold) sum += static_cast<double>(gold);
    return stats.Gold.empty() ? 0 : sum / static_cast<double>(stats.Gold.size());
}

// Records what is needed to tell one report from another: the command, the seed, the size of the
// batch and the table folders. Both cells of a row are label cells because the values are text
// here.
std::string SettingsTable(const ReportInput& input) {
    const auto list = [](const std::vector<int>& values) {
        std::string text;
        // The separator goes before each value except the first: 1, 2, 3 becomes "1, 2, 3" with
        // nothing to trim at the end.
        for (const int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
        return text;
    };
    std::string html = "<table>\n";
    const auto row = [&](const std::string& name, const std::string& value) {
        html += "<tr>" + Cell(name, true) + Cell(value, true) + "</tr>\n";
    };
    row("command", input.CommandLine);
    row("seed", std::to_string(input.Seed));
    // The planned number counts for one folder; with a comparison the same number is played on
    // each, so the total is twice as large.
    row("runs", std::to_string(input.PlannedRuns) + (input.Old ? " on each table folder" : ""));
    row("character", input.Character);
    // The grid is left out of an account report, where each account's own progress decides the
    // planet and the stat level of a run.
    if (input.Accounts.empty()) {
        row("planets", list(input.Grid.Planets));
        // Once some stats are fixed at their own level, the listed levels no longer apply to all
        // stats, so the row's name changes and a further row gives the fixed ones.
        row(input.FixedStats.empty() ? "stat levels (every stat)" : "stat levels (the other stats)",
            list(input.Grid.StatLevels));
        if (!input.FixedStats.empty()) row("stats at their own level", input.FixedStats);
    }
    row(input.New.Name, input.New.TablesFolder.string());
    if (input.Old) row(input.Old->Name, input.Old->TablesFolder.string());
    return html + "</table>\n";
}

std::string SummaryTable(const Sides& sides) {
    std::vector<std::string> names{"", sides.Input.New.Name};
    // These four columns must stay in step with the row function below, which writes the old value
    // and the change under the same condition.
    if (sides.Old) names = {"", sides.Input.Old->Name, sides.Input.New.Name, "change"};
    std::string html = "<table>\n" + Header(names);
    // Each figure is given as a function of the stats, so it is computed the same way for both
    // sides. The change is taken from the unrounded values, so it can differ slightly from the
    // difference of the two numbers shown.
    const auto row = [&](const std::string& name, const std::function<double(const SimStats&)>& value, ValueStyle style,
                         eBETTER better) {
        html += "<tr>" + Cell(name, true);
        if (sides.Old) html += Cell(FormatValue(value(*sides.Old), style));
        html += Cell(FormatValue(value(sides.New), style));
        if (sides.Old) html += ChangeCell(value(sides.New) - value(*sides.Old), style, better);
        html += "</tr>\n";
    };
    // More or fewer runs say nothing about the balance, so a change here stays uncoloured.
    row(
        "runs played", [](const SimStats& s) { return s.Runs; }, ValueStyle::Number, eBETTER::Neither);
    row(
        "clear rate", [](const SimStats& s) { return s.ClearRate(); }, ValueStyle::Percent, eBETTER::More);
    // The only row of this table where a fall is good news: a shorter time is coloured as better.
    row("time to clear (mean)", MeanClearSeconds, ValueStyle::Seconds, eBETTER::Less);
    row("gold per run (mean)", MeanGold, ValueStyle::Number, eBETTER::More);
    return html + "</table>\n";
}

// Has two shapes. Without a comparison it lists the cells that have stats, with intervals; with
// one it follows the grid of the input, so a cell that has no runs on one side still gets a row.
std::string CellTable(const Sides& sides) {
    std::string html = "<table>\n";
    if (!sides.Old) {
        html +=
            Header({"planet", "stat level", "runs", "cleared", "clear rate (95 %)", "time to clear", "gold per run"});
        for (const auto& [key, cell] : sides.New.Cells)
            html += "<tr>" + Cell(std::to_string(key.first), true) + Cell(std::to_string(key.second)) +
                    Cell(std::to_string(cell.Runs)) + Cell(std::to_string(cell.Clears)) +
                    Cell(RateWithInterval(cell.Clears, cell.Runs)) + Cell(ClearTime(cell)) +
                    Cell(FormatValue(cell.MeanGold(), ValueStyle::Number)) + "</tr>\n";
        return html + "</table>\n";
    }
    // The order of these keys is the order of the rows, since Compare returns the cells as they
    // were asked for: first all stat levels of one planet, then those of the next.
    std::vector<CellKey> keys;
    for (const int planet : sides.Input.Grid.Planets)
        for (const int level : sides.Input.Grid.StatLevels) keys.push_back({planet, level});
    // No abilities are asked for, because only the cells and the flip counts are used here.
    // Compare starts from the runs and not from the stats in sides, since pairing by seed needs
    // the single runs.
    const Comparison comparison = Compare(sides.Input.Old->Runs, sides.Input.New.Runs, keys, {});
    html += Header({"planet", "stat level", "clear rate old", "new", "change", "time to clear old", "new", "change",
                    "gold per run old", "new", "change"});
    for (const CellComparison& c : comparison.Cells) {
        html += "<tr>" + Cell(std::to_string(c.Cell.first), true) + Cell(std::to_string(c.Cell.second));
        html += Cell(FormatValue(c.ClearRate.Old, ValueStyle::Percent)) +
                Cell(FormatValue(c.ClearRate.New, ValueStyle::Percent)) +
                ChangeCell(c.ClearRate.Change(), ValueStyle::Percent);
        // Without a clear on a side there is no time to clear, and so no change of it.
        const auto time = [](double seconds, int clears) {
            return Cell(clears > 0 ? FormatValue(seconds, ValueStyle::Seconds) : "–");
        };
        html += time(c.MeanClearSeconds.Old, c.ClearsOld) + time(c.MeanClearSeconds.New, c.ClearsNew) +
                (c.ClearsOld > 0 && c.ClearsNew > 0
                     ? ChangeCell(c.MeanClearSeconds.Change(), ValueStyle::Seconds, eBETTER::Less)
                     : Cell("–"));
        html += Cell(FormatValue(c.MeanGold.Old, ValueStyle::Number)) +
                Cell(FormatValue(c.MeanGold.New, ValueStyle::Number)) +
                ChangeCell(c.MeanGold.Change(), ValueStyle::Number);
        html += "</tr>\n";
    }
    // The flips are to be read against the noise floor: 30 runs one way and 20 the other are 50
    // flips, which is nothing unusual if about 48 were expected from reshuffling alone.
    html += "</table>\n<p>Runs with the same seed: " + std::to_string(comparison.NowCleared) +
            " lost on the old tables are cleared on the new, " + std::to_string(comparison.NowLost) +
            " cleared on the old tables are lost on the new. A change that only reshuffled the runs would turn "
            "about " +
            FormatValue(comparison.NoiseFlips, ValueStyle::Number) +
            " of them, either way together (the noise floor: 2 p (1 − p) of each cell's pairs).</p>\n";
    return html;
}

// How the fight went: the boss, the idle share, the picks, the first monster seen, the empty field, deaths
// right after a revive and the monster rows met.
std::string FightTable(const SimStats& stats) {
    std::string html =
        "<table>\n" + Header({"planet", "stat level", "boss fights", "boss fight (mean)", "survivors at the boss",
                              "idle share", "picks before the boss", "first monster seen (worst)",
                              "longest empty field", "deaths within 1 s of a revive", "monster rows met"});
    for (const auto& [key, cell] : stats.Cells) {
        // A run that never saw a monster has no time of first sight, and the worst time alone
        // would hide it. So as soon as there is one such run, their number takes the place of the
        // time, as in "3 runs never".
        const std::string firstSight = cell.NeverSighted > 0 ? std::to_string(cell.NeverSighted) + " runs never"
                                                             : FormatValue(cell.WorstFirstSight, ValueStyle::Seconds);
        html += "<tr>" + Cell(std::to_string(key.first), true) + Cell(std::to_string(key.second)) +
                Cell(std::to_string(cell.BossRuns)) + Cell(FormatValue(cell.MeanBossSeconds(), ValueStyle::Seconds)) +
                Cell(FormatValue(cell.MeanSurvivors(), ValueStyle::Number)) +
                Cell(FormatValue(cell.IdleShare(), ValueStyle::Percent)) +
                Cell(FormatValue(cell.MeanPicksBeforeBoss(), ValueStyle::Number)) + Cell(firstSight) +
                Cell(FormatValue(cell.WorstEmpty, ValueStyle::Seconds)) + Cell(std::to_string(cell.QuickDeaths)) +
                Cell(std::to_string(cell.MonstersMet.size())) + "</tr>\n";
    }
    return html + "</table>\n";
}

// Has two shapes like the table of cells: one side gets the full set of measures and a column per
// planet, a comparison only the pick rate and win rate of both sides. The rows follow the order of
// the given list, which the caller also uses for the chart above the table.
std::string AbilityTable(const Sides& sides, const std::vector<int>& abilities) {
    const TableCatalog& catalog = sides.Input.Catalog;
    std::string html = "<table>\n";
    // Counts copies and not runs, so it can pass 1: 30 picks in 20 runs are 1.5 copies per run,
    // while the pick rate counts a run once however often it took the ability.
    const auto picksPerRun = [](const SimStats& s, int id) {
        const auto it = s.Abilities.find(id);
        return it == s.Abilities.end() || s.Runs == 0 ? 0.0 : static_cast<double>(it->second.TimesPicked) / s.Runs;
    };
    const auto winRate = [](const SimStats& s, int id) {
        const auto it = s.Abilities.find(id);
        return it == s.Abilities.end() ? 0.0 : it->second.WinRate();
    };
    if (!sides.Old) {
        std::vector<std::string> names{"ability",        "runs that took it",  "pick rate",
                                       "copies per run", "win rate (95 %)",    "win rate − clear rate",
                                       "taken early",    "early lift − median"};
        // The loop over the same map further down fills these columns, so both must go through it
        // in the same order for the cells to stand under their planet.
        for (const auto& [planet, byAbility] : sides.New.PlanetAbilities)
            names.push_back("planet " + std::to_string(planet) + " win rate");
        html += Header(names);
        for (const int id : abilities) {
            const auto found = sides.New.Abilities.find(id);
            // An ability that no run took keeps its row, with default stats, so that a never
            // chosen one is visible in the report.
            const AbilityStats taken = found == sides.New.Abilities.end() ? AbilityStats{} : found->second;
            // Both differences are set to 0 when no run backs them. With a clear rate of 40 %, an
            // ability nobody took would otherwise show -40 pp in red, as if it had lost those
            // runs. A win rate of 55 % against that clear rate gives +15 pp.
            html += "<tr>" + Cell(catalog.AbilityLabel(id), true) + Cell(std::to_string(taken.RunsPicked)) +
                    Cell(FormatValue(sides.New.PickRate(id), ValueStyle::Percent)) +
                    Cell(FormatValue(picksPerRun(sides.New, id), ValueStyle::Number)) +
                    Cell(RateWithInterval(taken.ClearsPicked, taken.RunsPicked)) +
                    ChangeCell(sides.New.PickRate(id) > 0 ? winRate(sides.New, id) - sides.New.ClearRate() : 0,
                               ValueStyle::Percent) +
                    Cell(std::to_string(taken.EarlyRuns)) +
                    ChangeCell(taken.EarlyRuns > 0 ? taken.EarlyLift() - sides.New.MedianEarlyLift() : 0,
                               ValueStyle::Percent, eBETTER::Neither);
            for (const auto& [planet, byAbility] : sides.New.PlanetAbilities) {
                const auto it = byAbility.find(id);
                // A dash means that the planet has no entry for the ability, which is different
                // from a win rate of 0 %.
                html += Cell(it == byAbility.end() ? "–"
                                                   : RateWithInterval(it->second.ClearsPicked, it->second.RunsPicked));
            }
            html += "</tr>\n";
        }
        return html + "</table>\n";
    }
    // No cells are asked for, since only the abilities are read from the result. One that is
    // missing on a side gets a win rate of 0 there, so its change of win rate should be read
    // together with the pick rates.
    const Comparison comparison = Compare(sides.Input.Old->Runs, sides.Input.New.Runs, {}, abilities);
    html += Header({"ability", "pick rate old", "new", "change", "win rate old", "new", "change"});
    for (const AbilityComparison& a : comparison.Abilities)
        html += "<tr>" + Cell(catalog.AbilityLabel(a.ID), true) +
                Cell(FormatValue(a.PickRate.Old, ValueStyle::Percent)) +
                Cell(FormatValue(a.PickRate.New, ValueStyle::Percent)) +
                ChangeCell(a.PickRate.Change(), ValueStyle::Percent, eBETTER::Neither) +
                Cell(FormatValue(a.WinRate.Old, ValueStyle::Percent)) +
                Cell(FormatValue(a.WinRate.New, ValueStyle::Percent)) +
                ChangeCell(a.WinRate.Change(), ValueStyle::Percent) + "</tr>\n";
    return html + "</table>\n";
}

std::string AccountSection(const ReportInput& input) {
    std::string html =
        "<h2>Accounts</h2>\n<p>Every account starts fresh and plays its runs in sequence on the "
        "newest planet it has opened, buying before each run the cheapest stat level the gold and the "
        "caps allow, continuing when the crystals allow, and waiting for the free energy refill when a "
        "stage cannot be paid. The run of a first clear counts from 1; hours are the account's clock.</p>\n";
    for (const AccountSummary& summary : input.Accounts) {
        // A character without a name in the catalog is still reported, by its number alone.
        const auto name = input.Catalog.CharacterNames.find(summary.CharacterID);
        html += "<h3>" +
                EscapeXml(std::to_string(summary.CharacterID) + " " +
                          (name != input.Catalog.CharacterNames.end() ? name->second : "")) +
                ": " + std::to_string(summary.Accounts) + " accounts, " + std::to_string(summary.Runs) + " runs</h3>\n";
        const std::vector<std::vector<std::string>> table = AccountTable(summary);
        html += "<table>\n" + Header(table.front());
        // Row 0 is the header and has been written already, so the data starts at 1.
        for (std::size_t row = 1; row < table.size(); ++row) {
            html += "<tr>";
            for (const std::string& cell : table[row]) html += Cell(cell);
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html;
}

}  // namespace

// The account page returns early because it needs none of the charts, stats or comparison that the
// rest prepares. On the balance page the order of the setup matters: both sides must be summarized
// before the list of abilities and the gold bins are chosen, as these are shared by both.
std::string RenderHtmlReport(const ReportInput& input) {
    if (!input.Accounts.empty()) {
        std::string html =
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Quorvane account report</title>\n<style>" +
            std::string(Style) + "</style>\n</head>\n<body>\n<h1>Quorvane account report</h1>\n";
        html += SettingsTable(input);
        for (const std::string& failure : input.Failures)
            html += "<p class=\"failure\">" + EscapeXml(failure) + "</p>\n";
        return html + AccountSection(input) + "</body>\n</html>\n";
    }
    Sides sides{input, Summarize(input.New.Runs), std::nullopt};
    if (input.Old) sides.Old = Summarize(input.Old->Runs);
    // These pointers lead into sides, so its two stats must not be replaced or moved while the
    // list is in use. It lets the steps below treat one side and two sides alike.
    std::vector<const SimStats*> all{&sides.New};
    if (sides.Old) all.push_back(&*sides.Old);
    // One list made from both sides gives the old and the new chart the same abilities in the same
    // places.
    const std::vector<int> abilities = ReportedAbilities(input.Catalog, all);
    // The bins are chosen from the largest amount on either side, so both histograms have the same
    // ones and can be compared bar by bar. Without any gold the largest amount stays 0.
    std::int64_t largestGold = 0;
    for (const SimStats* side : all)
        for (const std::int64_t gold : side->Gold) largestGold = std::max(largestGold, gold);
    const GoldBins bins = ChooseGoldBins(largestGold);
    const ReportGrid& grid = input.Grid;

    // The charset has to be declared, because the cells and texts contain dashes and minus signs
    // beyond ASCII.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Quorvane balance report</title>\n<style>" +
        std::string(Style) + "</style>\n</head>\n<body>\n<h1>Quorvane balance report</h1>\n";
    html += SettingsTable(input);
    // Failures stand before all figures, so a reader knows first how many runs the numbers lack.
    if (!input.Failures.empty()) {
        html += "<h2 class=\"failure\">Failed runs (" + std::to_string(input.Failures.size()) +
                ", left out of every figure)</h2>\n<ul>\n";
        for (const std::string& failure : input.Failures)
            html += "<li class=\"failure\">" + EscapeXml(failure) + "</li>\n";
        html += "</ul>\n";
    }
    html += "<h2>Summary</h2>\n" + SummaryTable(sides);
    // The grid and the bins are captured by reference, which is enough because FigurePair calls
    // the function before it returns.
    html += "<h2>Clear rate</h2>\n" + FigurePair(sides, [&](const SimStats& s) { return ClearRateChart(s, grid); });
    html += "<h2>Time to clear</h2>\n" + FigurePair(sides, [&](const SimStats& s) { return ClearTimeChart(s, grid); });
    html += "<h2>Gold per run</h2>\n" + FigurePair(sides, [&](const SimStats& s) { return MeanGoldChart(s, grid); }) +
            FigurePair(sides, [&](const SimStats& s) { return GoldHistogram(s, bins); });
    // Shown in any comparison, even when no cell differs: "0 lines" tells the reader that the
    // changes below do not come from the tables.
    if (input.Old) {
        html += "<h2>Table cells that differ (" + std::to_string(input.TableChanges.size()) + " lines)</h2>\n<ul>\n";
        for (const std::string& change : input.TableChanges)
            html += "<li><code>" + EscapeXml(change) + "</code></li>\n";
        html += "</ul>\n";
    }
    html += "<h2>By planet and stat level</h2>\n" + CellTable(sides);
    // Covers only the new side, also in a comparison.
    html += "<h2>The fight</h2>\n" + FightTable(sides.New);
    html +=
        "<h2>Abilities</h2>\n<p>Only picks made before the boss count. Pick rate: share of runs that took the "
        "ability at least once. Win rate: clear rate of those runs; far above the clear rate of all runs marks an ability every run should take, far "
        "below one no run should. Early lift: how much more often than its planet and stat level a run "
        "cleared when it took the ability in its first three picks, against the median ability; with random picks "
        "it is the fairest measure of an ability's worth.</p>\n" +
        FigurePair(sides, [&](const SimStats& s) { return AbilityChart(s, input.Catalog, abilities); }) +
        AbilityTable(sides, abilities);
    return html + "</body>\n</html>\n";
}

}  // namespace qvsim
