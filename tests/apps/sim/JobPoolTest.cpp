#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <unistd.h>

#include "apps/quorvane-sim/JobPool.h"

namespace qvsim {
namespace {

// Deletes what an earlier test run left and returns the path without creating it; making the work
// folder is up to the pool.
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    return folder;
}

std::vector<FAutoPlaySetup> Setups(int count) {
    std::vector<FAutoPlaySetup> setups(static_cast<std::size_t>(count));
    // Seeds count up from 100, so outcome i must carry seed 100 + i and a mix-up of order shows at
    // once.
    for (int i = 0; i < count; ++i) setups[static_cast<std::size_t>(i)].Seed = 100 + static_cast<std::uint64_t>(i);
    return setups;
}

// Raised by the run functions inside the child processes. Each child has its own copy, so the copy
// in the test process stays 0.
int runsInThisProcess = 0;

// Stands in for a whole run: its record comes from the seed, and it leaves a save behind.
FAutoPlayRunRecord FakeRun(const FAutoPlaySetup& setup) {
    FAutoPlayRunRecord record;
    record.Seed = setup.Seed;
    record.Kills = ++runsInThisProcess;  // 1 in every run when each run has a fresh process
    record.Cleared = setup.Seed % 2 == 0;
    // Has to be read before the save is written below, otherwise the folder would never be empty.
    // 1 stands for a folder without saves, 0 for one with leftovers.
    record.StageLevelReached = std::filesystem::is_empty(setup.DataFolder) ? 1 : 0;
    std::ofstream(setup.DataFolder / "save.adat") << setup.Seed;
    return record;
}

TEST(JobPoolTest, EveryRunPlaysInAFreshProcessAndTheOutcomesKeepTheirOrder) {
    // One job plays the runs one after another, three play them side by side; the results must not
    // differ.
    for (const int jobs : {1, 3}) {
        const std::filesystem::path work = FreshFolder("jobpool_order_" + std::to_string(jobs));
        // Filled by the callback, which therefore has to run in this process. Seven different
        // indexes are needed to reach size 7, so a repeated one cannot hide one left out.
        std::set<std::size_t> heard;
        const std::vector<RunOutcome> outcomes =
            JobPool(jobs, work, std::chrono::seconds(60))
                .Run(Setups(7), FakeRun, [&](std::size_t index, const RunOutcome&) { heard.insert(index); });
        ASSERT_EQ(outcomes.size(), 7u);
        EXPECT_EQ(heard.size(), 7u);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            ASSERT_TRUE(outcomes[i].Record) << outcomes[i].Failure;
            EXPECT_EQ(outcomes[i].Record->Seed, 100 + i);
            EXPECT_EQ(outcomes[i].Record->Cleared, (100 + i) % 2 == 0);
            EXPECT_EQ(outcomes[i].Record->Kills, 1) << "a run saw the state of an earlier one";
            EXPECT_EQ(outcomes[i].Record->StageLevelReached, 1) << "a run found the saves of an earlier one";
        }
        EXPECT_EQ(runsInThisProcess, 0);
        // Job folders are numbered from 0 and the last run's save stays in them. job-2 belongs to
        // the third job, so it exists with three jobs and not with one.
        EXPECT_TRUE(std::filesystem::exists(work / "job-0" / "data" / "save.adat"));
        EXPECT_EQ(std::filesystem::exists(work / "job-2"), jobs == 3);
    }
}

