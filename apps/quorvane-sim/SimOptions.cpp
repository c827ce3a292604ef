/*
 * Turns the simulator's command line into a SimOptions. ParseSimOptions registers the options with
 * CLI11, which runs their checks while it parses, and then reads the planet, stat-level and stat
 * texts a second time to get their values. ParseLevelList and ParseStatLevels serve both as check
 * and as reader, so the second pass has no errors left to handle. Both answer their error as text,
 * empty on success, which is also what a CLI11 validator returns.
 */
#include "apps/quorvane-sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "apps/ParseCommandLine.h"
#include "engine/assets/Resources.h"
#include "game/account/FCharacterStatRules.h"

namespace qvsim {
namespace {

// The check of an option and the later reading of its text must use the same bound, or a text that
// passed the check could come back as an empty list.
constexpr int HighestPlanet = 99;
constexpr int HighestStatLevel = 99;

// On failure `out` keeps the value it had.
bool ReadInt(std::string_view text, int& out) {
    const std::optional<int> value = ReadWholeNumber<int>(text);
    if (value) out = *value;
    return value.has_value();
}

// Both ends are inclusive and an empty answer means the value fits: 100 against 1..99 gives "100
// is outside 1..99".
std::string InRange(int value, int lowest, int highest) {
    if (value >= lowest && value <= highest) return {};
    return std::to_string(value) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest);
}

// A CLI11 check of a level list.
CLI::Validator LevelListCheck(int lowest, int highest, std::string name) {
    // The bounds are captured by value because the validator outlives this call. Only the error is
    // passed on; the parsed levels are dropped and the option's text stays as typed.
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

// The position of a name is the stat index used by FCharacterStatRules::Stat and by the level
// arrays, so reordering the names would set the wrong stats.
const std::array<std::string_view, StatCount>& StatNames() {
    static const std::array<std::string_view, StatCount> names = {"hp", "attack", "attack-speed", "move-speed",
                                                                  "skill"};
    return names;
}

// Stats that are not named keep the level they came in with, and a stat named twice takes the last
// level. From zeros, "hp=10,attack=5" gives 10,5,0,0,0.
std::string ParseStatLevels(std::string_view text, std::array<int, StatCount>& levels) {
    static_assert(StatCount == FCharacterStatRules::StatCount);
    // Work goes on in a copy, so an error in a later item leaves the caller's levels as they were.
    std::array<int, StatCount> read = levels;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        const auto found = std::find(StatNames().begin(), StatNames().end(), name);
        // The missing '=' must be caught here: npos + 1 wraps to 0, and the level below would then
        // be read from the whole item. An empty item, as after a trailing comma, ends here too.
        if (equals == std::string_view::npos || found == StatNames().end())
            return "\"" + std::string(item) +
                   "\" is not NAME=LEVEL with NAME one of hp, attack, attack-speed, move-speed, skill";
        const int stat = static_cast<int>(found - StatNames().begin());
        // Attack and move speed end at the cap; the others grow on once the second planet is open.
        const int highest =
            FCharacterStatRules::Stat(stat).AlwaysCapped ? FCharacterStatRules::CappedStatLevel : HighestStatLevel;
        int level = 0;
        if (!ReadInt(item.substr(equals + 1), level)) return "\"" + std::string(item) + "\" has no whole level";
        if (std::string error = InRange(level, 1, highest); !error.empty()) return std::string(name) + ": " + error;
        read[static_cast<std::size_t>(stat)] = level;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    levels = read;
    return {};
}

// Overlaps keep their first place: "3,1..4" gives 3,1,2,4.
LevelListResult ParseLevelList(std::string_view text, int lowest, int highest) {
    LevelListResult result;
    // Levels gathered from earlier items are dropped, so an error never comes with a partial list.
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
        // A single level becomes a range of one; the comma expression copies it to `last` and
        // yields true.
        const bool ok = dots == std::string_view::npos
                            ? ReadInt(item, first) && (last = first, true)
                            : ReadInt(item.substr(0, dots), first) && ReadInt(item.substr(dots + 2), last);
        if (!ok) return fail("\"" + std::string(item) + "\" is not a level or a range A..B");
        if (first > last) return fail("the range " + std::string(item) + " runs backwards");
        // With first <= last, two ends within bounds mean the whole range is. Testing before the
        // expansion also keeps a text like 1..2000000000 from filling the list.
        for (const int value : {first, last})
            if (std::string error = InRange(value, lowest, highest); !error.empty()) return fail(error);
        // The linear search removes repeats while keeping the written order, which a sorted set
        // would lose.
        for (int level = first; level <= last; ++level)
            if (std::find(result.Levels.begin(), result.Levels.end(), level) == result.Levels.end())
                result.Levels.push_back(level);
        if (comma == std::string_view::npos) return result;
        text.remove_prefix(comma + 1);
    }
}

// No value means the run can go on. CLI11 writes straight into `out` for the options bound to its
// fields, so after an exit code `out` may be partly filled.
std::optional<int> ParseSimOptions(int argc, char** argv, SimOptions& out) {
    CLI::App app{"quorvane-sim: plays many seeded headless runs and writes a balance report"};
    PrepareCommandLine(app, "quorvane-sim");
    // CLI11 fills these texts during the parse. Their starting values stand when an option is
    // absent: "1" reads as the list {1}, and `folder` carries the default report folder through.
    std::string planets = "1", statLevels = "1", tables, compare, folder = out.OutFolder.string();
    app.add_option("--runs", out.Runs, "Number of runs")->check(WholeNumber(1, 1000000));
    app.add_option("--jobs", out.Jobs, "Runs played at the same time, one worker process each")
        ->check(WholeNumber(1, 256));
    app.add_option("--character", out.CharacterID, "Character table id to play")->check(WholeNumber(1));
    app.add_option("--accounts", out.Accounts,
                   "Fresh accounts to play per starter character (or per --character), each run after run on its "
                   "own saves, buying stat levels as the gold allows; --planet and the stat options do not apply")
        ->check(WholeNumber(1, 100000));
    app.add_option("--account-runs", out.AccountRuns, "Runs each account plays")->check(WholeNumber(1, 10000));
    app.add_option("--planet", planets, "Planet, or planets A..B; runs are spread over them")
        ->check(LevelListCheck(1, HighestPlanet, "PLANETS"));
    app.add_option("--stat-levels", statLevels,
                   "Level of every stat: a level (3), a range (1..10) or a list (1,5,10); runs are spread over them")
        ->check(LevelListCheck(1, HighestStatLevel, "LEVELS"));
    std::vector<std::string> fixedStats;
    app.add_option("--stat", fixedStats,
                   "One stat at its own level for every run, NAME=LEVEL (hp, attack, attack-speed, move-speed, "
                   "skill), repeated or joined with commas: --stat hp=10,attack=5; the others follow --stat-levels")
        ->check(CLI::Validator(
            [](std::string& value) {
                // A scratch array, since the check only wants the error text; the real levels are
                // stored after the parse.
                std::array<int, StatCount> ignored{};
                return ParseStatLevels(value, ignored);
            },
            ""))
        ->type_name("NAME=LEVEL");
    app.add_option("--seed", out.Seed, "Seed of the simulation; run i plays a seed made from it and i")
        ->check(SeedNumber());
    app.add_flag("--random-picks", out.RandomAbilityPicks,
                 "The bot takes a random one of the offered abilities instead of its preferred one");
    app.add_option("--out", folder, "Report folder (runs.csv, index.html)");
    app.add_option("--tables", tables, "Table folder to play (default: the shipped tables)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--compare", compare, "Old table folder: play the same seeds on it and compare")
        ->check(CLI::ExistingDirectory);
    // The lines below read the bound texts, so they must follow a successful parse.
    if (auto exitCode = ParseCommandLine(app, argc, argv)) return exitCode;
    out.Planets = ParseLevelList(planets, 1, HighestPlanet).Levels;
    out.StatLevels = ParseLevelList(statLevels, 1, HighestStatLevel).Levels;
    // The count tells a typed "--character 1" from the default of 1.
    out.CharacterGiven = app.count("--character") > 0;
    // The texts build on each other in order, so a later --stat wins for the same stat, and stats
    // never named stay 0.
    for (const std::string& text : fixedStats) ParseStatLevels(text, out.FixedStatLevels);
    out.OutFolder = folder;
    out.TablesFolder = tables.empty() ? qv::Resources::Root() / "Datatable" : std::filesystem::path(tables);
    // Without --compare the folder stays unset, which is different from an empty path.
    if (!compare.empty()) out.CompareFolder = compare;
    out.CommandLine = JoinArguments(argc, argv);
    return std::nullopt;
}

}  // namespace qvsim
