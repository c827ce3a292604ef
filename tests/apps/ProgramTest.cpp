#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/LoopbackServers.h"

extern char** environ;
#include "tests/apps/RunProgram.h"

namespace {

ProgramRun Quorvane(const std::string& args) { return RunProgram(QV_QUORVANE_BIN, args); }

TEST(ProgramTest, HeadlessRunStepsTheFramesAndPrintsItsStatistics) {
    const ProgramRun r = Quorvane("--headless --frames 30 --seed 7");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames: 30, simulated: 0.500 s, wall: "), std::string::npos) << r.output;
}

TEST(ProgramTest, BadCommandLinesGetTheUsageAndExitCode2) {
    for (const char* args : {"--bogus", "extra", "--lang fr", "--lang", "--frames -3", "--frames 0", "--frames 99999999999",
                             "--frames many", "--autoplay --until soon", "--autoplay --until frames:0",
                             "--autoplay --until frames:", "--autoplay --until frames:1x", "--until result", "--seed -1",
                             "--seed 18446744073709551616", "--seed 1.5", "--data-dir", "--screenshot"}) {
        const ProgramRun r = Quorvane(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << "usage text for " << args;
    }
}

TEST(ProgramTest, HeadlessAutoplayPlaysToTheResultAndPrintsItsSummary) {
    const std::string folder = ::testing::TempDir() + "quorvane_program_autoplay";
    std::filesystem::remove_all(folder);
    const ProgramRun r = Quorvane("--headless --autoplay --until result --seed 3 --data-dir " + folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: character 1, planet 1, "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(", stage level "), std::string::npos) << r.output;
}

TEST(ProgramTest, AnUnwritableDataFolderIsReportedAndTheGameStillRuns) {
    const ProgramRun r = Quorvane("--headless --frames 5 --data-dir /proc/quorvane-saves");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Progress cannot be saved: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/proc/quorvane-saves"), std::string::npos) << r.output;
}

TEST(ProgramTest, ScreenshotRunWritesThePictureOfTheLastFrame) {
    const std::string file = ::testing::TempDir() + "quorvane_program_shot.png";
    std::remove(file.c_str());
    const ProgramRun r = Quorvane("--frames 5 --screenshot " + file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    FILE* png = std::fopen(file.c_str(), "rb");
    ASSERT_NE(png, nullptr);
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, png), sizeof header);
    std::fclose(png);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    const unsigned width = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    const unsigned height = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 720u);
}

// A quit signal ends the game the way a closed window does, even while the title waits on a server that
// drips its reply (the check's deadline is 5 s; the signal comes long before it).
TEST(ProgramTest, AQuitSignalEndsTheGameAtOnceWhileTheVersionCheckWaits) {
    DripServer drip;
    const std::string folder = ::testing::TempDir() + "quorvane_program_sigterm";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/title.json") << R"({"versionTimeoutSec": 5, "versionServer": ")" + drip.Address() + R"("})";
    const std::string bin = QV_QUORVANE_BIN;
    std::vector<std::string> args = {bin, "--headless", "--frames", "100000000", "--data-dir", folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // The title is up and its check is waiting once the settings file was read.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end after SIGTERM";
    }
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(WIFEXITED(status)) << "an orderly quit, not death by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
