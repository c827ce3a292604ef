#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// One run of a program of ours, its standard output and error together.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// The state folder the programs run by tests keep their log in, never the user's own.
inline std::string TestStateFolder() { return ::testing::TempDir() + "quorvane-test-state"; }

// Runs `program args` through the shell (arguments as a shell would split them).
inline ProgramRun RunProgram(const std::string& program, const std::string& args) {
    const std::string command = "XDG_STATE_HOME=" + TestStateFolder() + " " + program + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe);
        if (n == 0) break;
        out.append(buffer.data(), n);
    }
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
