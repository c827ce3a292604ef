/*
 * Steps the engine until it asks to quit, a quit signal arrives or the frame limit is reached,
 * then notifies it and returns the number of frames run.
 */
#include "engine/platform/MainLoop.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/QuitSignals.h"

namespace qv {

std::uint64_t RunMainLoop(Engine& engine, const LoopOptions& options) {
    using ClockType = std::chrono::steady_clock;
    auto last = ClockType::now();
    std::uint64_t frames = 0;
    double delta = options.fixedDelta > 0 ? options.fixedDelta : 1.0 / 60.0;
    while (!engine.quitRequested() && (options.maxFrames == 0 || frames < options.maxFrames)) {
        if (QuitSignalReceived()) {
            engine.RequestQuit();
            break;
        }
        engine.Step(delta);
        ++frames;
        const auto now = ClockType::now();
        // Without a fixed delta, each Step gets the length of the frame before it; the first has
        // none and gets 1/60 s.
        if (options.fixedDelta <= 0) delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    engine.NotifyQuit();
    return frames;
}

}  // namespace qv
