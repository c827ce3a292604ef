/*
 * Plays runs in forked child processes and gathers each result as one line of text over a pipe.
 * Run and RunChains differ only in two callbacks: one hands out the next task for a free slot, the
 * other stores its outcome. _Play owns the loop that fills slots, polls the pipes and reaps the
 * children. A child sends either a CSV row or a line starting with FailurePrefix, and end of file
 * on its pipe tells the parent that it is done. The callbacks run in the parent's own loop, so
 * they share their state without locks.
 */
#include "apps/quorvane-sim/JobPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "apps/quorvane-sim/RunsCsv.h"

namespace qvsim {
namespace {

using Clock = std::chrono::steady_clock;

// Starts what a child sends instead of a row when its run could not be played to its result.
const std::string FailurePrefix = "failed: ";

// One slot of the pool. A Pid below 0 marks it as free; Output gathers the pipe's bytes, which may
// come in several pieces.
struct Worker {
    pid_t Pid = -1;
    int Pipe = -1;
    std::size_t Index = 0;
    std::string Output;
    Clock::time_point Started;
    bool TimedOut = false;
};

std::filesystem::path WorkerFolder(const std::filesystem::path& work, std::size_t slot) {
    return work / ("job-" + std::to_string(slot));
}

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of the text, so the rest goes out in further rounds. An error
        // other than an interruption ends the sending, and the parent judges the run by what
        // arrived and by the exit status.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

// The child's side: plays the run, sends its CSV row up the pipe and leaves without running the parent's
// exit handlers.
[[noreturn]] void PlayInChild(const FAutoPlaySetup& setup, const RunFunction& run, int pipe,
                              const std::filesystem::path& log) {
    // Truncating gives each run of the slot a fresh log. If the file does not open, the child
    // keeps the output it inherited.
    const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (logFile >= 0) {
        ::dup2(logFile, STDOUT_FILENO);
        ::dup2(logFile, STDERR_FILENO);
    }
    int code = 0;
    try {
        const FAutoPlayRunRecord record = run(setup);
        // A run that reports a failure still exits with code 0; the prefix alone tells the parent
        // that this line is no CSV row.
        WriteAll(pipe, record.Failure.empty() ? FormatRunRow(record) + "\n" : FailurePrefix + record.Failure + "\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the run stopped: %s\n", e.what());
        code = 70;
    }
    // _exit does not flush stdio, so text still buffered would be missing from the log without
    // this.
    std::fflush(nullptr);
    ::_exit(code);
}

std::string DescribeRun(std::size_t index, const FAutoPlaySetup& setup) {
    return "run " + std::to_string(index) + " (seed " + std::to_string(setup.Seed) + ", planet " +
           std::to_string(setup.PlanetLevel) + ", stat level " + std::to_string(setup.StatLevel) + ")";
}

std::string DescribeEnd(int status, bool timedOut, std::chrono::seconds limit) {
    // Checked first because an overdue child is stopped with SIGKILL, and its status alone would
    // read as an ordinary death by signal.
    if (timedOut) return "took longer than " + std::to_string(limit.count()) + " s and was stopped";
    if (WIFSIGNALED(status)) {
        // The name comes without its SIG, such as "SEGV", and is null for a number the library
        // does not know.
        const char* name = ::sigabbrev_np(WTERMSIG(status));
        return "died of signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (SIG") + name + ")" : "");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "ended with exit code " + std::to_string(WEXITSTATUS(status));
    return "sent no record";
}

}  // namespace

// With no workers nothing would be played, so a job count below 1 becomes 1.
JobPool::JobPool(int jobs, std::filesystem::path workFolder, std::chrono::seconds runTimeLimit)
    : _jobs(jobs < 1 ? 1 : jobs), _work(std::move(workFolder)), _limit(runTimeLimit) {}

