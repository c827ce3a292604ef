#pragma once
#include <cstdint>

namespace qv {

class Engine;

struct LoopOptions {
    // Stops after this many frames (0: runs until the user or the game quits).
    std::uint64_t maxFrames = 0;
    // Fixed frame delta for reproducible runs (0: measured real time).
    double fixedDelta = 0;
};

// Runs frames until a quit request, a quit signal (InstallQuitSignalHandlers) or the frame limit, then sends the quit notices.
// Answers the number of frames run.
std::uint64_t RunMainLoop(Engine& engine, const LoopOptions& options = {});

}  // namespace qv
