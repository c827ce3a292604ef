#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The five stat levels of a character, in the lobby's order: HP, attack power, attack speed, move speed,
// skill power.
using FAutoPlayStatLevels = std::array<std::int32_t, 5>;

// Frames of a headless bot's run (the balance runs' and the program's): long enough to be quick, short enough
// for the stick and the shots.
inline constexpr double kAutoPlayFrameSeconds = 1.0 / 30.0;

// What one seeded autoplay run is asked to play. Zero values keep what the account already has.
struct FAutoPlaySetup {
    std::uint64_t Seed = 1;
    std::int32_t CharacterID = 0;        // character table id; 0: the account's current character
    std::int32_t PlanetLevel = 0;        // planet to play (unlocked for the run); 0: the account's current planet
    std::int32_t StatLevel = 0;          // every stat of the character at this level; 0: the account's levels
    FAutoPlayStatLevels StatLevels{};    // one stat at its own level over StatLevel; 0: as StatLevel says
    std::filesystem::path TablesFolder;  // folder of the sixteen CSV texts; empty: the shipped tables
    std::filesystem::path DataFolder;    // where the run's saves live
    std::int64_t Cristal = 0;            // crystals the account holds before the run; 0 keeps the account's
    bool RandomAbilityPicks = false;     // the bot takes any offer at random instead of its preferred one
    // An account's life: before the stage the player buys stat levels as the gold allows, cheapest first.
    bool BuyStatLevels = false;
    // The account's wall clock when the run begins, in seconds from a fixed noon; it moves on with the run's
    // real time. When the energy cannot pay a stage the player comes back once the free refill has.
    double ClockSeconds = 0;
    std::int32_t Account = 0;     // copied into the record: which simulated account plays it
    std::int32_t AccountRun = 1;  // and the run's place in the account's life
};

// What one run did: the headless summary line and the balance report are made from it.
struct FAutoPlayRunRecord {
    std::uint64_t Seed = 0;
    std::int32_t CharacterID = 0;
    std::int32_t PlanetLevel = 0;
    std::int32_t StatLevel = 0;
    FAutoPlayStatLevels StatLevels{};  // the character's levels when the stage began
    bool Cleared = false;
    std::int32_t StageLevelReached = 0;
    double GameSeconds = 0;  // scaled game time from the stage's start to its result
    std::int32_t Kills = 0;
    std::int64_t DamageTaken = 0;
    std::int64_t GoldBanked = 0;
    std::vector<std::int32_t> AbilitiesChosen;  // ability table ids in the order they were picked
    std::int32_t Deaths = 0;                    // times the player fell, revived or not
    std::int32_t Continues = 0;                 // continues taken with crystals
    double BossFightSeconds = 0;                // game time the player stood alive in the boss fight
    std::int32_t SurvivorsAtBoss = 0;           // monsters left alive when the stage moved to the boss region
    double IdleSeconds = 0;                     // normal-region time with no live monster within the player's reach
    std::int32_t PicksBeforeBoss = 0;           // abilities taken before the boss region (all: never reached)
    std::set<std::int32_t> MonstersMet;         // monster table ids whose model came to life in the run
    double FirstSightSeconds = -1;   // from the first wave to the first live monster on the screen; -1: never
    double LongestEmptySeconds = 0;  // longest normal-region stretch with no live monster on the screen
    std::int32_t QuickDeaths = 0;    // deaths within 1 s of a revive or a continue
    std::int32_t Account = 0;        // which simulated account played it (0: a run on its own)
    std::int32_t AccountRun = 1;     // the run's place in its account's life, from 1
    std::int64_t AccountGold = 0;    // what the account holds after the run
    std::int64_t AccountCristal = 0;
    double EnergyWaitSeconds = 0;  // how long the player waited for the energy of this stage
    double ClockStartSeconds = 0;  // the account's clock when the run began, after that wait
    double ClockEndSeconds = 0;    // and when it ended, back in the lobby
    std::string Failure;           // why the run could not be played to its result; empty when it was
};

// Plays one whole run in this process, headless: title, lobby, the stage to its result, back to the lobby.
// A fresh engine, the random source seeded with `Seed` and a wall clock that stands still: the same
// seed and set-up on the same saves give the same record.
FAutoPlayRunRecord RunAutoPlayStage(const FAutoPlaySetup& setup);

// One line a person can read, printed after every headless autoplay run.
std::string FormatAutoPlaySummary(const FAutoPlayRunRecord& record);
