#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/FAutoPlayRun.h"

namespace qvsim {

using RunFunction = std::function<FAutoPlayRunRecord(const FAutoPlaySetup&)>;

// How one run ended: its record, or why there is none.
struct RunOutcome {
    std::optional<FAutoPlayRunRecord> Record;
    std::string Failure;
};

// Plays runs in worker processes, at most `jobs` at a time. Every run gets a fresh process forked from this
// one, so no state of an earlier run (the engine is one per process) can reach a later one, and a run plays
// the same whatever the job count. Worker k keeps its saves in <work>/job-k/data (emptied before each run)
// and its output in <work>/job-k/run.log; the log of a failed run is kept as <work>/failed-run-<i>.log.
// Call it from a process without other threads.
class JobPool {
public:
    JobPool(int jobs, std::filesystem::path workFolder, std::chrono::seconds runTimeLimit);

    using OnFinished = std::function<void(std::size_t index, const RunOutcome& outcome)>;
    // The outcomes in setup order; `onFinished` hears of each run as it ends (in the order they end).
    std::vector<RunOutcome> Run(const std::vector<FAutoPlaySetup>& setups, const RunFunction& run,
                                const OnFinished& onFinished) const;

    // Accounts: chain k plays `length` runs one after another on its own saves (<work>/account-k/data, fresh at
    // its first run), each in a fresh process; `next` makes a run's set-up from the one before and its record.
    // A failed run ends its chain. The outcomes per chain, in run order; `onFinished` gets the chain's index.
    using NextSetup = std::function<FAutoPlaySetup(const FAutoPlaySetup& previous, const FAutoPlayRunRecord& record)>;
    std::vector<std::vector<RunOutcome>> RunChains(const std::vector<FAutoPlaySetup>& firstRuns, int length,
                                                   const NextSetup& next, const RunFunction& run,
                                                   const OnFinished& onFinished) const;

private:
    struct Task {
        std::size_t Index = 0;  // for the failure text and the kept log
        FAutoPlaySetup Setup;
        std::size_t Chain = 0;
    };
    // Plays what `take` hands out (none: nothing for that slot now) until it hands out nothing and none plays.
    void _Play(const RunFunction& run, const std::function<std::optional<Task>(std::size_t slot)>& take,
               const std::function<void(const Task&, const RunOutcome&)>& done) const;

    int _jobs;
    std::filesystem::path _work;
    std::chrono::seconds _limit;
};

}  // namespace qvsim
