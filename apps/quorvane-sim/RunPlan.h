#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

struct SimOptions;

// The seed of run `index` of a simulation seeded with `simulationSeed`: made from the two alone, so a run
// plays the same whatever else the simulation holds.
std::uint64_t RunSeed(std::uint64_t simulationSeed, std::uint64_t index);

// One setup per run, in run order: runs cycle through every planet and, within a planet, every stat level,
// so each combination gets an even share. The data folder is left to the job pool.
std::vector<FAutoPlaySetup> PlanRuns(const SimOptions& options, const std::filesystem::path& tablesFolder);

// The first run of every account, in account order: each character's accounts in turn. Seeds come from the
// account and the run's place in its life alone.
std::vector<FAutoPlaySetup> PlanAccounts(const SimOptions& options, const std::vector<int>& characters,
                                         const std::filesystem::path& tablesFolder);
// The account's next run after `previous` ended with `record`: the clock goes on from where it stopped.
FAutoPlaySetup NextAccountRun(const SimOptions& options, const FAutoPlaySetup& previous,
                              const FAutoPlayRunRecord& record);

}  // namespace qvsim
