#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvsim {

// What one balance simulation is asked to do.
struct SimOptions {
    int Runs = 100;
    int Jobs = 2;
    int CharacterID = 1;
    std::vector<int> Planets{1};
    std::vector<int> StatLevels{1};
    std::uint64_t Seed = 1;
    bool RandomAbilityPicks = false;  // the bot takes a random offer instead of its preferred one
    std::filesystem::path OutFolder = "sim-report";
    std::filesystem::path TablesFolder;                 // the new side; the shipped tables by default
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

// Parses the command line; on a bad option prints the usage and answers the exit code to use (2; 0 for --help).
std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& out);

}  // namespace qvsim
