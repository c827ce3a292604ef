#pragma once
#include <cstdint>
#include <string>

// How the lobby's popups turn table values into screen texts.
class FLobbyText {
public:
    // A character stat: HP with one decimal, attack power with two, the rates with two and "%".
    enum class eSTAT_FORMAT { OneDecimal, TwoDecimals, Percent };
    static std::string Stat(float value, eSTAT_FORMAT format);
    // A text column of a table row (the string hash of its id), in the current language; empty
    // after a report when the string table lacks it.
    static std::string ByHash(std::int32_t hash);
};
