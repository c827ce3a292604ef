#pragma once
#include <cstdint>
#include <string>

// Number texts of the in-game screens.
class FScreenText {
public:
    // Whole number with group separators ("12,345"); halves go to the even neighbour.
    static std::string N0(double value);
    // The nearest whole number (halves to even) as text.
    static std::string Whole(double value);
    // A countdown or stopwatch "MM:SS"; a running countdown never reads 00:00.
    static std::string Clock(float time);
};
