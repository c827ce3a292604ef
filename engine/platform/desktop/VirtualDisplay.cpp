/*
 * Starts an Xvfb server as a child process, so windows can open without a real screen, and points
 * DISPLAY at it. The first EnsureVirtualDisplay call constructs the one static Server, which forks
 * and waits for the display number on a pipe; later calls only repeat its outcome. Its destructor
 * stops the child and reaps it.
 */
#include "engine/platform/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace qv {

namespace {

struct Server {
    pid_t pid = -1;
    std::string display;
    std::string error;

    Server() { Start(); }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    static bool OnPath(const char* name) {
        const char* path = std::getenv("PATH");
        std::string all = path ? path : "/usr/bin:/bin";
        // Running with start equal to the size as well lets an empty last entry be tried, as a
        // path relative to the current folder.
        for (std::size_t start = 0; start <= all.size();) {
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (std::filesystem::exists(std::filesystem::path(all.substr(start, end - start)) / name)) return true;
            start = end + 1;
        }
        return false;
    }

    void Start() {
        if (!OnPath("Xvfb")) {
            error = "Xvfb is not installed (scripts/deps.sh installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {
            // The server goes with this process even when it ends without running its destructors
            // (a crash, a sanitizer's exit after its report).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The parent may have ended before prctl took effect, and then no signal would come; a
            // changed parent id shows it.
            if (getppid() != parent) _exit(0);
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            // The write end has no close-on-exec flag, so it keeps its number across exec and Xvfb
            // can write to it.
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1440x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the exit handlers and static destructors
            // copied from the parent.
            _exit(127);
        }
        // While the parent held its own copy of the write end, a dead child would not show as end
        // of file in the read below.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            error = "Xvfb could not be started";
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Waits up to 10 s for each byte and stops at the newline, at end of file or on a timeout.
        // "99\n" gives "99", which becomes ":99" below.
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not report a display";
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            // Keeps the destructor from signalling a pid that is already reaped, and makes
            // EnsureVirtualDisplay return false.
            pid = -1;
            return;
        }
        number.insert(number.begin(), ':');
        display = std::move(number);
        setenv("DISPLAY", display.c_str(), 1);
    }
};

}  // namespace

bool EnsureVirtualDisplay(std::string& why) {
    static Server server;
    why = server.error;
    return server.pid > 0;
}

}  // namespace qv