// An account's runs follow one another on its own saves, each in a fresh process, and the next set-up is made
// from the record before it; a failed run ends its account and no other.
TEST(JobPoolTest, ChainsPlayTheirRunsInSequenceOnTheirOwnSavesAndStopAtAFailure) {
    const std::filesystem::path work = FreshFolder("jobpool_chains");
    const auto run = [](const FAutoPlaySetup& setup) {
        FAutoPlayRunRecord record;
        record.Seed = setup.Seed;
        record.Kills = ++runsInThisProcess;
        std::ifstream earlier(setup.DataFolder / "runs");
        // Stays 0 on an account's first run, when there is no file to read. After that the file
        // holds 1, 2 and so on, one more for each run on the same saves.
        int before = 0;
        earlier >> before;
        record.StageLevelReached = before;  // the runs this account played before
        std::ofstream(setup.DataFolder / "runs") << before + 1;
        if (setup.Seed == 203) record.Failure = "stuck";
        return record;
    };
    const auto next = [](const FAutoPlaySetup& previous, const FAutoPlayRunRecord& record) {
        FAutoPlaySetup setup = previous;
        // Built on the record, not on the set-up, so the seeds go up by one only if the record
        // made its way back from the child process.
        setup.Seed = record.Seed + 1;
        return setup;
    };
    std::vector<FAutoPlaySetup> accounts = Setups(2);
    accounts[1].Seed = 200;
    // Up to five runs for each of two accounts. The seeds are 100 to 104 for the first and start
    // at 200 for the second.
    const auto lives = JobPool(3, work, std::chrono::seconds(60)).RunChains(accounts, 5, next, run, nullptr);
    ASSERT_EQ(lives.size(), 2u);
    ASSERT_EQ(lives[0].size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(lives[0][i].Record) << lives[0][i].Failure;
        EXPECT_EQ(lives[0][i].Record->Seed, 100 + i);
        EXPECT_EQ(lives[0][i].Record->StageLevelReached, static_cast<int>(i)) << "the account's saves carry on";
        EXPECT_EQ(lives[0][i].Record->Kills, 1) << "a run saw the process of an earlier one";
    }
    // Seeds 200, 201 and 202 succeed and 203 fails. The failed run is kept as the last outcome,
    // and the fifth is not played.
    ASSERT_EQ(lives[1].size(), 4u) << "the failed fourth run ends the second account";
    EXPECT_FALSE(lives[1][3].Record);
    EXPECT_NE(lives[1][3].Failure.find("stuck"), std::string::npos) << lives[1][3].Failure;
}

TEST(JobPoolTest, AFailedRunIsReportedWithItsLogAndTheOthersStillPlay) {
    const std::filesystem::path work = FreshFolder("jobpool_failures");
    const RunFunction run = [](const FAutoPlaySetup& setup) {
        // Standard error is not buffered, so this line is in the log even when the process is
        // killed straight afterwards.
        std::fprintf(stderr, "playing seed %llu\n", static_cast<unsigned long long>(setup.Seed));
        if (setup.Seed == 101) std::raise(SIGKILL);  // no handler (the sanitizers catch SIGSEGV) can stop it
        if (setup.Seed == 102) throw std::runtime_error("the stage scene is missing");
        // Leaves at once with a code of its own and no record, unlike the exception above, which
        // is reported as exit code 70.
        if (setup.Seed == 103) std::_Exit(4);
        FAutoPlayRunRecord record = FakeRun(setup);
        if (setup.Seed == 104) record.Failure = "the stage did not reach its result";
        return record;
    };
    const std::vector<RunOutcome> outcomes = JobPool(2, work, std::chrono::seconds(60)).Run(Setups(6), run, {});
    // The first and the last run lie on either side of the four failures, so the pool must have
    // gone on after them.
    EXPECT_TRUE(outcomes[0].Record);
    EXPECT_TRUE(outcomes[5].Record);
    const struct {
        std::size_t index;
        const char* says;
    } failures[] = {{1, "died of signal 9 (SIGKILL)"},
                    {2, "ended with exit code 70"},
                    {3, "ended with exit code 4"},
                    {4, "could not be played: the stage did not reach its result"}};
    for (const auto& f : failures) {
        const RunOutcome& outcome = outcomes[f.index];
        EXPECT_FALSE(outcome.Record);
        // For index 1 this looks for `run 1 (seed 101`, which ties the message to the right run
        // and not just to the right kind of failure.
        EXPECT_NE(outcome.Failure.find("run " + std::to_string(f.index) + " (seed " + std::to_string(100 + f.index)),
                  std::string::npos)
            << outcome.Failure;
        EXPECT_NE(outcome.Failure.find(f.says), std::string::npos) << outcome.Failure;
        // The log of a failed run is kept in the work folder under the run's index, so it can be
        // read after the pool has finished.
        const std::filesystem::path log = work / ("failed-run-" + std::to_string(f.index) + ".log");
        std::ifstream file(log);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("playing seed " + std::to_string(100 + f.index)), std::string::npos) << log;
    }
    EXPECT_NE(outcomes[2].Failure.find("failed-run-2.log"), std::string::npos);
}

TEST(JobPoolTest, ARunPastTheTimeLimitIsStopped) {
    const std::filesystem::path work = FreshFolder("jobpool_timeout");
    // The return type has to be written out: the body never returns, so it would be deduced as
    // void and not fit RunFunction.
    const RunFunction hang = [](const FAutoPlaySetup&) -> FAutoPlayRunRecord {
        while (true) pause();
    };
    const std::vector<RunOutcome> outcomes = JobPool(1, work, std::chrono::seconds(1)).Run(Setups(1), hang, {});
    ASSERT_FALSE(outcomes[0].Record);
    EXPECT_NE(outcomes[0].Failure.find("took longer than 1 s"), std::string::npos) << outcomes[0].Failure;
}

}  // namespace
}  // namespace qvsim
