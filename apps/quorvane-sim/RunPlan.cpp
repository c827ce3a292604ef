#include "apps/quorvane-sim/RunPlan.h"

#include "apps/quorvane-sim/SimOptions.h"

namespace qvsim {

std::uint64_t RunSeed(std::uint64_t simulationSeed, std::uint64_t index) {
    // splitmix64 of the pair: neighbouring runs get unrelated seeds.
    std::uint64_t z = simulationSeed + (index + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z == 0 ? 1 : z;
}

std::vector<FAutoPlaySetup> PlanRuns(const SimOptions& options, const std::filesystem::path& tablesFolder) {
    const std::size_t combinations = options.Planets.size() * options.StatLevels.size();
    std::vector<FAutoPlaySetup> setups;
    setups.reserve(static_cast<std::size_t>(options.Runs));
    for (std::size_t i = 0; i < static_cast<std::size_t>(options.Runs); ++i) {
        const std::size_t combination = i % combinations;
        FAutoPlaySetup setup;
        setup.Seed = RunSeed(options.Seed, i);
        setup.CharacterID = options.CharacterID;
        setup.PlanetLevel = options.Planets[combination / options.StatLevels.size()];
        setup.StatLevel = options.StatLevels[combination % options.StatLevels.size()];
        setup.TablesFolder = tablesFolder;
        setup.RandomAbilityPicks = options.RandomAbilityPicks;
        setups.push_back(std::move(setup));
    }
    return setups;
}

}  // namespace qvsim
