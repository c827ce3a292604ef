/*
 * Starts a program with posix_spawn, waits for it to end and reports its exit code, and works out
 * where the benchmark and game programs lie.
 */
#include "bench/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment) {
    std::string path = program.string();
    std::vector<char*> argv{path.data()};
    // The argument array needs writable char pointers, so the strings are copied. The copies must
    // neither change nor go away before the spawn.
    std::vector<std::string> args = arguments;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> extra = environment;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (std::string& e : extra) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of setting errno, so anything but 0 means no
    // child to wait for.
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::filesystem::path BenchProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

// Two steps up and across: build/bench/program leads to build/apps/quorvane.
std::filesystem::path GameProgram() { return BenchProgram().parent_path().parent_path() / "apps" / "quorvane"; }
