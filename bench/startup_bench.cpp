#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ChildProcess.h"
#include "bench/TempDataFolder.h"

namespace {

// From process start to the first frame at which the title takes a tap (its opening fade done, the bot
// stops there), then the exit: the whole headless program, timed from outside. Saves go to a temporary folder.
void BM_StartupToTitle(benchmark::State& state) {
    FTempDataFolder folder;
    const std::vector<std::string> arguments{"--headless", "--autoplay", "--until",
                                             "title",      "--data-dir", folder.path().string()};
    for (auto _ : state) {
        if (RunProgram(GameProgram(), arguments) != 0) {
            const std::string why = "the game program did not run to its end: " + GameProgram().string();
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_StartupToTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
