/*
 * Runs the real game program and checks what a user or a calling script would notice: exit code,
 * printed text, log file, screenshot and reaction to signals. Tests that can wait for the end go
 * through Quorvane and read the collected output. Tests that need the game alive meanwhile start
 * it with StartQuorvane, signal its pid and collect it with EndsWithin. Tests that name a data
 * folder use one of their own, so saves from one do not reach another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/LoopbackServers.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the environment of the test.
extern char** environ;
#include "tests/apps/RunProgram.h"

namespace {

// Returns after the game has ended, so it suits runs that stop by themselves; use StartQuorvane
// when the test must act in between.
ProgramRun Quorvane(const std::string& args) { return RunProgram(QV_QUORVANE_BIN, args); }

TEST(ProgramTest, HeadlessRunStepsTheFramesAndPrintsItsStatistics) {
    const ProgramRun r = Quorvane("--headless --frames 30 --seed 7");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // 30 frames at 60 a second make 0.500 s. The search stops before the wall time, which differs
    // from run to run.
    EXPECT_NE(r.output.find("frames: 30, simulated: 0.500 s, wall: "), std::string::npos) << r.output;
}

TEST(ProgramTest, BadCommandLinesGetTheUsageAndExitCode2) {
    // Among these are values just outside a limit: 18446744073709551616 is one more than the
    // largest 64-bit seed, and 99999999999 does not fit the frame count. `--until result` is
    // refused because it comes without --autoplay.
    for (const char* args :
         {"--bogus", "extra", "--lang fr", "--lang", "--frames -3", "--frames 0", "--frames 99999999999",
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
    // Cleared before the run as well, because a run that was broken off may have left saves that
    // would change this one.
    std::filesystem::remove_all(folder);
    const ProgramRun r = Quorvane("--headless --autoplay --until result --seed 3 --data-dir " + folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: character 1, planet 1, "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(", stage level "), std::string::npos) << r.output;
}

TEST(ProgramTest, HeadlessAutoplayCanStopWhenTheTitleFirstTakesInput) {
    const std::string folder = ::testing::TempDir() + "quorvane_program_title";
    const ProgramRun r = Quorvane("--headless --autoplay --until title --data-dir " + folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The summary line that the test above expects must be absent, which shows that the game
    // stopped before playing.
    EXPECT_EQ(r.output.find("autoplay: character"), std::string::npos) << "no run was played\n" << r.output;
    // Past the title's opening fade, long before a lobby could be reached.
    const std::size_t at = r.output.find("frames: ");
    // Has to stop the test: npos + 8 wraps round to 7, and the number would be read from an
    // unrelated place.
    ASSERT_NE(at, std::string::npos) << r.output;
    // The text `frames: ` is 8 characters long, and stoi stops at the comma after the digits, so
    // `frames: 30, simulated` gives 30.
    const int frames = std::stoi(r.output.substr(at + 8));
    EXPECT_GT(frames, 1) << r.output;
    EXPECT_LT(frames, 600) << r.output;
}

// SDL would otherwise settle for its invisible "offscreen" driver and play on unseen for ever.
TEST(ProgramTest, WithoutADisplayTheGameSaysSoAndPlaysHeadless) {
    const std::string folder = ::testing::TempDir() + "quorvane_program_no_display";
    // `env -u` takes the three variables away for the game alone; the test's own environment stays
    // as it is. The XDG_STATE_HOME that RunProgram writes in front passes through env to the game.
    const ProgramRun r =
        RunProgram(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + QV_QUORVANE_BIN,
                   "--frames 30 --data-dir " + folder);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No display found: running a headless autoplay game instead."), std::string::npos)
        << r.output;
    // The same 30 frames last 1.000 s here and 0.500 s in the plain headless run above: the
    // autoplay game steps 30 times a second, so this also shows which mode was entered.
    EXPECT_NE(r.output.find("frames: 30, simulated: 1.000 s"), std::string::npos) << r.output;
}

TEST(ProgramTest, AnUnwritableDataFolderIsReportedAndTheGameStillRuns) {
    // Nobody can create a folder under /proc, not even root, so the failure comes about whichever
    // user runs the tests.
    const ProgramRun r = Quorvane("--headless --frames 5 --data-dir /proc/quorvane-saves");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Progress cannot be saved: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/proc/quorvane-saves"), std::string::npos) << r.output;
}

TEST(ProgramTest, ErrorsAreAlsoKeptInTheLogFileOfTheStateFolder) {
    const std::filesystem::path log = std::filesystem::path(TestStateFolder()) / "quorvane" / "quorvane.log";
    // Without this a line from an earlier run could satisfy the search below. A file that does not
    // exist is no error for remove.
    std::filesystem::remove(log);
    const ProgramRun r = Quorvane("--headless --frames 1 --screenshot never.png");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::ifstream file(log);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(" [error] No screenshot in a headless run: never.png\n"), std::string::npos) << text;
    EXPECT_NE(r.output.find("[error] No screenshot in a headless run"), std::string::npos)
        << "the terminal still says it";
}

TEST(ProgramTest, ScreenshotRunWritesThePictureOfTheLastFrame) {
    const std::string file = ::testing::TempDir() + "quorvane_program_shot.png";
    // An old picture would hide a run that wrote none. The result is ignored, since usually there
    // is nothing to remove.
    std::remove(file.c_str());
    const ProgramRun r = Quorvane("--frames 5 --screenshot " + file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << "a machine without sound says so once:\n" << r.output;
    FILE* png = std::fopen(file.c_str(), "rb");
    ASSERT_NE(png, nullptr);
    // Enough for the 8-byte PNG signature, the length and type of the first chunk (4 bytes each),
    // and the width and height that open its data at offsets 16 and 20.
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, png), sizeof header);
    std::fclose(png);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores numbers with the highest byte first: 1280 is 0, 0, 5, 0, and 5 << 8 gives 1280
    // again. The height 720 is 0, 0, 2, 208, or 512 + 208.
    const unsigned width = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    const unsigned height = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    EXPECT_EQ(width, 1280u);
    EXPECT_EQ(height, 720u);
}

// A game started with --data-dir and these arguments, its pid for signals.
pid_t StartQuorvane(const std::string& folder, std::vector<std::string> args) {
    const std::string bin = QV_QUORVANE_BIN;
    // The first argument is by convention the program's own path. Both inserts must come before
    // argv is filled, because they may move the strings that argv points into.
    args.insert(args.begin(), bin);
    args.insert(args.end(), {"--data-dir", folder});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Started without a shell between, so the pid is the game's own and a signal sent to it
    // reaches the game. A failure comes back as the return value, not through errno.
    EXPECT_EQ(posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

// Waits up to `limit` for the process; false (after killing it) when it is still running.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit, int& status) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // With WNOHANG the call gives 0 while the process runs. Once it has ended, the same call fills
    // `status` and releases the process, so callers must not wait for that pid again.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            // Collects the killed process, so that no zombie is left and `status` tells of the
            // SIGKILL.
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A quit signal ends the game the way a closed window does, even while the title waits on a server that
// drips its reply (the check's deadline is 5 s; the signal comes long before it).
TEST(ProgramTest, AQuitSignalEndsTheGameAtOnceWhileTheVersionCheckWaits) {
    DripServer drip;
    const std::string folder = ::testing::TempDir() + "quorvane_program_sigterm";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Must be on disk before the game starts, for it names the server that keeps the version check
    // waiting.
    std::ofstream(folder + "/title.json")
        << R"({"versionTimeoutSec": 5, "versionServer": ")" + drip.Address() + R"("})";
    // A frame count this high keeps the frame limit from ending the run before the signal does.
    const pid_t pid = StartQuorvane(folder, {"--headless", "--frames", "100000000"});
    // The title is up and its check is waiting once the settings file was read.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    // 1.5 s of sleep and 3 s of waiting stay below the check's 5 s, so a game that left just
    // because the check timed out would be caught here.
    ASSERT_TRUE(EndsWithin(pid, std::chrono::seconds(3), status)) << "the game did not end after SIGTERM";
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(WIFEXITED(status)) << "an orderly quit, not death by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A second game on the same save folder is told that the folder is in use and saves nothing.
TEST(ProgramTest, ASecondGameOnTheSameSaveFolderIsToldItIsInUse) {
    const std::string folder = ::testing::TempDir() + "quorvane_program_two";
    std::filesystem::remove_all(folder);
    const pid_t first = StartQuorvane(folder, {"--headless", "--frames", "100000000"});
    // Looks up to 300 times, 10 ms apart, for gdata as the sign that the first game has taken the
    // folder. Started sooner, the second game might get there first.
    for (int i = 0; i < 300 && !std::filesystem::exists(folder + "/gdata"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const ProgramRun second = Quorvane("--headless --frames 5 --data-dir " + folder);
    // The second game has ended by now. The first one is stopped and collected before its folder
    // is deleted under it.
    kill(first, SIGTERM);
    int status = 0;
    EXPECT_TRUE(EndsWithin(first, std::chrono::seconds(3), status));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Progress cannot be saved: The save folder cannot be used: " + folder +
                                 " is in use by another running copy of the game"),
              std::string::npos)
        << second.output;
}

}  // namespace
