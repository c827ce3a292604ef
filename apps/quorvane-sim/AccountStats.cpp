/*
 * Turns the flat list of simulated runs into one summary per character, and a summary into rows of
 * text. Runs are gathered by account, each account's runs are put in order of play, and the first
 * clear of each planet is picked out of that order; a planet's run and hour figures then cover
 * just the accounts that cleared it. The small helpers expect sorted, non-empty lists, which
 * SummarizeAccounts sees to before it calls them. AccountTable does no escaping, so whoever puts
 * its cells on a page must do that.
 */
#include "apps/quorvane-sim/AccountStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "apps/quorvane-sim/SimStats.h"

namespace qvsim {
namespace {

// The value at share `q` of the sorted values (nearest rank).
int Percentile(const std::vector<int>& sorted, double q) {
    // For 4 values, 0.1 gives ceil(0.4) = 1, the first value, and 0.9 gives ceil(3.6) = 4, the
    // last. The rank is held between 1 and the size before it becomes an index, so the list must
    // have at least one value.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// An even count has two middle values and takes their mean: 3, 5, 8, 9 gives 6.5. Needs a sorted
// list with at least one value.
double Median(const std::vector<int>& sorted) {
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct FirstClear {
    int Run = 0;
    double Hours = 0;
};

}  // namespace

std::vector<AccountSummary> SummarizeAccounts(const std::vector<FAutoPlayRunRecord>& runs) {
    std::map<int, std::vector<const FAutoPlayRunRecord*>> lives;  // by account
    std::vector<int> characters;
    for (const FAutoPlayRunRecord& run : runs) {
        lives[run.Account].push_back(&run);
        // The linear search keeps the characters in order of first appearance, which a sorted
        // container would lose.
        if (std::find(characters.begin(), characters.end(), run.CharacterID) == characters.end())
            characters.push_back(run.CharacterID);
    }
    std::vector<AccountSummary> summaries;
    for (const int character : characters) {
        AccountSummary summary;
        summary.CharacterID = character;
        std::map<int, std::vector<FirstClear>> firstClears;  // by planet
        std::map<int, std::pair<int, int>> played;           // by planet: runs, clears
        int highest = 0;
        for (auto& [account, life] : lives) {
            // The whole account is booked under the character of its first record, so two
            // characters must not share an account number.
            if (life.front()->CharacterID != character) continue;
            // The order of play matters twice below: the first clear met must be the earliest, and
            // the last record must hold the account's final clock.
            std::sort(life.begin(), life.end(), [](auto* a, auto* b) { return a->AccountRun < b->AccountRun; });
            ++summary.Accounts;
            std::map<int, bool> cleared;
            for (const FAutoPlayRunRecord* run : life) {
                ++summary.Runs;
                summary.WaitHours += run->EnergyWaitSeconds / 3600.0;
                highest = std::max(highest, run->PlanetLevel);
                auto& [planetRuns, planetClears] = played[run->PlanetLevel];
                ++planetRuns;
                if (!run->Cleared) continue;
                ++planetClears;
                // A planet cleared in runs 3 and 5 adds two clears, but only run 3 as the first
                // clear.
                if (!cleared[run->PlanetLevel])
                    firstClears[run->PlanetLevel].push_back({run->AccountRun, run->ClockEndSeconds / 3600.0});
                cleared[run->PlanetLevel] = true;
            }
            summary.LifeHours += life.back()->ClockEndSeconds / 3600.0;
        }
        if (summary.Accounts > 0) {
            summary.WaitHours /= summary.Accounts;
            summary.LifeHours /= summary.Accounts;
        }
        // A planet below the highest that nobody played still gets its row, with the zeros and the
        // empty list that the map lookups create.
        for (int planet = 1; planet <= highest; ++planet) {
            PlanetProgress progress;
            progress.Planet = planet;
            progress.Accounts = summary.Accounts;
            std::tie(progress.Runs, progress.Clears) = played[planet];
            const std::vector<FirstClear>& clears = firstClears[planet];
            progress.FirstCleared = static_cast<int>(clears.size());
            if (!clears.empty()) {
                std::vector<int> order;
                for (const FirstClear& clear : clears) {
                    order.push_back(clear.Run);
                    progress.MeanRun += clear.Run;
                    progress.MeanHours += clear.Hours;
                }
                progress.MeanRun /= static_cast<double>(clears.size());
                progress.MeanHours /= static_cast<double>(clears.size());
                std::sort(order.begin(), order.end());
                progress.MedianRun = Median(order);
                progress.LowRun = Percentile(order, 0.1);
                progress.HighRun = Percentile(order, 0.9);
            }
            summary.Planets.push_back(progress);
        }
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

std::vector<std::vector<std::string>> AccountTable(const AccountSummary& summary) {
    std::vector<std::vector<std::string>> table = {{"planet", "first cleared by", "first-clear run: mean", "median",
                                                    "10-90 %", "hours to it", "win rate over the lives", "runs"}};
    for (const PlanetProgress& p : summary.Planets) {
        const bool any = p.FirstCleared > 0;
        const auto [low, high] = WilsonInterval(p.Clears, p.Runs);
        const double rate = p.Runs > 0 ? 100.0 * p.Clears / p.Runs : 0;
        table.push_back(
            {std::to_string(p.Planet), std::to_string(p.FirstCleared) + " / " + std::to_string(p.Accounts),
             any ? Fixed(p.MeanRun, 1) : "–", any ? Fixed(p.MedianRun, 1) : "–",
             any ? std::to_string(p.LowRun) + "-" + std::to_string(p.HighRun) : "–", any ? Fixed(p.MeanHours, 1) : "–",
             Fixed(rate, 0) + " % [" + Fixed(100 * low, 0) + "-" + Fixed(100 * high, 0) + "]", std::to_string(p.Runs)});
    }
    return table;
}

}  // namespace qvsim
