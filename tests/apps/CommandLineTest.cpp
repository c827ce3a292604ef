/*
 * Starts the three built programs as child processes through RunProgram and judges them from
 * outside, by exit code and by standard output and error taken together. The tests share no state
 * and need no order; tables drive the checks that repeat, and the failure messages name the row at
 * fault. The expected texts repeat the programs' own wording, so a changed range, default or
 * message in a program has to be changed here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "ProgramVersion.h"
#include "tests/apps/RunProgram.h"

namespace {

struct Program {
    const char* name;
    const char* binary;
    // Put unquoted into a shell command, so it may hold several words: `check --no-such-option`
    // reaches the program as two arguments.
    const char* wrongArguments;
};
const Program kPrograms[] = {{"quorvane", QV_QUORVANE_BIN, "--no-such-option"},
                             {"quorvane-sim", QV_SIM_BIN, "--no-such-option"},
                             {"quorvane-tables", QV_TABLES_BIN, "check --no-such-option"}};

TEST(CommandLineTest, EveryProgramShowsTheReleaseAndAnswersAWrongArgumentWithTheUsage) {
    for (const Program& program : kPrograms) {
        const ProgramRun version = RunProgram(program.binary, "--version");
        EXPECT_EQ(version.exitCode, 0) << program.name;
        // Compares the whole output, not a part of it: a stray warning on standard error is merged
        // in and fails this check too.
        EXPECT_EQ(version.output, std::string(program.name) + " " + qv::kProgramVersion + "\n");

        const ProgramRun wrong = RunProgram(program.binary, program.wrongArguments);
        EXPECT_EQ(wrong.exitCode, 2) << program.name << "\n" << wrong.output;
        EXPECT_NE(wrong.output.find("--no-such-option"), std::string::npos) << wrong.output;
        EXPECT_NE(wrong.output.find("Usage: "), std::string::npos) << wrong.output;
    }
    // The option syntax is right here and just the folder is absent; that still counts as a wrong
    // argument, with exit code 2 and the usage.
    const ProgramRun missingDir = RunProgram(QV_TABLES_BIN, "check /no/such/folder");
    EXPECT_EQ(missingDir.exitCode, 2) << missingDir.output;
    EXPECT_NE(missingDir.output.find("Usage: "), std::string::npos) << missingDir.output;
}

TEST(CommandLineTest, OutOfRangeValuesNameTheRange) {
    const struct {
        const char* binary;
        const char* args;
        const char* message;
    } cases[] = {
        {QV_QUORVANE_BIN, "--frames 0", "--frames: expected a whole number from 1 to 2147483647, not 0"},
        {QV_QUORVANE_BIN, "--frames 99999999999",
         "--frames: expected a whole number from 1 to 2147483647, not 99999999999"},
        {QV_QUORVANE_BIN, "--seed -1", "--seed: expected a number from 0 to 18446744073709551615, not -1"},
        {QV_SIM_BIN, "--jobs 300", "--jobs: expected a whole number from 1 to 256, not 300"},
        {QV_SIM_BIN, "--character 0", "--character: expected a whole number from 1 to 2147483647, not 0"},
        {QV_SIM_BIN, "--seed x", "--seed: expected a number from 0 to 18446744073709551615, not x"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.binary, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        // A search, not an equality, so other text may stand around the message.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(CommandLineTest, HelpShowsTheDefaults) {
    const ProgramRun sim = RunProgram(QV_SIM_BIN, "--help");
    EXPECT_EQ(sim.exitCode, 0);
    // Type, range and default in one piece: `INT:1..256=2` is a whole number from 1 to 256 that is
    // 2 when not given.
    for (const char* shown : {"--runs INT:1..1000000=100", "--jobs INT:1..256=2", "--out TEXT=sim-report"})
        EXPECT_NE(sim.output.find(shown), std::string::npos) << shown << "\n" << sim.output;
    const ProgramRun game = RunProgram(QV_QUORVANE_BIN, "--help");
    EXPECT_EQ(game.exitCode, 0);
    EXPECT_NE(game.output.find("--lang TEXT:{ko,en}=en"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("default: 600 headless"), std::string::npos) << game.output;
}

}  // namespace
