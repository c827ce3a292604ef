/*
 * Checks what the simulator tells its user: statistics over run records, the comparison of two
 * sets of runs, SVG charts, the HTML page and the progress display. The statistics tests feed a
 * few MadeRun records whose results can be worked out by hand. The page tests render SampleReport
 * and search the text for fixed pieces, using Count where the number of repeats matters. Because
 * output is compared as text, a change of wording or markup in the report has to be matched here.
 */
#include <gtest/gtest.h>

#include <regex>

#include "apps/quorvane-sim/Comparison.h"
#include "apps/quorvane-sim/HtmlReport.h"
#include "apps/quorvane-sim/ProgressBar.h"
#include "apps/quorvane-sim/SimStats.h"
#include "apps/quorvane-sim/SvgChart.h"
#include "tests/apps/sim/SimReportSample.h"

namespace qvsim {
namespace {

FAutoPlayRunRecord MadeRun(std::uint64_t seed, int planet, int level, bool cleared, double seconds, std::int64_t gold,
                           std::vector<std::int32_t> abilities) {
    FAutoPlayRunRecord r;
    r.Seed = seed;
    r.PlanetLevel = planet;
    r.StatLevel = level;
    r.Cleared = cleared;
    r.GameSeconds = seconds;
    r.GoldBanked = gold;
    r.AbilitiesChosen = std::move(abilities);
    // The size is read from the record, since the parameter has already been moved from.
    r.PicksBeforeBoss = static_cast<std::int32_t>(r.AbilitiesChosen.size());  // as a run that never saw the boss
    return r;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search goes on one character after each hit, so overlapping matches count as well.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(SimReportTest, StatsGiveClearRatesPerCellAndPickAndWinRatesPerAbility) {
    // Runs 1 and 2 fall in the cell of planet 1 and stat level 1, runs 3 and 4 in that of stat
    // level 5. Three of the four are cleared.
    const SimStats stats =
        Summarize({MadeRun(1, 1, 1, true, 100, 300, {1005, 1005, 1019}), MadeRun(2, 1, 1, false, 50, 100, {1019}),
                   MadeRun(3, 1, 5, true, 80, 500, {1005}), MadeRun(4, 1, 5, true, 60, 700, {})});
    EXPECT_EQ(stats.Runs, 4);
    EXPECT_DOUBLE_EQ(stats.ClearRate(), 0.75);
    const CellStats& low = stats.Cells.at({1, 1});
    EXPECT_DOUBLE_EQ(low.ClearRate(), 0.5);
    EXPECT_DOUBLE_EQ(low.MeanClearSeconds(), 100);  // lost runs do not count
    // Gold, unlike the clear time, averages lost runs too: (300 + 100) / 2.
    EXPECT_DOUBLE_EQ(low.MeanGold(), 200);
    EXPECT_DOUBLE_EQ(stats.Cells.at({1, 5}).MeanClearSeconds(), 70);
    EXPECT_DOUBLE_EQ(stats.PickRate(1005), 0.5);  // two copies in one run count once
    // Here every copy counts: two in run 1 and one in run 3.
    EXPECT_EQ(stats.Abilities.at(1005).TimesPicked, 3);
    EXPECT_DOUBLE_EQ(stats.Abilities.at(1005).WinRate(), 1.0);
    // 1019 was picked in run 1, which cleared, and in run 2, which did not.
    EXPECT_DOUBLE_EQ(stats.Abilities.at(1019).WinRate(), 0.5);
    // An ability nobody picked has a rate of 0 and needs no entry in the map.
    EXPECT_DOUBLE_EQ(stats.PickRate(1001), 0);
    EXPECT_EQ(stats.Planets(), std::vector<int>{1});
    EXPECT_EQ(stats.StatLevels(), (std::vector<int>{1, 5}));
}

TEST(SimReportTest, AbilitiesCountOnlyPicksBeforeTheBossAndRatesCarryWilsonIntervals) {
    FAutoPlayRunRecord boss = MadeRun(1, 2, 1, true, 200, 0, {1005, 1019, 1039});
    boss.PicksBeforeBoss = 1;  // 1019 and 1039 came in the boss fight
    boss.BossFightSeconds = 40;
    boss.SurvivorsAtBoss = 3;
    const SimStats stats = Summarize({boss, MadeRun(2, 3, 1, false, 90, 0, {1019})});
    EXPECT_EQ(stats.Abilities.at(1005).RunsPicked, 1);
    // Only the first PicksBeforeBoss entries of a run count, so the one run found for 1019 is the
    // lost one on planet 3.
    EXPECT_EQ(stats.Abilities.at(1019).RunsPicked, 1);
    // The ability must have no entry at all, so the test asks for the count; at() would throw
    // here.
    EXPECT_EQ(stats.Abilities.count(1039), 0u);
    EXPECT_EQ(stats.PlanetAbilities.at(2).count(1019), 0u);
    EXPECT_EQ(stats.PlanetAbilities.at(3).at(1019).ClearsPicked, 0);
    const CellStats& fought = stats.Cells.at({2, 1});
    EXPECT_EQ(fought.BossRuns, 1);
    EXPECT_DOUBLE_EQ(fought.MeanBossSeconds(), 40);
    EXPECT_DOUBLE_EQ(fought.MeanSurvivors(), 3);
    // A run without boss data is not a boss run, so it cannot pull the boss averages down.
    EXPECT_EQ(stats.Cells.at({3, 1}).BossRuns, 0);

    // Early lift: against the cell's clear rate, only from the first picks before the boss.
    FAutoPlayRunRecord late = MadeRun(3, 1, 1, false, 150, 0, {1001, 1002, 1003, 1005});
    late.PicksBeforeBoss = 4;
    // Two of the three runs in this cell clear, a rate of 2/3. The run that took 1005 first has a
    // rate of 1, so its lift is 1 - 2/3 = 1/3. Counting the lost run, where 1005 came fourth,
    // would give 1/2 - 2/3 instead.
    const SimStats lifts =
        Summarize({MadeRun(4, 1, 1, true, 100, 0, {1005}), late, MadeRun(5, 1, 1, true, 100, 0, {1019})});
    EXPECT_NEAR(lifts.Abilities.at(1005).EarlyLift(), 1.0 / 3, 1e-9) << "the fourth pick is not early";
    EXPECT_EQ(lifts.Abilities.at(1005).EarlyRuns, 1);
    EXPECT_NEAR(lifts.Abilities.at(1001).EarlyLift(), -2.0 / 3, 1e-9);
    // The five lifts in order are -2/3 three times and 1/3 twice, so the middle one is -2/3.
    EXPECT_NEAR(lifts.MedianEarlyLift(), -2.0 / 3, 1e-9) << "1001, 1002, 1003 lose, 1005 and 1019 win";

    struct Case {
        int hits, trials;
        double low, high;
    };
    // No trials give 0 to 0 instead of a division by zero. With 0 of 20 the upper end is still
    // 0.1611, and 20 of 20 mirrors it: 1 - 0.1611 = 0.8389.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{0, 20, 0, 0.1611}, Case{20, 20, 0.8389, 1}, Case{102, 200, 0.4412, 0.5784}}) {
        const auto [low, high] = WilsonInterval(c.hits, c.trials);
        EXPECT_NEAR(low, c.low, 1e-4) << c.hits << "/" << c.trials;
        EXPECT_NEAR(high, c.high, 1e-4) << c.hits << "/" << c.trials;
    }
}

TEST(SimReportTest, AComparisonPairsRunsBySeed) {
    const std::vector<FAutoPlayRunRecord> before{
        MadeRun(1, 1, 1, false, 0, 0, {}), MadeRun(2, 1, 1, true, 90, 0, {1005}), MadeRun(3, 1, 1, false, 0, 0, {})};
    // Seeds 2 and 3 have changed places, so pairing by position would match the wrong runs. By
    // seed, 1 and 3 turn into clears and 2 turns into a loss.
    const std::vector<FAutoPlayRunRecord> after{MadeRun(1, 1, 1, true, 80, 0, {1005}),
                                                MadeRun(3, 1, 1, true, 70, 0, {}),
                                                MadeRun(2, 1, 1, false, 0, 0, {1005})};
    const Comparison c = Compare(before, after, {{1, 1}}, {1005});
    EXPECT_EQ(c.NowCleared, 2);
    EXPECT_EQ(c.NowLost, 1);
    EXPECT_NEAR(c.ClearRate.Change(), 1.0 / 3, 1e-12);
    ASSERT_EQ(c.Cells.size(), 1u);
    EXPECT_DOUBLE_EQ(c.Cells[0].MeanClearSeconds.Old, 90);
    // Lost runs are left out again: (80 + 70) / 2.
    EXPECT_DOUBLE_EQ(c.Cells[0].MeanClearSeconds.New, 75);
    ASSERT_EQ(c.Abilities.size(), 1u);
    EXPECT_DOUBLE_EQ(c.Abilities[0].WinRate.Old, 1);
    // On the new side 1005 was picked in run 1, which cleared, and in run 2, which was lost.
    EXPECT_DOUBLE_EQ(c.Abilities[0].WinRate.New, 0.5);
    EXPECT_EQ(c.Cells[0].ClearsOld, 1);
    EXPECT_EQ(c.Cells[0].ClearsNew, 2);
    // Three of six runs cleared: reshuffled runs would differ in half of the three pairs.
    EXPECT_DOUBLE_EQ(c.NoiseFlips, 1.5);
}

TEST(SimReportTest, BarsAreScaledToTheAxisAndNamesAreEscaped) {
    BarChart chart;
    chart.Title = "Rates <a&b>";
    chart.Categories = {"one", "two"};
    chart.Series = {{"s", {0.5, 1.0}}};
    chart.Style = ValueStyle::Percent;
    const std::string svg = RenderSvg(chart);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("Rates &lt;a&amp;b&gt;"), std::string::npos);
    // Looks for the raw name as well, since an escaped title alone would not show that no
    // unescaped copy is left.
    EXPECT_EQ(svg.find("<a&b>"), std::string::npos);
    // The percent axis ends at 100%, drawn 220 high, so 0.5 gives a bar of 110.
    EXPECT_NE(svg.find("height=\"110.0\" fill=\"#3b6fb6\"><title>one: 50%</title>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("height=\"220.0\" fill=\"#3b6fb6\"><title>two: 100%</title>"), std::string::npos) << svg;
    chart.Horizontal = true;
    // Two categories of one series make two bars, and nothing else in the horizontal chart may be
    // drawn as a rect.
    EXPECT_EQ(Count(RenderSvg(chart), "<rect"), 2u);
}

TEST(SimReportTest, ValueAxesEndAtReadableNumbers) {
    BarChart chart;
    chart.Categories = {"a"};
    // The ends here are 1, 2 or 5 times a power of ten, at or above the largest value: 123 goes up
    // to 200. A chart of nothing but 0 still gets an axis, up to 1.
    for (const auto& [largest, end] :
         std::vector<std::pair<double, double>>{{0.3, 0.5}, {7, 10}, {123, 200}, {4000, 5000}, {0, 1}}) {
        chart.Series = {{"s", {largest}}};
        EXPECT_DOUBLE_EQ(AxisMaximum(chart), end) << largest;
    }
    chart.Style = ValueStyle::Percent;
    // The chart still holds the 0 of the last case, and a percent axis reaches 100% even then.
    EXPECT_DOUBLE_EQ(AxisMaximum(chart), 1);
    EXPECT_EQ(FormatValue(0.456, ValueStyle::Percent), "46%");
    // A small percentage keeps one decimal, where 45.6% above is rounded to a whole number.
    EXPECT_EQ(FormatValue(0.0123, ValueStyle::Percent), "1.2%");
    EXPECT_EQ(FormatValue(-0.25, ValueStyle::Percent), "-25%");
    EXPECT_EQ(FormatValue(95.4, ValueStyle::Seconds), "95 s");
    // 2.25 is exact in binary, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(FormatValue(2.25, ValueStyle::Number), "2.2");
    EXPECT_EQ(FormatValue(1234.4, ValueStyle::Number), "1234");
}

TEST(SimReportTest, TheReportHoldsEveryFigureAsInlineSvgAndNoScript) {
    const ReportInput input = SampleReport(false);
    const std::string html = RenderHtmlReport(input);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // These pieces of markup would make a browser load something else; the page has to work as a
    // single file.
    for (const char* fetch : {"src=", "<link", "href=", "url("})
        EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
    EXPECT_EQ(Count(html, "<svg "), 5u);
    for (const char* title : {"Clear rate by planet and stat level", "Time to clear", "Gold per run (mean)",
                              "Gold per run (how many", "Abilities: pick rate and win rate"})
        EXPECT_NE(html.find(title), std::string::npos) << title;
    EXPECT_NE(html.find("1005 Double Shot"), std::string::npos);
    EXPECT_NE(html.find("1001 Piercing"), std::string::npos) << "offered abilities are listed even when never picked";
    EXPECT_EQ(html, RenderHtmlReport(input)) << "the same runs give the same page";
}

TEST(SimReportTest, AComparedReportShowsBothSidesOnOneScaleAndTheirDifferences) {
    const std::string html = RenderHtmlReport(SampleReport(true));
    // Twice the five charts of the report without a comparison.
    EXPECT_EQ(Count(html, "<svg "), 10u);
    EXPECT_NE(html.find("old tables: /old/Datatable"), std::string::npos);
    EXPECT_NE(html.find("new tables: /new/Datatable"), std::string::npos);
    EXPECT_NE(html.find("<th>change</th>"), std::string::npos);
    EXPECT_NE(html.find("lost on the old tables are cleared on the new"), std::string::npos);
    EXPECT_NE(html.find("the noise floor"), std::string::npos);
    EXPECT_NE(html.find(" pp</td>"), std::string::npos) << "changes of rates are in percentage points";
    EXPECT_NE(html.find("Table cells that differ"), std::string::npos);
}

TEST(SimReportTest, FailedRunsAreListedOnThePage) {
    ReportInput input = SampleReport(false);
    input.Failures = {
        "run 3 (seed 9, planet 1, stat level 1) died of signal 11 (SIGSEGV); its log: w/failed-run-3.log"};
    const std::string html = RenderHtmlReport(input);
    // The bracket is left open in the search, so only the count of failures is fixed, not the
    // words after it.
    EXPECT_NE(html.find("Failed runs (1"), std::string::npos);
    EXPECT_NE(html.find("died of signal 11"), std::string::npos);
}

TEST(SimReportTest, TheProgressLineCountsRunsClearsAndTimeLeft) {
    // 25 of 100 runs fill 7 of the 30 places, since 7.5 is cut down. 20 of 25 is 80%, 25 runs in
    // 10 s are 2.5 a second, and the 75 left need 30 s.
    EXPECT_EQ(ProgressBar::Describe("sim", 25, 100, 20, 0, 10),
              "sim [#######-----------------------] 25/100 runs  cleared 80%  2.50 runs/s  left 0:30  0:10");
    // With no run done there is nothing to divide by, so clear rate, speed and time left are not
    // shown.
    EXPECT_EQ(ProgressBar::Describe("sim", 0, 4, 0, 0, 0), "sim [------------------------------] 0/4 runs  0:00");
    EXPECT_NE(ProgressBar::Describe("sim", 4, 4, 1, 2, 65).find("FAILED 2  1:05"), std::string::npos);
}

TEST(SimReportTest, WithoutATerminalProgressIsALineEveryTenth) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    {
        // The inner block ends the bar's life before its stream is closed.
        ProgressBar bar(out, false, 100, "sim");
        for (int i = 0; i <= 100; ++i) bar.Update(i, i, 0);
        bar.Finish();
    }
    // open_memstream sets text and size for good only when the stream is closed, so they are read
    // after this. The buffer then belongs to the test, which frees it.
    std::fclose(out);
    const std::string lines(text, size);
    std::free(text);
    // 101 updates and the finish leave just 11 lines, and none goes back to the line start with a
    // carriage return.
    EXPECT_EQ(Count(lines, "\n"), 11u) << lines;
    EXPECT_EQ(Count(lines, "\r"), 0u);
    EXPECT_NE(lines.find("100/100 runs"), std::string::npos);
}

}  // namespace
}  // namespace qvsim
