#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/StageBench.h"
#include "engine/core/SceneManager.h"

namespace {

constexpr int kStages = 10;
constexpr int kFramesPerStage = 600;  // ten seconds of fight at the design load
constexpr const char* kReportVariable = "QV_BENCH_TEN_STAGES_REPORT";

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

// Inside the child: ten stages in a row on one engine, each loaded afresh after the loading scene; one
// line per stage with the peak and the current resident size after it.
void TenStagesInThisProcess(benchmark::State& state) {
    std::ofstream report(std::getenv(kReportVariable));
    for (auto _ : state) {
        FStageBench bench(20);
        for (int stage = 0; stage < kStages; ++stage) {
            if (stage > 0) {
                // Through the loading scene, as the game goes from one stage to the next.
                bench.engine().scenes().LoadScene("Transient");
                bench.engine().Step(1.0 / 60);
                bench.Enter(20);
            }
            for (int frame = 0; frame < kFramesPerStage; ++frame) bench.Frame();
            report << PeakResidentKiB() << ' ' << ResidentKiB() << '\n';
        }
    }
}

// Only a child started by the benchmark below runs it: its peak size must not carry the other benchmarks'.
[[maybe_unused]] const bool kChildRegistered =
    std::getenv(kReportVariable) &&
    benchmark::RegisterBenchmark("BM_TenStagesChild", TenStagesInThisProcess)->Iterations(1) != nullptr;

// Memory after ten stages in a row, headless, in a fresh process: the peak resident size after the first
// and after the tenth stage, and how much it grew between them.
void BM_MemoryTenStages(benchmark::State& state) {
    FTempDataFolder folder;  // also holds the child's report
    const std::string reportPath = (folder.path() / "ten_stages.txt").string();
    std::vector<long> peak, resident;
    for (auto _ : state) {
        const int code = RunProgram(BenchProgram(), {"--benchmark_filter=^BM_TenStagesChild/"},
                                    {std::string(kReportVariable) + "=" + reportPath});
        std::ifstream in(reportPath);
        peak.clear();
        resident.clear();
        for (long p = 0, r = 0; in >> p >> r;) {
            peak.push_back(p);
            resident.push_back(r);
        }
        if (code != 0 || peak.size() != kStages) {
            state.SkipWithError("the ten stages did not run to their end in the child process");
            return;
        }
    }
    // The first switch of stages raises the high-water mark once; a leak shows as growth from the second
    // stage on.
    const auto MiB = [](long kib) { return static_cast<double>(kib) / 1024; };
    const auto GrowthPct = [](long from, long to) { return 100.0 * static_cast<double>(to - from) / static_cast<double>(from); };
    state.counters["peak_1st_MiB"] = MiB(peak[0]);
    state.counters["peak_2nd_MiB"] = MiB(peak[1]);
    state.counters["peak_10th_MiB"] = MiB(peak[kStages - 1]);
    state.counters["growth_1st_to_10th_pct"] = GrowthPct(peak[0], peak[kStages - 1]);
    state.counters["growth_2nd_to_10th_pct"] = GrowthPct(peak[1], peak[kStages - 1]);
    state.counters["rss_10th_MiB"] = MiB(resident[kStages - 1]);
}
BENCHMARK(BM_MemoryTenStages)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
