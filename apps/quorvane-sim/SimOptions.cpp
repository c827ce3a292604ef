#include "apps/quorvane-sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "apps/ParseCommandLine.h"
#include "engine/assets/Resources.h"

namespace qvsim {
namespace {

constexpr int HighestPlanet = 99;
constexpr int HighestStatLevel = 99;

bool ReadInt(std::string_view text, int& out) {
    const std::optional<int> value = ReadWholeNumber<int>(text);
    if (value) out = *value;
    return value.has_value();
}

std::string InRange(int value, int lowest, int highest) {
    if (value >= lowest && value <= highest) return {};
    return std::to_string(value) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest);
}

// A CLI11 check of a level list.
CLI::Validator LevelListCheck(int lowest, int highest, std::string name) {
    return CLI::Validator(
        [lowest, highest](std::string& value) { return ParseLevelList(value, lowest, highest).Error; },
        std::move(name));
}

std::string JoinArguments(int argc, char** argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace

LevelListResult ParseLevelList(std::string_view text, int lowest, int highest) {
    LevelListResult result;
    const auto fail = [&](std::string error) {
        result.Levels.clear();
        result.Error = std::move(error);
        return result;
    };
    if (text.empty()) return fail("expected a level, a range A..B or a list such as 1,3,5");
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dots = item.find("..");
        int first = 0, last = 0;
        const bool ok = dots == std::string_view::npos
                            ? ReadInt(item, first) && (last = first, true)
                            : ReadInt(item.substr(0, dots), first) && ReadInt(item.substr(dots + 2), last);
        if (!ok) return fail("\"" + std::string(item) + "\" is not a level or a range A..B");
        if (first > last) return fail("the range " + std::string(item) + " runs backwards");
        for (const int value : {first, last})
            if (std::string error = InRange(value, lowest, highest); !error.empty()) return fail(error);
        for (int level = first; level <= last; ++level)
            if (std::find(result.Levels.begin(), result.Levels.end(), level) == result.Levels.end())
                result.Levels.push_back(level);
        if (comma == std::string_view::npos) return result;
        text.remove_prefix(comma + 1);
    }
}

std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& out) {
    CLI::App app{"quorvane-sim: plays many seeded headless runs and writes a balance report"};
    PrepareCommandLine(app, "quorvane-sim");
    std::string planets = "1", statLevels = "1", tables, compare, folder = out.OutFolder.string();
    app.add_option("--runs", out.Runs, "Number of runs")->check(WholeNumber(1, 1000000));
    app.add_option("--jobs", out.Jobs, "Runs played at the same time, one worker process each")
        ->check(WholeNumber(1, 256));
    app.add_option("--character", out.CharacterID, "Character table id to play")->check(WholeNumber(1));
    app.add_option("--planet", planets, "Planet, or planets A..B; runs are spread over them")
        ->check(LevelListCheck(1, HighestPlanet, "PLANETS"));
    app.add_option("--stat-levels", statLevels,
                   "Level of every stat: a level (3), a range (1..10) or a list (1,5,10); runs are spread over them")
        ->check(LevelListCheck(1, HighestStatLevel, "LEVELS"));
    app.add_option("--seed", out.Seed, "Seed of the simulation; run i plays a seed made from it and i")
        ->check(SeedNumber());
    app.add_flag("--random-picks", out.RandomAbilityPicks,
                 "The bot takes a random one of the offered abilities instead of its preferred one");
    app.add_option("--out", folder, "Report folder (runs.csv, index.html)");
    app.add_option("--tables", tables, "Table folder to play (default: the shipped tables)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--compare", compare, "Old table folder: play the same seeds on it and compare")
        ->check(CLI::ExistingDirectory);
    if (auto exitCode = ParseCommandLine(app, argc, argv)) return exitCode;
    out.Planets = ParseLevelList(planets, 1, HighestPlanet).Levels;
    out.StatLevels = ParseLevelList(statLevels, 1, HighestStatLevel).Levels;
    out.OutFolder = folder;
    out.TablesFolder = tables.empty() ? qv::Resources::Root() / "Datatable" : std::filesystem::path(tables);
    if (!compare.empty()) out.CompareFolder = compare;
    out.CommandLine = JoinArguments(argc, argv);
    return std::nullopt;
}

}  // namespace qvsim
