#pragma once
#include <string>

// The one way numbers are written on screen wherever a text does not quote its own format.
class FNumberText {
public:
    // Whole number with group separators ("12,345"); halves go to the even neighbour.
    static std::string Grouped(double value);
};
