#include <chrono>
#include <cstdio>

#include "apps/quorvane/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace {

constexpr double kHeadlessFrameDelta = 1.0 / 60.0;
constexpr int kHeadlessDefaultFrames = 600;  // a headless run must end by itself
constexpr const char* kFirstScene = "Title";

int RunHeadless(const ProgramOptions& options, qv::Engine& engine) {
    const int frames = options.frames.value_or(kHeadlessDefaultFrames);
    const auto wallStart = std::chrono::steady_clock::now();
    int ran = 0;
    while (ran < frames && !engine.quitRequested()) {
        engine.Step(kHeadlessFrameDelta);
        ++ran;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("frames: %d, simulated: %.3f s, wall: %.3f s\n", ran, engine.clock().time, wall);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    if (options.headless) qv::Log::SetMinimumLevel(qv::LogLevel::Warning);
    if (options.seed) qv::Random::Seed(*options.seed);

    qv::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.dev = options.dev;
    engineOptions.language = options.language.empty() ? "en" : options.language;
    qv::Engine engine(engineOptions);
    if (!engine.scenes().LoadScene(kFirstScene)) return 1;
    return RunHeadless(options, engine);
}
