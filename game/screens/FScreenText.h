#pragma once
#include <cstdint>
#include <string>

// Number texts of the in-game screens (grouped numbers: FNumberText).
class FScreenText {
public:
    // The nearest whole number (halves to even) as text.
    static std::string Whole(double value);
    // A countdown or stopwatch "MM:SS"; a running countdown never reads 00:00.
    static std::string Clock(float time);
};
