#pragma once
#include <cstdint>

namespace qv {

// The clocks of one engine. Scaled time follows the global time scale; real time does not.
struct Clock {
    static constexpr double kFixedDelta = 0.02;
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    double time = 0;               // scaled seconds since start
    double deltaTime = 0;          // scaled seconds of this frame
    double unscaledTime = 0;       // real seconds since start (frame-stepped)
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double fixedTime = 0;          // scaled time of the latest fixed step
    double smoothDeltaTime = 0;    // smoothed scaled frame delta
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current engine's clocks, for game code.
class Time {
public:
    static double time();
    // The frame delta, or the fixed delta inside a fixed step (scaled).
    static float deltaTime();
    static float unscaledDeltaTime();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return static_cast<float>(Clock::kFixedDelta); }
    static float smoothDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace qv
