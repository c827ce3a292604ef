#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/RunProgram.h"

extern char** environ;

namespace {

ProgramRun Sim(const std::string& args) { return RunProgram(QV_SIM_BIN, args); }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;
    EXPECT_EQ(csv.rfind("seed,character,planet,stat_level,cleared,", 0), 0u) << csv;
    EXPECT_NE(ReadFile(one / "index.html").find("<svg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(one / "work")) << "the workers' folders are cleaned up";
}

// Killing the simulator, even with SIGKILL, takes its workers with it: none is left playing on.
TEST(SimProgramTest, WorkersEndWithTheSimulator) {
    const std::filesystem::path out = Folder("sim_program_killed");
    std::vector<std::string> args = {QV_SIM_BIN, "--runs", "50", "--jobs", "3", "--planet", "1", "--out", out.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, so its workers can be counted
    pid_t sim = 0;
    ASSERT_EQ(posix_spawn(&sim, QV_SIM_BIN, nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    for (int i = 0; i < 500 && !std::filesystem::exists(out / "work"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the workers are playing
    ASSERT_EQ(kill(sim, SIGKILL), 0);
    waitpid(sim, nullptr, 0);
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        gone = kill(-sim, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!gone) kill(-sim, SIGKILL);
    EXPECT_TRUE(gone) << "a worker outlived the simulator";
    std::filesystem::remove_all(out);
}

TEST(SimProgramTest, BadValuesGetTheUsageAndExitCode2) {
    for (const char* args : {"--runs 0", "--planet 2..1", "--stat-levels x", "--compare /no/such/dir", "--bogus"}) {
        const ProgramRun r = Sim(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("--stat-levels"), std::string::npos) << "usage text for " << args;
    }
    const ProgramRun unknown = Sim("--character 99 --out " + Folder("sim_program_unknown").string());
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("--character 99: the tables in"), std::string::npos) << unknown.output;
}

}  // namespace
