/*
 * Builds the input for a sample report from arithmetic alone, so each call gives the same data.
 * MadeUpRuns derives every field of a run from its index and a strength, and SampleReport adds
 * names, the grid and the folder labels. A compared report gets an old side with the same seeds
 * but a lower strength, so its runs pair up and fewer of them clear.
 */
#include "tests/apps/sim/SimReportSample.h"

namespace qvsim {
namespace {

std::vector<FAutoPlayRunRecord> MadeUpRuns(int strength) {
    std::vector<FAutoPlayRunRecord> runs;
    const std::vector<std::int32_t> abilities{1005, 1019, 1013, 1002, 1024};
    for (std::uint64_t i = 0; i < 60; ++i) {
        FAutoPlayRunRecord r;
        r.Seed = 1000 + i;
        r.CharacterID = 1;
        r.PlanetLevel = 1 + static_cast<int>(i % 2);
        // Six runs in a row visit all six pairs of planet and stat level, so 60 runs put ten in
        // each.
        r.StatLevel = std::vector<int>{1, 5, 10}[i / 2 % 3];
        // 37 and 100 share no factor, so the 60 rolls all differ.
        const int roll = static_cast<int>((i * 37) % 100);
        // With strength 50, stat level 5 and planet 2 the limit is 50 + 40 - 20 = 70, so rolls
        // below 70 clear.
        r.Cleared = roll < strength + 8 * r.StatLevel - 20 * (r.PlanetLevel - 1);
        r.StageLevelReached = r.Cleared ? 2 : 1;
        r.GameSeconds = r.Cleared ? 110 + static_cast<double>(roll) * 0.7 : 40 + static_cast<double>(roll) * 0.3;
        r.Kills = 30 + roll;
        r.GoldBanked = 200 + roll * 13 + (r.Cleared ? 600 : 0);
        // One pick in three is skipped: run 0 takes 1019, 1013 and 1024.
        for (std::size_t a = 0; a < abilities.size(); ++a)
            if ((i + a) % 3 != 0) r.AbilitiesChosen.push_back(abilities[(i + a) % abilities.size()]);
        runs.push_back(r);
    }
    return runs;
}

}  // namespace

ReportInput SampleReport(bool compared) {
    ReportInput input;
    input.CommandLine = "quorvane-sim --runs 60 --planet 1..2 --stat-levels 1,5,10";
    input.Seed = 1;
    input.PlannedRuns = 60;
    input.Character = "1 Nova";
    input.Grid = {{1, 2}, {1, 5, 10}};
    input.Catalog.CharacterNames = {{1, "Nova"}};
    input.Catalog.AbilityNames = {{1001, "Piercing"},  {1002, "Front Shot"},      {1005, "Double Shot"},
                                  {1013, "Max HP Up"}, {1019, "Attack Speed Up"}, {1024, "Exp Up"}};
    // 1001 is offered but never picked by the made-up runs, which gives the report an ability
    // without any picks.
    input.Catalog.OfferedAbilities = {1001, 1002, 1005, 1013, 1019, 1024};
    input.New = {compared ? "new tables" : "tables", "/new/Datatable", MadeUpRuns(50)};
    if (compared) input.Old = ReportSide{"old tables", "/old/Datatable", MadeUpRuns(30)};
    return input;
}

}  // namespace qvsim
