#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/TempDataFolder.h"
#include "game/autoplay/FAutoPlayRun.h"

namespace {

constexpr int kRuns = 10;
constexpr const char* kReportVariable = "QV_BENCH_TEN_RUNS_REPORT";

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Inside the child: ten whole planet-1 runs in a row on one account, each as the bot plays it (title, lobby,
// every stage of the planet with its loading scenes, the result, back to the lobby); one line per run with
// the peak and the current resident size after it. A run that fails ends the child with an error.
void TenRunsInThisProcess(benchmark::State& state) {
    std::ofstream report(std::getenv(kReportVariable));
    FTempDataFolder account;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            FAutoPlaySetup setup;
            setup.Seed = static_cast<std::uint64_t>(run + 1);
            setup.PlanetLevel = 1;
            setup.DataFolder = account.path();
            const FAutoPlayRunRecord record = RunAutoPlayStage(setup);
            if (!record.Failure.empty()) {
                state.SkipWithError(record.Failure.c_str());
                return;
            }
            report << PeakResidentKiB() << ' ' << ResidentKiB() << std::endl;
        }
    }
}

// Only a child started by the benchmark below runs it: its peak size must not carry the other benchmarks'.
[[maybe_unused]] const bool kChildRegistered =
    std::getenv(kReportVariable) &&
    benchmark::RegisterBenchmark("BM_TenRunsChild", TenRunsInThisProcess)->Iterations(1) != nullptr;

// Memory over ten planet-1 runs in a row, headless, in a fresh process: the peak resident size after the
// first and after the tenth run, and how much it grew between them.
void BM_MemoryTenPlanetRuns(benchmark::State& state) {
    FTempDataFolder folder;  // also holds the child's report
    const std::string reportPath = (folder.path() / "ten_runs.txt").string();
    std::vector<long> peak, resident;
    for (auto _ : state) {
        const int code = RunProgram(BenchProgram(), {"--benchmark_filter=^BM_TenRunsChild/"},
                                    {std::string(kReportVariable) + "=" + reportPath});
        std::ifstream in(reportPath);
        peak.clear();
        resident.clear();
        for (long p = 0, r = 0; in >> p >> r;) {
            peak.push_back(p);
            resident.push_back(r);
        }
        if (code != 0 || peak.size() != kRuns) {
            state.SkipWithError("the ten runs were not played to their end in the child process");
            return;
        }
    }
    // The first run fills the caches (templates, clips, pictures); a leak shows as growth from the second on.
    const auto MiB = [](long kib) { return static_cast<double>(kib) / 1024; };
    const auto GrowthPct = [](long from, long to) {
        return 100.0 * static_cast<double>(to - from) / static_cast<double>(from);
    };
    state.counters["peak_1st_MiB"] = MiB(peak[0]);
    state.counters["peak_2nd_MiB"] = MiB(peak[1]);
    state.counters["peak_10th_MiB"] = MiB(peak[kRuns - 1]);
    state.counters["growth_1st_to_10th_pct"] = GrowthPct(peak[0], peak[kRuns - 1]);
    state.counters["growth_2nd_to_10th_pct"] = GrowthPct(peak[1], peak[kRuns - 1]);
    state.counters["rss_10th_MiB"] = MiB(resident[kRuns - 1]);
}
BENCHMARK(BM_MemoryTenPlanetRuns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
