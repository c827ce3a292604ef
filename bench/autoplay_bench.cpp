#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/TempDataFolder.h"
#include "game/autoplay/FAutoPlayRun.h"

namespace {

// One whole headless autoplay run of planet 1 on a fresh account: title, lobby, the stage to its result
// and back to the lobby. "speedup" is game seconds played per wall second.
void BM_AutoPlayPlanetOneRun(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FTempDataFolder data;
        FAutoPlaySetup setup;
        setup.Seed = 1;
        setup.DataFolder = data.path();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const FAutoPlayRunRecord record = RunAutoPlayStage(setup);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += record.GameSeconds;
        if (!record.Failure.empty()) state.SkipWithError(record.Failure.c_str());
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["speedup"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_AutoPlayPlanetOneRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
