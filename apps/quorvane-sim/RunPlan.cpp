/*
 * Works out what each run of a simulation plays, before any of it starts. PlanRuns spreads
 * independent runs over planets and stat levels, while PlanAccounts makes only first runs and
 * NextAccountRun derives each later one from the run before. All seeds go through RunSeed, so
 * equal options give equal plans.
 */
#include "apps/quorvane-sim/RunPlan.h"

#include "apps/quorvane-sim/SimOptions.h"

namespace qvsim {

// The multiplier is odd and each mixing step can be undone, so different indexes of one simulation
// never meet before the last line, which turns 0 into 1.
std::uint64_t RunSeed(std::uint64_t simulationSeed, std::uint64_t index) {
    // splitmix64 of the pair: neighbouring runs get unrelated seeds.
    std::uint64_t z = simulationSeed + (index + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z == 0 ? 1 : z;
}

std::vector<FAutoPlaySetup> PlanRuns(const SimOptions& options, const std::filesystem::path& tablesFolder) {
    // Both lists must hold something when there are runs to plan, as the remainder below divides
    // by this product.
    const std::size_t combinations = options.Planets.size() * options.StatLevels.size();
    std::vector<FAutoPlaySetup> setups;
    setups.reserve(static_cast<std::size_t>(options.Runs));
    for (std::size_t i = 0; i < static_cast<std::size_t>(options.Runs); ++i) {
        const std::size_t combination = i % combinations;
        FAutoPlaySetup setup;
        setup.Seed = RunSeed(options.Seed, i);
        setup.CharacterID = options.CharacterID;
        // The stat level changes fastest. With 2 planets and 3 stat levels, run 7 is combination
        // 1: the first planet with the second stat level.
        setup.PlanetLevel = options.Planets[combination / options.StatLevels.size()];
        setup.StatLevel = options.StatLevels[combination % options.StatLevels.size()];
        for (std::size_t stat = 0; stat < setup.StatLevels.size(); ++stat)
            setup.StatLevels[stat] = options.FixedStatLevels[stat];
        setup.TablesFolder = tablesFolder;
        setup.RandomAbilityPicks = options.RandomAbilityPicks;
        setups.push_back(std::move(setup));
    }
    return setups;
}

namespace {

// Accounts and runs count from 1, and each account owns a block of AccountRuns indexes. With 20
// runs each, account 3's run 5 has index 2 * 20 + 4 = 44. A run number above AccountRuns would
// reach into the next account's block.
std::uint64_t AccountRunSeed(const SimOptions& options, std::int32_t account, std::int32_t run) {
    return RunSeed(options.Seed,
                   static_cast<std::uint64_t>(account - 1) * static_cast<std::uint64_t>(options.AccountRuns) +
                       static_cast<std::uint64_t>(run - 1));
}

}  // namespace

std::vector<FAutoPlaySetup> PlanAccounts(const SimOptions& options, const std::vector<int>& characters,
                                         const std::filesystem::path& tablesFolder) {
    std::vector<FAutoPlaySetup> setups;
    for (const int character : characters)
        for (int i = 0; i < options.Accounts; ++i) {
            FAutoPlaySetup setup;
            // Numbering goes on across characters: with 3 accounts each, the second character
            // starts at account 4.
            setup.Account = static_cast<std::int32_t>(setups.size() + 1);
            setup.AccountRun = 1;
            setup.Seed = AccountRunSeed(options, setup.Account, setup.AccountRun);
            setup.CharacterID = character;
            setup.TablesFolder = tablesFolder;
            setup.RandomAbilityPicks = options.RandomAbilityPicks;
            setup.BuyStatLevels = true;
            setups.push_back(std::move(setup));
        }
    return setups;
}

FAutoPlaySetup NextAccountRun(const SimOptions& options, const FAutoPlaySetup& previous,
                              const FAutoPlayRunRecord& record) {
    // The copy carries over everything not set below, including the data folder with the account's
    // saves. AccountRun has to go up before the seed is made from it.
    FAutoPlaySetup next = previous;
    ++next.AccountRun;
    next.Seed = AccountRunSeed(options, next.Account, next.AccountRun);
    next.ClockSeconds = record.ClockEndSeconds;
    return next;
}

}  // namespace qvsim
