#pragma once
#include <cstdint>
#include <string>

// Number texts of the in-game screens (grouped numbers: FNumberText).
class FScreenText {
public:
    // A countdown or stopwatch "MM:SS"; a running countdown never reads 00:00.
    static std::string Clock(float time);
};
