/*
 * Runs the built simulator and the built game as separate processes and judges them by exit code,
 * printed text and the files they write. Most tests start the simulator through Sim and give it an
 * output path from Folder, then take runs.csv apart with ReadFile and Cells. The test that kills
 * the simulator starts it with posix_spawn instead, because it needs the process id and a process
 * group of its own. Both program paths are macros set by the build.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/RunProgram.h"

extern char** environ;

namespace {

ProgramRun Sim(const std::string& args) { return RunProgram(QV_SIM_BIN, args); }

// Reads the bytes unchanged, so two files can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Removes what an earlier run left at this path but does not create the folder. The kill test
// depends on that: a "work" folder below it can only come from the simulator it has just started.
std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    return folder;
}

TEST(SimProgramTest, TheSameSeedGivesTheSameRunsWhateverTheJobCount) {
    const std::filesystem::path one = Folder("sim_program_jobs1"), three = Folder("sim_program_jobs3");
    const std::string common = "--runs 3 --planet 1 --stat-levels 10 --seed 11 ";
    const ProgramRun a = Sim(common + "--jobs 1 --out " + one.string());
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const ProgramRun b = Sim(common + "--jobs 3 --out " + three.string());
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const std::string csv = ReadFile(one / "runs.csv");
    EXPECT_EQ(csv, ReadFile(three / "runs.csv"));
    // One header line and three runs make four newlines. This also keeps two empty files from
    // passing the comparison above.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(csv.rfind("seed,character,planet,stat_level,stat_levels,cleared,", 0), 0u) << csv;
    EXPECT_NE(ReadFile(one / "index.html").find("<svg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(one / "work")) << "the workers' folders are cleaned up";
}

// Killing the simulator, even with SIGKILL, takes its workers with it: none is left playing on.
TEST(SimProgramTest, WorkersEndWithTheSimulator) {
    const std::filesystem::path out = Folder("sim_program_killed");
    std::vector<std::string> args = {QV_SIM_BIN, "--runs", "50", "--jobs", "3", "--planet", "1", "--out", out.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the process has
    // been started.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The group set on the next line takes effect only with this flag. Group 0 there means a new
    // group whose id is the simulator's own process id.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, so its workers can be counted
    pid_t sim = 0;
    ASSERT_EQ(posix_spawn(&sim, QV_SIM_BIN, nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    // Waits up to 5 s (500 times 10 ms) for the work folder, the sign that the simulator has got
    // under way.
    for (int i = 0; i < 500 && !std::filesystem::exists(out / "work"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the workers are playing
    ASSERT_EQ(kill(sim, SIGKILL), 0);
    // The killed simulator has to be reaped first. Until then it remains as a zombie in its group,
    // and the check below could still find the group.
    waitpid(sim, nullptr, 0);
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        // Signal 0 delivers nothing and only asks whether the group -sim still has a process. The
        // call fails once the last worker is gone, which may take up to 3 s here.
        gone = kill(-sim, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the test is about to fail, the workers left over are killed so they do not play on after
    // it.
    if (!gone) kill(-sim, SIGKILL);
    EXPECT_TRUE(gone) << "a worker outlived the simulator";
    std::filesystem::remove_all(out);
}

// Splits at every comma and knows nothing of quotes. Empty cells are kept: "a,,b" gives "a", ""
// and "b".
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    // The text after the last comma is a cell too, so even an empty line gives one cell.
    cells.push_back(line.substr(start));
    return cells;
}

// A seed of the simulator plays the same run in the game. The game goes through its menus in Korean, whose
// terms take one page fewer than the simulator's English ones: the stage must not care how long they took.
TEST(SimProgramTest, ASeedPlaysTheSameRunInTheGame) {
    const std::filesystem::path out = Folder("sim_program_game"), saves = Folder("sim_program_game_saves");
    const ProgramRun sim = Sim("--runs 1 --jobs 1 --planet 1 --stat-levels 1 --seed 3 --out " + out.string());
    ASSERT_EQ(sim.exitCode, 0) << sim.output;
    const std::string csv = ReadFile(out / "runs.csv");
    const std::vector<std::string> header = Cells(csv.substr(0, csv.find('\n')));
    // Cuts out the text between the first and the second newline, which is the only run. In
    // "h\nr\n" the newlines are at 1 and 3, so one character is taken from position 2.
    const std::string row = csv.substr(csv.find('\n') + 1, csv.find('\n', csv.find('\n') + 1) - csv.find('\n') - 1);
    const std::vector<std::string> cells = Cells(row);
    // The lookup below uses a column's place in the header as its place in the row, so both must
    // have the same number of cells.
    ASSERT_EQ(cells.size(), header.size()) << csv;
    const auto cell = [&](const std::string& name) {
        return cells[static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin())];
    };

    // The game gets the seed of the run from its row, not the 3 given above, which is the seed of
    // the whole simulation.
    const ProgramRun game = RunProgram(QV_QUORVANE_BIN, "--headless --autoplay --until result --lang ko --seed " +
                                                            cell("seed") + " --data-dir " + saves.string());
    ASSERT_EQ(game.exitCode, 0) << game.output;
    char seconds[32];
    // The expected line holds the time with one decimal, so the value from the table is rounded
    // the same way: 75.26 becomes 75.3.
    std::snprintf(seconds, sizeof seconds, "%.1f", std::stod(cell("game_seconds")));
    const std::string expected = "autoplay: character 1, planet 1, " +
                                 std::string(cell("cleared") == "1" ? "cleared" : "not cleared") + ", stage level " +
                                 cell("stage_level") + ", kills " + cell("kills") + ", gold " + cell("gold") + ", " +
                                 seconds + " s";
    EXPECT_NE(game.output.find(expected), std::string::npos) << "the simulator: " << expected << "\nthe game:\n"
                                                             << game.output;
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(saves);
}

TEST(SimProgramTest, BadValuesGetTheUsageAndExitCode2) {
    for (const char* args : {"--runs 0", "--planet 2..1", "--stat-levels x", "--compare /no/such/dir", "--bogus"}) {
        const ProgramRun r = Sim(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        // The name of this option in the output is taken as the sign that the usage text was
        // printed.
        EXPECT_NE(r.output.find("--stat-levels"), std::string::npos) << "usage text for " << args;
    }
    // 99 is a well-formed number, so the complaint has to name the tables that lack such a
    // character.
    const ProgramRun unknown = Sim("--character 99 --out " + Folder("sim_program_unknown").string());
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("--character 99: the tables in"), std::string::npos) << unknown.output;
}

}  // namespace
