#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvsim {

constexpr int StatCount = 5;

// The names of the five stats on the command line, in the lobby's order.
const std::array<std::string_view, StatCount>& StatNames();

// What one balance simulation is asked to do.
struct SimOptions {
    int Runs = 100;
    int Jobs = 2;
    int CharacterID = 1;
    bool CharacterGiven = false;  // --character was on the command line
    // Accounts: each starter character (or the one given) plays this many fresh accounts, each its runs in
    // sequence with upgrades bought; 0 plays independent runs over the planet and stat grid instead.
    int Accounts = 0;
    int AccountRuns = 60;
    std::vector<int> Planets{1};
    std::vector<int> StatLevels{1};
    // Stats set apart from the grid, in the lobby's order (HP, attack, attack speed, move speed, skill);
    // 0 follows the stat level of the run.
    std::array<int, StatCount> FixedStatLevels{};
    std::uint64_t Seed = 1;
    bool RandomAbilityPicks = false;  // the bot takes a random offer instead of its preferred one
    std::filesystem::path OutFolder = "sim-report";
    std::filesystem::path TablesFolder;                  // the new side; the shipped tables by default
    std::optional<std::filesystem::path> CompareFolder;  // the old side of a comparison
    std::string CommandLine;                             // as typed, for the report
};

// "3", "1..5", "1,4,7" or a mix ("1..3,10") of whole numbers within [lowest, highest], in the order written,
// without repeats. Answers the error text instead when the text is not such a list.
struct LevelListResult {
    std::vector<int> Levels;
    std::string Error;
};
LevelListResult ParseLevelList(std::string_view text, int lowest, int highest);

// "hp=10", "attack=5,skill=3": stat levels by name; every named stat goes into `levels`. Answers the error
// text instead (empty on success).
std::string ParseStatLevels(std::string_view text, std::array<int, StatCount>& levels);

// Parses the command line; on a bad option prints the usage and answers the exit code to use (2; 0 for --help).
std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& out);

}  // namespace qvsim