std::vector<RunOutcome> JobPool::Run(const std::vector<FAutoPlaySetup>& setups, const RunFunction& run,
                                     const OnFinished& onFinished) const {
    std::vector<RunOutcome> outcomes(setups.size());
    std::size_t next = 0;
    // One cursor hands out the setups in order. The slot's saves can be emptied here because _Play
    // asks only for slots whose last child has been reaped.
    const auto take = [&](std::size_t slot) -> std::optional<Task> {
        if (next >= setups.size()) return std::nullopt;
        const std::filesystem::path data = WorkerFolder(_work, slot) / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Task task{next, setups[next]};
        task.Setup.DataFolder = data;
        ++next;
        return task;
    };
    // Runs may end out of order; storing by task.Index puts each outcome at its setup's place.
    _Play(run, take, [&](const Task& task, const RunOutcome& outcome) {
        outcomes[task.Index] = outcome;
        if (onFinished) onFinished(task.Index, outcome);
    });
    return outcomes;
}

std::vector<std::vector<RunOutcome>> JobPool::RunChains(const std::vector<FAutoPlaySetup>& firstRuns, int length,
                                                        const NextSetup& next, const RunFunction& run,
                                                        const OnFinished& onFinished) const {
    // A chain can start a run only when Ready is filled and Playing is false, so two runs never
    // use its saves at once.
    struct Chain {
        std::optional<FAutoPlaySetup> Ready;  // the next run, while none of the chain plays
        bool Playing = false;
    };
    std::vector<std::vector<RunOutcome>> outcomes(firstRuns.size());
    std::vector<Chain> chains(firstRuns.size());
    for (std::size_t k = 0; k < firstRuns.size(); ++k) {
        const std::filesystem::path data = _work / ("account-" + std::to_string(k)) / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        chains[k].Ready = firstRuns[k];
        chains[k].Ready->DataFolder = data;
    }
    // Counts the runs of all chains in the order they start, so each kept failure log gets its own
    // name.
    std::size_t index = 0;
    // Picks the lowest chain that can go on. The slot is ignored because saves belong to the
    // chain: with 8 jobs and 3 chains, at most 3 children play.
    const auto take = [&](std::size_t) -> std::optional<Task> {
        for (std::size_t k = 0; k < chains.size(); ++k)
            if (!chains[k].Playing && chains[k].Ready && static_cast<int>(outcomes[k].size()) < length) {
                chains[k].Playing = true;
                return Task{index++, *chains[k].Ready, k};
            }
        return std::nullopt;
    };
    _Play(run, take, [&](const Task& task, const RunOutcome& outcome) {
        const std::size_t k = task.Chain;
        outcomes[k].push_back(outcome);
        chains[k].Playing = false;
        chains[k].Ready.reset();
        // This also happens after the chain's last run, where the length check in take keeps the
        // set-up from being played. The new set-up has to keep DataFolder, or the chain would
        // leave its saves behind.
        if (outcome.Record) chains[k].Ready = next(task.Setup, *outcome.Record);
        if (onFinished) onFinished(k, outcome);
    });
    return outcomes;
}

