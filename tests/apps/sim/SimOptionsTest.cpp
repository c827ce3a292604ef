/*
 * Checks how command-line text becomes simulator options and how those options become a list of
 * planned runs. The parsers for level lists and named stat levels are called directly with good
 * and bad text, while whole command lines go through the Parse helper. Planning is checked on the
 * setups that PlanRuns returns, for options filled by hand or by Parse. No test leaves state
 * behind for another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/quorvane-sim/RunPlan.h"
#include "apps/quorvane-sim/SimOptions.h"

namespace qvsim {
namespace {

TEST(SimOptionsTest, LevelListsReadLevelsRangesAndListsInTheOrderWritten) {
    const struct {
        const char* text;
        std::vector<int> levels;
    } cases[] = {
        {"3", {3}}, {"1..4", {1, 2, 3, 4}}, {"10,1,5", {10, 1, 5}}, {"1..3,10,2", {1, 2, 3, 10}}, {"7..7", {7}},
    };
    // A level that is already in the list is not added again: "1..3,10,2" gives 1, 2, 3, then 10,
    // and the last 2 changes nothing. Apart from that the order written is kept, so "10,1,5" is
    // not sorted.
    for (const auto& c : cases) {
        // Both bounds belong to the allowed range: 1 and 10 are accepted here, while 0 and 11 are
        // refused in the next test.
        const LevelListResult result = ParseLevelList(c.text, 1, 10);
        EXPECT_EQ(result.Levels, c.levels) << c.text;
        EXPECT_EQ(result.Error, "") << c.text;
    }
}

TEST(SimOptionsTest, BadLevelListsSayWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "expected a level"},        {"abc", "\"abc\" is not a level"}, {"1..", "\"1..\" is not a level"},
        {"5..2", "runs backwards"},      {"0", "0 is outside 1..10"},       {"1..11", "11 is outside 1..10"},
        {"1,,2", "\"\" is not a level"}, {"2-4", "\"2-4\" is not a level"},
    };
    for (const auto& c : cases) {
        const LevelListResult result = ParseLevelList(c.text, 1, 10);
        // A bad list gives no levels at all, not the good part of it: "1..11" starts well and
        // still comes back empty.
        EXPECT_TRUE(result.Levels.empty()) << c.text;
        // Only a piece of the message is compared, and the full message is printed when that piece
        // is not in it.
        EXPECT_NE(result.Error.find(c.error), std::string::npos) << c.text << ": " << result.Error;
    }
}

// Runs ParseSimOptions as main would, with the program name put in front. The arguments are taken
// by value because argv needs writable strings that live until the call returns.
int Parse(std::vector<std::string> args, SimOptions& out) {
    // The name goes in before any pointer is taken, since inserting can move the strings and leave
    // earlier pointers dangling.
    args.insert(args.begin(), "quorvane-sim");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    // Whatever the parser prints to stderr is caught and dropped, so expected complaints do not
    // fill the test log.
    testing::internal::CaptureStderr();
    const std::optional<int> code = ParseSimOptions(static_cast<int>(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStderr();
    // An empty optional means no exit code was asked for. It becomes -1, which lets the tests
    // compare a plain int.
    return code.value_or(-1);
}

TEST(SimOptionsTest, StatsTakeTheirOwnLevelsByName) {
    std::array<int, StatCount> levels{};
    EXPECT_EQ(ParseStatLevels("hp=10", levels), "");
    EXPECT_EQ(ParseStatLevels("skill=3,attack-speed=10", levels), "");
    // The second call adds to the first: slot 0 keeps the 10 from "hp=10", attack-speed fills slot
    // 2 and skill slot 4. Stats that were not named stay 0.
    EXPECT_EQ(levels, (std::array<int, StatCount>{10, 0, 10, 0, 3}));
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"speed=3", "\"speed=3\" is not NAME=LEVEL"},
        {"hp", "\"hp\" is not NAME=LEVEL"},
        {"hp=x", "\"hp=x\" has no whole level"},
        {"hp=0", "hp: 0 is outside 1..99"},
        {"move-speed=11", "move-speed: 11 is outside 1..10"},
        {"hp=5,", "\"\" is not NAME=LEVEL"},
    };
    for (const auto& c : bad) {
        // Starting from ones shows up a partial write. In "hp=5," the first entry is good, but the
        // empty one after it must keep the 5 out of the array too.
        std::array<int, StatCount> untouched{1, 1, 1, 1, 1};
        EXPECT_NE(ParseStatLevels(c.text, untouched).find(c.error), std::string::npos) << c.text;
        EXPECT_EQ(untouched, (std::array<int, StatCount>{1, 1, 1, 1, 1})) << c.text;
    }
    SimOptions options;
    ASSERT_EQ(Parse({"--stat", "hp=7", "--stat", "move-speed=2"}, options), -1);
    // A repeated --stat adds to the levels set before it rather than replacing them.
    EXPECT_EQ(options.FixedStatLevels, (std::array<int, StatCount>{7, 0, 0, 2, 0}));
    const std::vector<FAutoPlaySetup> setups = PlanRuns(options, "t");
    EXPECT_EQ(setups.front().StatLevels, (FAutoPlayStatLevels{7, 0, 0, 2, 0}));
}

TEST(SimOptionsTest, ACommandLineFillsTheOptions) {
    SimOptions options;
    ASSERT_EQ(Parse({"--runs", "40", "--jobs", "3", "--character", "2", "--planet", "1..3", "--stat-levels", "1,5,10",
                     "--seed", "99", "--out", "rep"},
                    options),
              -1);
    EXPECT_EQ(options.Runs, 40);
    EXPECT_EQ(options.Jobs, 3);
    EXPECT_EQ(options.CharacterID, 2);
    EXPECT_EQ(options.Planets, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(options.StatLevels, (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(options.Seed, 99u);
    EXPECT_EQ(options.OutFolder, "rep");
    // No --tables was given, so this is the default folder, below the assets path that the build
    // passes in.
    EXPECT_EQ(options.TablesFolder, std::filesystem::path(QV_ASSETS_DIR) / "Datatable");
    EXPECT_FALSE(options.CompareFolder);
}

TEST(SimOptionsTest, BadValuesAnswerExitCode2) {
    // Numbers out of range, text that is no number, a backwards range, folders that do not exist
    // and an unknown option all have to end in the same exit code.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--runs", "0"},
                                                                                      {"--jobs", "x"},
                                                                                      {"--planet", "3..1"},
                                                                                      {"--stat-levels", "0"},
                                                                                      {"--compare", "/no/such/folder"},
                                                                                      {"--tables", "/no/such/folder"},
                                                                                      {"--character", "-1"},
                                                                                      {"--bogus"}}) {
        SimOptions options;
        // "--bogus" stands alone, so the size is checked before args[1] is printed.
        EXPECT_EQ(Parse(args, options), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

TEST(SimOptionsTest, RunSeedsDependOnTheSimulationSeedAndTheRunIndexAlone) {
    SimOptions small, large;
    small.Runs = 5;
    large.Runs = 50;
    large.Planets = {1, 2};
    const std::vector<FAutoPlaySetup> a = PlanRuns(small, "t"), b = PlanRuns(large, "t");
    // The loop runs over the shorter plan. Run i must have the same seed in both, although the
    // larger plan has ten times the runs and a second planet.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Seed, b[i].Seed) << i;
    EXPECT_NE(a[0].Seed, a[1].Seed);
    EXPECT_NE(RunSeed(1, 0), RunSeed(2, 0));
}

TEST(SimOptionsTest, RunsAreSpreadEvenlyOverPlanetsAndStatLevels) {
    SimOptions options;
    options.Runs = 12;
    options.Planets = {1, 2};
    options.StatLevels = {1, 5, 10};
    std::map<std::pair<int, int>, int> count;
    for (const FAutoPlaySetup& setup : PlanRuns(options, "tables")) {
        // The key is the pair of planet and stat level. Two planets times three levels make 6
        // cells, so 12 runs come to 2 in each.
        ++count[{setup.PlanetLevel, setup.StatLevel}];
        EXPECT_EQ(setup.TablesFolder, "tables");
        // No character was chosen, so this is the default one.
        EXPECT_EQ(setup.CharacterID, 1);
    }
    // The loop below visits only cells that got a run, so a cell left out would go unnoticed
    // without this count.
    ASSERT_EQ(count.size(), 6u);
    for (const auto& [cell, runs] : count) EXPECT_EQ(runs, 2) << cell.first << "/" << cell.second;
}

}  // namespace
}  // namespace qvsim
