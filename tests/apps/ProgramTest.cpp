#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

TEST(ProgramTest, ErrorsAreAlsoKeptInTheLogFileOfTheStateFolder) {
    const std::filesystem::path log = std::filesystem::path(TestStateFolder()) / "quorvane" / "quorvane.log";
    std::filesystem::remove(log);
    const ProgramRun r = Quorvane("--headless --frames 1 --screenshot never.png");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::ifstream file(log);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(" [error] No screenshot in a headless run: never.png\n"), std::string::npos) << text;
    EXPECT_NE(r.output.find("[error] No screenshot in a headless run"), std::string::npos) << "the terminal still says it";
}

TEST(ProgramTest, ScreenshotRunWritesThePictureOfTheLastFrame) {
    const std::string file = ::testing::TempDir() + "quorvane_program_shot.png";
    std::remove(file.c_str());
    const ProgramRun r = Quorvane("--frames 5 --screenshot " + file);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << "a machine without sound says so once:\n" << r.output;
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

}  // namespace