// Each round fills the free slots, waits on the busy ones' pipes, then reads from, finishes or
// times out their workers. The first empty answer from take ends the filling, so that answer must
// hold for the remaining slots too.
void JobPool::_Play(const RunFunction& run, const std::function<std::optional<Task>(std::size_t slot)>& take,
                    const std::function<void(const Task&, const RunOutcome&)>& done) const {
    std::vector<Worker> workers(static_cast<std::size_t>(_jobs));
    std::vector<Task> tasks(workers.size());
    std::size_t active = 0;
    bool more = true;

    const auto start = [&](std::size_t slot, Task task) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        // Text still buffered at the fork would be copied into the child and written a second time
        // by its own flush.
        std::fflush(nullptr);
        // Taken before the fork, so the child can tell whether it has already been handed to
        // another parent.
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (pid == 0) {
            // A worker ends with the simulator, however that ends (SIGTERM, SIGKILL, a crash); the parent
            // may already be gone by the time the request is made.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(1);
            ::close(fds[0]);
            PlayInChild(task.Setup, run, fds[1], WorkerFolder(_work, slot) / "run.log");
        }
        ::close(fds[1]);
        // The parent has just closed its write end. Held open, it would keep end of file from ever
        // arriving, and children forked later would inherit it.
        workers[slot] = Worker{pid, fds[0], task.Index, {}, Clock::now(), false};
        tasks[slot] = std::move(task);
        ++active;
    };

    // Runs once the pipe is at its end or fails to read; waitpid then blocks until the child is
    // gone and frees its process entry.
    const auto finish = [&](Worker& worker, std::size_t slot) {
        ::close(worker.Pipe);
        int status = 0;
        while (::waitpid(worker.Pid, &status, 0) < 0 && errno == EINTR) {
        }
        RunOutcome outcome;
        const bool exitedWell = !worker.TimedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const std::string row = worker.Output.substr(0, worker.Output.find('\n'));
        const bool runFailed = row.rfind(FailurePrefix, 0) == 0;
        // A record needs a zero exit code, no failure prefix and a row that ParseRunRow accepts.
        // Otherwise Record stays empty and the branch below words the reason.
        if (exitedWell && !runFailed && !row.empty()) outcome.Record = ParseRunRow(row);
        if (!outcome.Record) {
            // Copied before the slot is handed out again, as its next child truncates run.log.
            const std::filesystem::path kept = _work / ("failed-run-" + std::to_string(worker.Index) + ".log");
            std::error_code ignored;
            std::filesystem::copy_file(WorkerFolder(_work, slot) / "run.log", kept,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
            outcome.Failure = DescribeRun(worker.Index, tasks[slot].Setup) + " " +
                              (!exitedWell ? DescribeEnd(status, worker.TimedOut, _limit)
                               : runFailed ? "could not be played: " + row.substr(FailurePrefix.size())
                                           : "sent a record that does not read: \"" + row + "\"") +
                              "; its log: " + kept.string();
        }
        worker.Pid = -1;
        worker.Pipe = -1;
        --active;
        done(tasks[slot], outcome);
        more = true;  // a finished run may make the next one of its chain ready
    };

    std::filesystem::create_directories(_work);
    while (more || active > 0) {
        more = false;
        for (std::size_t slot = 0; slot < workers.size(); ++slot) {
            if (workers[slot].Pid >= 0) continue;
            std::filesystem::create_directories(WorkerFolder(_work, slot));
            std::optional<Task> task = take(slot);
            if (!task) break;
            start(slot, std::move(*task));
            more = true;
        }
        // Only a finishing run can make new work ready, so with none active and nothing handed out
        // the work is over.
        if (active == 0) break;

        std::vector<pollfd> polled;
        std::vector<std::size_t> slots;
        for (std::size_t slot = 0; slot < workers.size(); ++slot)
            if (workers[slot].Pid >= 0) {
                polled.push_back({workers[slot].Pipe, POLLIN, 0});
                slots.push_back(slot);
            }
        // The one-second timeout wakes the loop when all children are silent, so that the time
        // limit still gets checked.
        if (::poll(polled.data(), polled.size(), 1000) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "poll");

        for (std::size_t i = 0; i < polled.size(); ++i) {
            Worker& worker = workers[slots[i]];
            if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::read(worker.Pipe, buffer, sizeof buffer);
                if (n > 0) {
                    worker.Output.append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                finish(worker, slots[i]);
            } else if (!worker.TimedOut && Clock::now() - worker.Started > _limit) {
                // Set before the kill so that finish names the time limit as the cause, and so
                // that the signal is sent only once.
                worker.TimedOut = true;
                ::kill(worker.Pid, SIGKILL);  // its pipe then closes and the run is finished above
            }
        }
    }
}

}  // namespace qvsim
